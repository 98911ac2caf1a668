// Fuzzes the sound module's mp3 decoder, one handle for every input as the
// module keeps it: whatever the bytes, it refuses them with a reason or
// gives whole stereo frames within [-1, 1], no longer than its limit.
#include "Platform/QtSound/Mp3Decoder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Mp3Decoder decoder;
    QString why;
    const std::optional<SoundPcm> pcm =
        decoder.decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &why);
    if (!pcm) {
        if (why.isEmpty())
            std::abort();
        return 0;
    }
    if (pcm->samples.empty() || pcm->samples.size() % SoundPcm::channels != 0)
        std::abort();
    if (pcm->frames() > qint64(Mp3Decoder::kMaxSeconds) * SoundPcm::rate)
        std::abort();
    for (const float s : pcm->samples)
        if (!(std::abs(s) <= 1.0f))
            std::abort();
    return 0;
}
