/*
 * Holds the texts as constant inline QStrings, so the header alone defines them and the whole
 * program shares one copy of each. Plain texts are literals, while the ones with the game's name
 * and the terms popup are put together during static initialisation, so what they draw on must be
 * usable that early. The members are not virtual: a derived class can hide a text by declaring it
 * again, but code that names MobLocalization keeps seeing the one here.
 */
#pragma once

#include "Utils/PubSettings.h"

#include <QString>

// The phone app's table of texts, all Italian. Three texts carry the game's
// name; they are composed once, from PubSettings::nomeGioco (included above,
// so it is initialised before them).
class MobLocalization {
    // Builds the value of L_MSG_GDPR. It runs during static initialisation, so it must not depend
    // on anything set up later in main.
    static QString gdprText();

public:
    static inline const QString L_CHECK_NET = QStringLiteral("Verifica connessione di rete");
    static inline const QString L_USER_LOGIN = QStringLiteral("Accesso account utente");
    // Wording for the connection in progress; the next text is its counterpart once the connection
    // is made.
    static inline const QString L_RET_INFO_USER_SERVER =
        QStringLiteral("Connessione al server di gioco");
    static inline const QString L_RET_INFO_USER_SERVER_DONE =
        QStringLiteral("Connesso al server di gioco");
    static inline const QString L_RIPROVA = QStringLiteral("Riprova");
    // HTML
    static inline const QString L_NETWORK_MISSING =
        QStringLiteral("<b>Errore di rete</b> <br> ") + PubSettings::nomeGioco +
        QStringLiteral(" richiede una connessione di rete funzionante. Per favore controlla le "
                       "impostazioni di connessione del tuo dispositivo e riprova");
    // The name does not show it, but this is the notice that Facebook sign-in has ended and that a
    // new password can be requested by mail.
    static inline const QString L_GIOCO_INFO_GIOCATORE =
        QStringLiteral("Non è più possibile accedere tramite Facebook. Richiedi una nuova "
                       "password tramite la tua mail");
    static inline const QString L_LOGIN_GHOST = QStringLiteral("oppure");
    // Neighbouring literals are joined with nothing between them, so the space that ends a piece
    // is needed: without it "accumulare punti" would read "accumularepunti".
    static inline const QString L_LOGIN_GHOST_INFO =
        QStringLiteral("Collegati con il tuo profilo, tramite email e password per accumulare "
                       "punti e scalare le classifiche!");
    // HTML: the terms popup, with links to the operator's two pages.
    static inline const QString L_MSG_GDPR = gdprText();
    static inline const QString L_GIOCA_1v1 = QStringLiteral("Gioca 1v1");
    static inline const QString L_GIOCA_2v2 = QStringLiteral("Gioca 2v2");
    static inline const QString L_CAMPIONATO = QStringLiteral("Campionato");
    static inline const QString L_OPZIONI_PARTITA = QStringLiteral("Opzioni Partita");
    static inline const QString L_GIOCA_SUBITO = QStringLiteral("Gioca Subito");
    static inline const QString L_GUANTI_DISPONIBILI = QStringLiteral("Guanti disponibili");
    static inline const QString L_GUANTI_NON_DISP = QStringLiteral("Nessun guanto disponibile");
    // Has no trailing space, so a score put after it, as in "Partita da 51", needs its own.
    static inline const QString L_PARTITA_DA = QStringLiteral("Partita da");
    static inline const QString L_NUM_ABB_GHOST_DAY_SUP =
        QStringLiteral("Per oggi hai superato il limite con utente anonimo di partite "
                       "abbandonate o giocate con timer. Riprova domani oppure connettiti con "
                       "Facebook");
    static inline const QString L_RECUPERO_INFO_CAMP =
        QStringLiteral("Recupero info campionato in corso...");
    static inline const QString L_CALCOLO_CLASS_ULTIMO_CAMP =
        QStringLiteral("E' in corso il calcolo della classifica dell'ultimo campionato");
    static inline const QString L_ATTENDI_CARICAMENTO_CAMP =
        QStringLiteral("Attendi caricamento campionato...");
    static inline const QString L_ENTRA_CAMP = QStringLiteral("Entra");
    static inline const QString L_PARTITE_GIOCATE = QStringLiteral("Partite Giocate");
    // Gives no figure for the limit, so the text stays right if the limit changes.
    static inline const QString L_INFO_LIMITE_GAMES =
        QStringLiteral("Hai raggiunto il limite massimo di partite per questo campionato");
    static inline const QString L_CLASS_PARZIALE = QStringLiteral("Classifica parziale");
    // The return day, Monday, is fixed in the wording; a championship that starts on another day
    // needs this text changed.
    static inline const QString L_CLASSIFICA_CAMP_INFO =
        QStringLiteral("Ecco la classifica del campionato appena concluso! Torna lunedì per il "
                       "prossimo campionato");
    static inline const QString L_IN_ATTESA_AVV = QStringLiteral("In attesa di avversari");
    static inline const QString L_INFO_GAME = QStringLiteral("Info Partita");
    // The text reads "Vittoria" although the name speaks of a type of game; go by the text when
    // looking for a label.
    static inline const QString L_TIPO_PARTITA = QStringLiteral("Vittoria");
    static inline const QString L_PARTITA_COMPLETA_VUOI_USCIRE =
        QStringLiteral("E' entrato un avversario, se abbandoni ora perderai la partita");
    // Accented letters stand directly in the literals, so the file has to stay saved as UTF-8.
    static inline const QString L_TORNA_AL_MENU = QStringLiteral("Torna al menù principale");
    static inline const QString L_TORNA_AL_MENU_CAMP = QStringLiteral("Torna al menù Campionato");
    static inline const QString L_UPGRADE_APP =
        QStringLiteral("Una nuova versione di ") + PubSettings::nomeGioco +
        QStringLiteral(" è disponibile nello store. Fai click per procedere subito "
                       "all'aggiornamento!");
    // The question mark follows the game's name directly, so the second piece starts without a
    // space, unlike the one in L_UPGRADE_APP.
    static inline const QString L_REVIEW_APP =
        QStringLiteral("Ti piace ") + PubSettings::nomeGioco +
        QStringLiteral("? Allora aiutaci a diffonderla, dacci una recensione!");
    static inline const QString L_SUPERATA_INATTIVITA =
        QStringLiteral("Hai superato il tempo massimo di inattività, torna al menù");
};
