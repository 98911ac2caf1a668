/*
 * Holds fixed interface texts as class-level constants, read by name without creating an object.
 * Being inline, each constant is one object shared by the whole program, however many sources
 * include the header. They are set up during static initialization, so the initializer of a global
 * in another source must not rely on them being ready.
 */
#pragma once

#include <QString>

// The general table of short texts. Every text is part of the program and
// Italian whatever the phone's language; nothing changes them at run time.
class localization {
public:
    static inline const QString L_Si = QStringLiteral("Si");
    static inline const QString L_No = QStringLiteral("No");
    static inline const QString L_Punti = QStringLiteral("Punti");
    static inline const QString L_Classifica = QStringLiteral("Classifica");
    static inline const QString L_Veloce = QStringLiteral("Veloce");
    static inline const QString L_GiocatoriOnLine = QStringLiteral("Giocatori Online");
    // The closing apostrophe is part of the text as the players know it.
    static inline const QString L_LIMITE_PARTITE =
        QStringLiteral("Per oggi hai superato il limite massimo di partite abbandonate o giocate "
                       "con il tiro automatico. Riprova domani'");
    static inline const QString L_SessioneScaduta =
        QStringLiteral("Sessione scaduta, ricarica la pagina web per giocare");
    static inline const QString L_InAttesa = QStringLiteral("In attesa...");
    // Tabevents spells the same word in its own literal as the default opponent name, so a change
    // here does not reach that default.
    static inline const QString L_Sconosciuto = QStringLiteral("Sconosciuto");
    static inline const QString L_Partita = QStringLiteral("Partita");
    static inline const QString L_TornaAGiocare = QStringLiteral("Torna a giocare");
    static inline const QString L_DesideriAbb = QStringLiteral("Desideri realmente abbandonare?");
    static inline const QString L_LasciaPart = QStringLiteral("Lascia Partita");
    static inline const QString L_DichVitt = QStringLiteral("Dichiara vittoria");
    static inline const QString L_IlTuoAvvAbbPart =
        QStringLiteral("Il tuo avversario ha abbandonato la partita. Puoi aspettare che rientri.");
    // Opens with "Oppure" (or else), so it reads as the follow-up to L_IlTuoAvvAbbPart, which
    // offers waiting as the first choice.
    static inline const QString L_OppDichVitTavTermCD =
        QStringLiteral("Oppure puoi dichiarare la vittoria a tavolino al termine del countdown.");
    // The closing colon and space belong to the text: with 30 appended it ends in "countdown: 30",
    // with no separator to add.
    static inline const QString L_SecRimTermCD =
        QStringLiteral("Secondi rimanenti al termine del countdown: ");
    // The accented letters here and in the next text come out right only if the compiler reads the
    // source in the encoding it is saved in.
    static inline const QString L_UnGiocAbbVittTav =
        QStringLiteral("Un giocatore ha abbandonato ed è stata dichiarata vittoria a tavolino");
    static inline const QString L_VitTavGiaDich =
        QStringLiteral("La vittoria a tavolino è già stata dichiarata da un altro giocatore");
    static inline const QString L_Punteggio = QStringLiteral("Punteggio");
    static inline const QString L_nome = QStringLiteral("Nome");
    static inline const QString L_Posizione = QStringLiteral("Posizione");
    static inline const QString L_Generale = QStringLiteral("Generale");
    static inline const QString L_Mensile = QStringLiteral("Mensile");
    static inline const QString L_Settimanale = QStringLiteral("Settimanale");
    static inline const QString L_MiaPos = QStringLiteral("Mia posizione");
    // The 20 is fixed in the text, so a ranking of another length needs another text.
    static inline const QString L_Primi20 = QStringLiteral("Primi 20");
    static inline const QString L_Chiudi = QStringLiteral("Chiudi");
    static inline const QString L_GradimentiRicevuti =
        QStringLiteral("Gradimenti pubblici ricevuti");
    static inline const QString L_Torna = QStringLiteral("Torna");
    static inline const QString L_VediVoti = QStringLiteral("Vedi chi ti ha votato");
    static inline const QString L_voto = QStringLiteral("Gradimento");
};
