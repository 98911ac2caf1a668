/*
 * Holds the fixed Italian wording that the account screens put into labels, field hints, status
 * lines and boxes. Sentences that name an address come as a start and an end, and the screen joins
 * the address between them. Being inline, each text is one object however many files include the
 * header.
 */
#pragma once

#include <QString>

// The texts of the account screens that live with the screens themselves
// (the shared ones are in MobLocalization). Double blanks are the texts' own.
namespace SplashTexts {

// The compiler joins the pieces without adding anything, so each piece needs its own blank at the
// seam. 'Nuova Password' is also quoted by other texts here; change them together.
inline const QString loginFormInfo = QStringLiteral(
    "Non è più disponibile l'accesso tramite facebook. Inserisci la mail associata al tuo "
    "profilo e Premi su 'Nuova Password' per creare una nuova password valida solo per Marvino "
    "ed effettuare l'accesso al gioco. Vai in impostazioni -> schermo o display  'Applicazioni "
    "schermo intero' o su voce 'Altre impostazioni display' per vedere la app correttamente");
inline const QString registrationInfo = QStringLiteral(
    "Inserisci il tuo nome e la mail per effettuare la registrazione! Ti invieremo un codice  "
    "nella tua mail che poi utilizzerai per creare la tua password di accesso a Marvino");
// Shown after a registration and after a reset alike, since both open the same code form.
inline const QString codeSentInfo = QStringLiteral(
    "Ti abbiamo inviato un'email con un codice alfanumerico all'indirizzo indicato, "
    "inseriscilo nel campo apposito qui sotto dopo aver indicato la nuova password e quindi fai "
    "click su Nuova Password");

// Hints of the fields.
inline const QString hintEmail = QStringLiteral("Email");
inline const QString hintPassword = QStringLiteral("Password");
inline const QString hintName = QStringLiteral("Il tuo nome");
inline const QString hintNewPassword = QStringLiteral("Scegli Nuova Password");
inline const QString hintConfirmPassword = QStringLiteral("Conferma Password");
inline const QString hintCode = QStringLiteral("Codice ricevuto sulla mail");

// Messages of the validation box and of the question boxes.
inline const QString loginRefused = QStringLiteral("Errore nel login, controlla password o mail!");
inline const QString badEmail = QStringLiteral("Inserisci una mail corretta");
inline const QString missingEmailOrPassword = QStringLiteral("Inserisci mail o password!");
inline const QString accountChoice = QStringLiteral(
    "Potresti aver registrato più di un account in passato con la stessa mail, Se il primo "
    "account non è quello corretto, prova con il secondo");
// Captions only: the login is saved with its own "primo" and "secondo", so rewording these does
// not affect saved logins.
inline const QString accountFirst = QStringLiteral("Primo");
inline const QString accountSecond = QStringLiteral("Secondo");

inline const QString badRegistrationEmail =
    QStringLiteral("Inserisci mail correttamente per la registrazione");
// Ends with a blank because the address follows directly. The caller escapes the address, as the
// joined text is read as HTML.
inline const QString registrationAskStart =
    QStringLiteral("Ti invieremo un codice numerico alla mail ");
inline const QString registrationAskEnd =
    QStringLiteral(" per creare una  password per il login. Vai alla schermata successiva.");
inline const QString registrationStatus = QStringLiteral("Registrazione");
// Shown for any readable answer other than a bare "1", which gives no reason; hence the cautious
// "potrebbe".
inline const QString registrationRefused = QStringLiteral(
    "La mail potrebbe essere già registrata. Procedi in questo caso con il recupero password, "
    "inserendo la mail nella schermata di login e poi premi 'Nuova Password'");

inline const QString badResetEmail =
    QStringLiteral("Inserisci mail correttamente per richiedere una nuova password");
inline const QString resetAskStart = QStringLiteral("Ti invieremo un codice numerico alla mail ");
inline const QString resetAskEnd = QStringLiteral(" per inserire una nuova password per il login");
// The support address goes after the closing "a ", and the end text brings the blank that follows
// it.
inline const QString resetRefusedStart = QStringLiteral(
    "La mail indicata non è stata trovata oppure c'è stato un errore! Riprova o invia una mail "
    "a ");
inline const QString resetRefusedEnd = QStringLiteral(" indicando il gioco per chiarimenti");

inline const QString codeBadEmail = QStringLiteral("Inserisci una mail corretta!");
// Also shown when the new password is empty, even though both fields then match.
inline const QString codePasswordsDiffer = QStringLiteral("Le password non corrispondono");
// For an empty field only; a wrong code gets codeRefused.
inline const QString codeMissing =
    QStringLiteral("Inserisci il codice che ti abbiamo inviato per mail");
inline const QString codeStatus = QStringLiteral("CheckResetPassw");
inline const QString codeRefused =
    QStringLiteral("Non è stato possibile eseguire la creazione della password. Riprovi, inserendo "
                   "correttamente il codice che le abbiamo inviato via mail");
// By the time this appears, the new password is already in the login form.
inline const QString passwordSet = QStringLiteral(
    "Nuova password impostata con successo! Adesso puoi effettuare la login con la tua nuova "
    "password");
inline const QString ok = QStringLiteral("Ok");

} // namespace SplashTexts
