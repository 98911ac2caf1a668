// The two text tables: the texts built around the game's name, the terms
// popup, and the literals whose odd punctuation must survive as it is.
#include "Locale/localization.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Utils/PubSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(Texts, ComposedTextsHoldTheNameOnceWithExactJoins) {
    // The text is held by reference to the table's own string, and the two pieces are the wording
    // on either side of the name. Spaces next to the name belong to the pieces: "Ti piace " ends
    // with one, while the piece after it starts directly with "?".
    struct Case {
        const QString& text;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {MobLocalization::L_REVIEW_APP, "Ti piace ",
         "? Allora aiutaci a diffonderla, dacci una recensione!"},
        {MobLocalization::L_UPGRADE_APP, "Una nuova versione di ",
         " è disponibile nello store. Fai click per procedere subito all'aggiornamento!"},
        {MobLocalization::L_NETWORK_MISSING, "<b>Errore di rete</b> <br> ",
         " richiede una connessione di rete funzionante. Per favore controlla le impostazioni di "
         "connessione del tuo dispositivo e riprova"},
    };
    // The expected texts below spell the name out, so a different name stops the test here, with
    // one clear failure instead of one for each text.
    ASSERT_EQ(PubSettings::nomeGioco, QStringLiteral("Marvino"));
    for (const auto& c : cases) {
        // The pieces are read as UTF-8 because the wording has accented letters such as "è".
        EXPECT_EQ(c.text, QString::fromUtf8(c.before) + QStringLiteral("Marvino") +
                              QString::fromUtf8(c.after));
        // Guards against a name that is put in twice.
        EXPECT_EQ(c.text.count(PubSettings::nomeGioco), 1) << c.before;
    }
    // One text is also written out in full, so the joins are checked once without building the
    // expected value from pieces.
    EXPECT_EQ(MobLocalization::L_REVIEW_APP,
              QStringLiteral("Ti piace Marvino? Allora aiutaci a diffonderla, dacci una "
                             "recensione!"));
}

TEST(Texts, TermsPopupLinksTheOperatorsTwoPages) {
    const QString site = MobSettingsConfig::websiteAddress();
    // The page paths are joined straight onto the address with no slash between them, so the
    // address has to end with its own. The links sit in single quotes, so a single quote inside
    // the address would cut them short.
    EXPECT_EQ(MobLocalization::L_MSG_GDPR,
              QStringLiteral("Facendo click su 'Vai al Gioco', i <b><u><a href='") + site +
                  QStringLiteral("website/index.php/termini-di-servizio/'>Termini di "
                                 "Servizio</a></u></b> e l'<b><u><a href='") +
                  site +
                  QStringLiteral("website/index.php/privacy/'>Informativa sulla "
                                 "Privacy</a></u></b> si intendono accettati e visionati."));
    // Needed as a separate check: the comparison above builds its expected text from the same
    // address and would pass with any scheme.
    EXPECT_TRUE(site.startsWith(QStringLiteral("https://")));
}

TEST(Texts, TrickyLiteralsStayAsQuoted) {
    struct Case {
        const QString& text;
        const char* exact;
    };
    // The expected texts are exact to the last character. The stray apostrophe after "Riprova
    // domani" and the space after "countdown:" are part of the values, so tidying them in the
    // table fails here. Names do not always tell the wording: L_voto holds "Gradimento" and
    // L_TIPO_PARTITA holds "Vittoria".
    const Case cases[] = {
        {localization::L_LIMITE_PARTITE,
         "Per oggi hai superato il limite massimo di partite abbandonate o giocate con il tiro "
         "automatico. Riprova domani'"},
        {localization::L_SecRimTermCD, "Secondi rimanenti al termine del countdown: "},
        {localization::L_InAttesa, "In attesa..."},
        {localization::L_Si, "Si"},
        {localization::L_nome, "Nome"},
        {localization::L_UnGiocAbbVittTav,
         "Un giocatore ha abbandonato ed è stata dichiarata vittoria a tavolino"},
        {localization::L_VitTavGiaDich,
         "La vittoria a tavolino è già stata dichiarata da un altro giocatore"},
        {localization::L_GradimentiRicevuti, "Gradimenti pubblici ricevuti"},
        {localization::L_VediVoti, "Vedi chi ti ha votato"},
        {localization::L_voto, "Gradimento"},
        {localization::L_Chiudi, "Chiudi"},
        {localization::L_Torna, "Torna"},
        {MobLocalization::L_CALCOLO_CLASS_ULTIMO_CAMP,
         "E' in corso il calcolo della classifica dell'ultimo campionato"},
        {MobLocalization::L_CLASSIFICA_CAMP_INFO,
         "Ecco la classifica del campionato appena concluso! Torna lunedì per il prossimo "
         "campionato"},
        {MobLocalization::L_GIOCO_INFO_GIOCATORE,
         "Non è più possibile accedere tramite Facebook. Richiedi una nuova password tramite la "
         "tua mail"},
        {MobLocalization::L_TORNA_AL_MENU, "Torna al menù principale"},
        {MobLocalization::L_SUPERATA_INATTIVITA,
         "Hai superato il tempo massimo di inattività, torna al menù"},
        {MobLocalization::L_ATTENDI_CARICAMENTO_CAMP, "Attendi caricamento campionato..."},
        {MobLocalization::L_NUM_ABB_GHOST_DAY_SUP,
         "Per oggi hai superato il limite con utente anonimo di partite abbandonate o giocate "
         "con timer. Riprova domani oppure connettiti con Facebook"},
        {MobLocalization::L_TIPO_PARTITA, "Vittoria"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.exact));
}

} // namespace
