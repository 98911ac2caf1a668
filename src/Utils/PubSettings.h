#pragma once

#include <QString>

class QGraphicsScene;

// Session state of the signed-in player and a few shared constants.
class PubSettings {
public:
    static inline QString pid;
    static inline qint64 sessionid = 0;
    static inline QString serveraddress;
    static inline QString userIdName = QStringLiteral("Sconosciuto");
    static inline QString userIdPic = QStringLiteral("Sconosciuto");
    static inline QString userIdUrl = QStringLiteral("Sconosciuto");
    static inline QString mieiPunti;
    static inline int numgloves = 0;
    static inline int timerper = 0;
    static inline QString tipomazzo;
    static inline QString gametoken;
    // The current game, written by the table: database address, number, type.
    static inline QString dburl;
    static inline qint64 gid = 0;
    static inline int gtype = 0;

    static inline const QString nomeGioco = QStringLiteral("Marvino");
    static inline const unsigned bgForms = 0x3B5998;
    static inline const int altezzaHeader = 70;
    static inline bool debugmode = false;
    static inline QGraphicsScene* parentStage = nullptr;
    // The default player picture, under serveraddress.
    static inline const QString picmisterx = QStringLiteral("repository/img/utils/misterx.gif");
    static inline const unsigned colorVediVoti = 0xFF9900;
    // The player's friends on the social network, ids joined by ",". Nothing
    // on a phone fills it: it stays missing (a null text), never a made-up list.
    static inline QString friendlist;

    // Forwards a tracking action to a web page hosting the app; a phone has
    // none, so nothing happens.
    static void TrackAction(const QString& name, const QString& value);

    // Box drawing (Utils/PubSettingsBox.cpp): a rounded box with a vertical gradient
    // (both ends at alpha1; alpha2 has no effect), outlined when colorLine is not 0.
    static class BoxSprite* createBox(double boxWidth, double boxHeight, double tx, double ty,
                                      uint color1, uint color2, double alpha1, double alpha2,
                                      int corner, uint colorLine = 0, int lineStyle = 0);
    static void getBoxGrapchis(class BoxSprite* shapeHeader, double boxWidth, double boxHeight,
                               double tx, double ty, uint color1, uint color2, double alpha1,
                               double alpha2, int corner, uint colorLine = 0, int lineStyle = 0);
    // A framed box holding a glowing gradient box inset by padding.
    static class BoxSprite* createBoxCustom(double boxWidth, double boxHeight, int padding, uint cb,
                                            uint cline, uint c1, uint c2, uint cglow);
};
