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

    static inline const QString nomeGioco = QStringLiteral("Marvino");
    static inline const unsigned bgForms = 0x3B5998;
    static inline const int altezzaHeader = 70;
    static inline bool debugmode = false;
    static inline QGraphicsScene* parentStage = nullptr;

    // --- box-drawing helpers (createBox, getBoxGrapchis, createBoxCustom) go here ---
};
