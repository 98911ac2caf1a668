// The sound module's mp3 decoder on the sounds the server hosts, and on
// files that hold no mp3 audio.
#include "Platform/QtSound/Mp3Decoder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

const QString kSuoni = QStringLiteral(MARVINO_SOURCE_DIR "/standin/repository/sound/");

QByteArray leggi(const QString& file) {
    QFile f(kSuoni + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file the repository serves is a sound of its own: about as long as
// its bit rate says, heard on both sides alike (the files are mono), and
// not silent.
TEST(Mp3Decoder, DecodesEveryServedSoundAtTheMixersRate) {
    const QStringList files = QDir(kSuoni).entryList({"*.mp3"}, QDir::Files);
    ASSERT_EQ(files.size(), 11);
    Mp3Decoder decoder;
    for (const QString& file : files) {
        const QByteArray bytes = leggi(file);
        QString why;
        const std::optional<SoundPcm> pcm = decoder.decode(bytes, &why);
        ASSERT_TRUE(pcm) << file.toStdString() << ": " << why.toStdString();
        // 48 kbit/s: each byte of the file is 1/6000 s, 8 frames at 48 kHz.
        const double attesi = bytes.size() * 8.0;
        EXPECT_GT(pcm->frames(), attesi * 0.85) << file.toStdString();
        EXPECT_LT(pcm->frames(), attesi * 1.1) << file.toStdString();
        double energia = 0;
        float picco = 0;
        for (qint64 i = 0; i < pcm->frames(); ++i) {
            const float l = pcm->samples[size_t(i * 2)];
            const float r = pcm->samples[size_t(i * 2 + 1)];
            ASSERT_FLOAT_EQ(l, r) << file.toStdString() << " frame " << i;
            ASSERT_LE(std::abs(l), 1.0f);
            energia += double(l) * l;
            picco = std::max(picco, std::abs(l));
        }
        EXPECT_GT(picco, 0.05f) << file.toStdString();
        EXPECT_GT(std::sqrt(energia / double(pcm->frames())), 0.005) << file.toStdString();
    }
}

// Bytes that hold no mp3 audio are refused with a reason, and the decoder
// goes on decoding the next file; a file cut short gives what it holds.
TEST(Mp3Decoder, RefusesWhatHoldsNoMp3Audio) {
    const QByteArray vittoria = leggi("vittoria.mp3");
    ASSERT_GT(vittoria.size(), 4000);
    QByteArray rumore(4096, '\0');
    std::uint32_t x = 12345;
    for (char& c : rumore) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    // Well over a minute of sound, from the longest table sound over and over.
    const QByteArray lunghissimo = vittoria.repeated(60);
    struct Caso {
        const char* what;
        QByteArray bytes;
    };
    const Caso casi[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("<html><body>404 Not Found</body></html>\n")},
        {"noise", rumore},
        {"less than one frame", vittoria.left(100)},
        {"an ID3 tag and nothing after it",
         QByteArray("ID3\x04\x00\x00\x00\x00\x00\x0a", 10) + QByteArray(10, '\0')},
        {"longer than a minute", lunghissimo},
    };
    Mp3Decoder decoder;
    for (const Caso& c : casi) {
        QString why;
        EXPECT_FALSE(decoder.decode(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
        ASSERT_TRUE(decoder.decode(vittoria, &why)) << "after " << c.what;
    }
    QString why;
    const std::optional<SoundPcm> intero = decoder.decode(vittoria, &why);
    const std::optional<SoundPcm> meta = decoder.decode(vittoria.left(vittoria.size() / 2), &why);
    ASSERT_TRUE(intero && meta) << why.toStdString();
    EXPECT_LT(meta->frames(), intero->frames() * 0.6);
    EXPECT_GT(meta->frames(), intero->frames() * 0.4);
}

} // namespace
