#pragma once

#include "Platform/UrlVars.h"

#include <QString>

class QGraphicsScene;

// Settings every screen reads: screen size, platform, the player's and the
// game's flags, the screen shown, the switches the server sends at sign-in.
class MobSettings {
public:
    // Screen and platform
    static inline double stageW = 0;
    static inline double stageH = 0;
    static inline QString platform = QStringLiteral("UNKNOWN");
    static inline bool isMobile = true;

    // Player and game flags
    static inline bool isGhostUser = false;
    static inline bool gameRunning = false;
    static inline bool guantoGiocato = false;
    static inline bool isSfida = false;
    static inline bool appInBack = false;
    static inline int tab_selected = 1;
    static inline QString numGiocatoriOnline;
    static inline bool gdpr_counter = false;
    // Milliseconds spent in the background during a game; the table resets it.
    static inline double countInactivityTime = 0;

    // Switches from the server's "sys_prms" list
    static inline bool adIsVisible = true;
    static inline bool adIsIntersitialVisible = true;
    static inline bool isBannerMediation = true;
    static inline bool isIosAd = true;
    static inline int numGamesInt = 0;
    static inline bool isVideoAd = false;
    static inline QString remoteAppVer;
    static inline QString adMobId;
    static inline QString adMobIdIos;
    static inline QString adMobIdInt;
    static inline QString adMobIdIosInt;

    // The app's own identity (written by the store manager)
    static inline QString localAppVer;
    static inline QString googlePlayUrl;

    // Play-screen layout sizes
    static inline int dimMenuButton = 65;
    static inline int w_sprGiocatore = 70;
    static inline int w_spriteGiocatore_oriz = 130;
    static inline int h_spriteGiocatore_oriz = 70;
    // The height the table's compact badges were built with: they keep it
    // through a rotation, while h_spriteGiocatore_oriz follows the stage.
    static inline int h_spriteGiocatore_costruito = 0;
    static inline double realCartaW = 0;
    static inline double realCartaH = 0;

    // The mobile entry point: the built-in server address + "m_index.php".
    // Built from the built-in address, so it works before any sign-in.
    static QString m_entry_point();

    // Reads the login reply ("emailLogin", "getUserGhost") into the settings
    // and the session state. Every key has a value for its absence and each
    // is read on its own, so the caller never sees a failure. screen is unused.
    static void setupPubSettings(const UrlVars& vars, QGraphicsScene* screen);
    static void refreshUserInfo(const UrlVars& vars);
};
