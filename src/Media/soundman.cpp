/*
 * Asks the sound layer to load the table's mp3 files when the object is built, then plays them by
 * key. The play methods hand a base file name to suona, which checks the switch and the background
 * flag before it calls the backend. Loading and playing both build their key with nomeSuono, and a
 * play finds its sound only while the two agree.
 */
#include "Media/soundman.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/Sound.h"

#include <QUrl>
#include <exception>

namespace {
const QString kCartella = QStringLiteral("repository/sound/");
}

soundman::soundman(const QString& serverurl, QObject* parent) : QObject(parent) {
    for (const QString& file : nomiFile()) {
        const QUrl url(indirizzo(serverurl, file));
        // QUrl also accepts an address without a scheme, such as
        // "host/repository/sound/timer.mp3", as valid, so the scheme is tested as well. A rejected
        // file is logged and skipped, and the loop goes on.
        if (!url.isValid() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
            MobUtils::log(QStringLiteral("sound not loaded: ") + file, QStringLiteral("ERROR"),
                          QStringLiteral("soundman"));
            continue;
        }
        // Cutting four characters removes ".mp3": "tiracarta.mp3" becomes "tiracarta" and is
        // stored as "tavolo_tiracarta". A listed file needs an extension of that length.
        SoundBackend::current().load(nomeSuono(file.chopped(4)), url);
    }
}

const QStringList& soundman::nomiFile() {
    static const QStringList nomi = {
        QStringLiteral("tiracarta.mp3"),     QStringLiteral("miapresa.mp3"),
        QStringLiteral("cartaricevuta.mp3"), QStringLiteral("avvpresa.mp3"),
        QStringLiteral("distrcarte.mp3"),    QStringLiteral("vittoria.mp3"),
        QStringLiteral("attacco.mp3"),       QStringLiteral("error.mp3"),
        QStringLiteral("galmoro.mp3"),       QStringLiteral("pesca.mp3"),
        QStringLiteral("timer.mp3")};
    return nomi;
}

QString soundman::indirizzo(const QString& serverurl, const QString& file) {
    // No slash is put in between, so serverurl has to end with one.
    return serverurl + kCartella + file;
}

QString soundman::nomeSuono(const QString& suono) {
    return QStringLiteral("tavolo_") + suono;
}

void soundman::suona(const QString& suono) {
    // A sound asked for while this holds is dropped, not kept for later.
    if (!abilitato || MobSettings::appInBack)
        return;
    // A failing sound is logged here, so the game action that asked for it carries on.
    try {
        SoundBackend::current().play(nomeSuono(suono));
    } catch (const std::exception& e) {
        MobUtils::log(QStringLiteral("sound ") + suono + QStringLiteral(": ") +
                          QString::fromUtf8(e.what()),
                      QStringLiteral("ERROR"), QStringLiteral("soundman"));
    }
}

void soundman::playtiracarta() {
    suona(QStringLiteral("tiracarta"));
}
void soundman::playmiapresa() {
    suona(QStringLiteral("miapresa"));
}
void soundman::playcartaricevuta() {
    suona(QStringLiteral("cartaricevuta"));
}
void soundman::playavvpresa() {
    suona(QStringLiteral("avvpresa"));
}
void soundman::playdistrcarte() {
    suona(QStringLiteral("distrcarte"));
}
void soundman::playvittoria() {
    suona(QStringLiteral("vittoria"));
}
void soundman::playattacco() {
    suona(QStringLiteral("attacco"));
}
void soundman::playerror() {
    suona(QStringLiteral("error"));
}
void soundman::playgalmoro() {
    suona(QStringLiteral("galmoro"));
}
// The key follows the file pesca.mp3, not the method's name.
void soundman::playpescata() {
    suona(QStringLiteral("pesca"));
}
void soundman::playtimer() {
    suona(QStringLiteral("timer"));
}
