#pragma once

#include "Platform/SoundMixer.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct mpg123_handle_struct;

// Turns one mp3 file, whole in memory, into the mixer's samples: stereo
// float at SoundPcm::rate, a mono file heard on both sides at equal power
// (as Qt's own decoder gave it), any other rate resampled. libmpg123 does the decoding; the file
// never leaves memory.
class Mp3Decoder {
public:
    // A table sound lasts a second or two; a file that decodes to more than
    // this is refused rather than filling the memory (a few megabytes of
    // mp3 at a low bit rate would be hours of samples).
    static constexpr int kMaxSeconds = 60;

    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // The file's sound, or nothing with why filled in when the file holds no
    // mp3 audio this decoder can read.
    std::optional<SoundPcm> decode(const QByteArray& file, QString* why);

private:
    mpg123_handle_struct* m_handle = nullptr;
    QString m_problem; // why there is no handle
};
