#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The table's sound catalogue and its sound switch. The eleven sounds are
// files the game server hosts under "repository/sound/"; they are asked for
// when the catalogue is made and never again. A sound that has not arrived
// (or never will) simply stays silent.
class soundman : public QObject {
    Q_OBJECT
public:
    explicit soundman(const QString& serverurl, QObject* parent = nullptr);

    // The eleven file names, in download order.
    static const QStringList& nomiFile();
    // Where one of them is downloaded from.
    static QString indirizzo(const QString& serverurl, const QString& file);
    // The name a sound ("tiracarta" for "tiracarta.mp3") goes by in the sound
    // layer, apart from the app's other sounds.
    static QString nomeSuono(const QString& suono);

    void ToggleSuono() { abilitato = !abilitato; }

    void playtiracarta();
    void playmiapresa();
    void playcartaricevuta();
    void playavvpresa();
    void playdistrcarte();
    void playvittoria();
    void playattacco();
    void playerror();
    void playgalmoro();
    void playpescata();
    void playtimer();

    // The sound switch: off silences every play.
    bool abilitato = true;

private:
    void suona(const QString& suono);
};
