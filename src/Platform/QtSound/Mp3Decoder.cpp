#include "Platform/QtSound/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <vector>

namespace {

// Linear resampling of stereo samples from rate to the mixer's rate.
std::vector<float> resampled(std::vector<float> in, long rate) {
    if (rate == SoundPcm::rate || rate <= 0 || in.empty())
        return in;
    const qint64 frames = qint64(in.size()) / SoundPcm::channels;
    const qint64 out = frames * SoundPcm::rate / rate;
    std::vector<float> samples(size_t(out) * SoundPcm::channels);
    for (qint64 i = 0; i < out; ++i) {
        const double at = double(i) * double(rate) / SoundPcm::rate;
        const qint64 a = std::min(qint64(at), frames - 1);
        const qint64 b = std::min(a + 1, frames - 1);
        const float t = float(at - double(a));
        for (int c = 0; c < SoundPcm::channels; ++c)
            samples[size_t(i * SoundPcm::channels + c)] =
                in[size_t(a * SoundPcm::channels + c)] * (1 - t) +
                in[size_t(b * SoundPcm::channels + c)] * t;
    }
    return samples;
}

// Closes the feed of a handle whatever way a decode ends.
struct Feed {
    mpg123_handle* handle;
    ~Feed() { mpg123_close(handle); }
};

} // namespace

Mp3Decoder::Mp3Decoder() {
    // Needed before libmpg123 1.27, a no-op since.
    mpg123_init();
    int error = MPG123_OK;
    m_handle = mpg123_new(nullptr, &error);
    if (!m_handle) {
        m_problem =
            QStringLiteral("no mp3 decoder: ") + QString::fromUtf8(mpg123_plain_strerror(error));
        return;
    }
    mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Every rate, one or two channels, 16-bit samples: what every build of
    // the library gives (float output is missing from the fixed-point ones).
    mpg123_format_none(m_handle);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

Mp3Decoder::~Mp3Decoder() {
    if (m_handle)
        mpg123_delete(m_handle);
}

std::optional<SoundPcm> Mp3Decoder::decode(const QByteArray& file, QString* why) {
    if (!m_handle) {
        *why = m_problem;
        return std::nullopt;
    }
    const auto refused = [&](const QString& reason) {
        *why = reason;
        return std::nullopt;
    };
    if (file.isEmpty())
        return refused(QStringLiteral("empty file"));
    if (mpg123_open_feed(m_handle) != MPG123_OK)
        return refused(QString::fromUtf8(mpg123_strerror(m_handle)));
    const Feed feed{m_handle};
    if (mpg123_feed(m_handle, reinterpret_cast<const unsigned char*>(file.constData()),
                    size_t(file.size())) != MPG123_OK)
        return refused(QString::fromUtf8(mpg123_strerror(m_handle)));

    long rate = 0;
    int channels = 0;
    std::vector<float> stereo; // at the file's rate
    std::vector<qint16> block(8192);
    for (;;) {
        size_t bytes = 0;
        const int result =
            mpg123_read(m_handle, block.data(), block.size() * sizeof(qint16), &bytes);
        // A feed opened again on the same handle may not announce the
        // format when it is the previous file's: it is asked for then.
        if (result == MPG123_NEW_FORMAT || (bytes > 0 && channels == 0)) {
            long newRate = 0;
            int newChannels = 0;
            int encoding = 0;
            mpg123_getformat(m_handle, &newRate, &newChannels, &encoding);
            if (rate && (newRate != rate || newChannels != channels))
                return refused(QStringLiteral("format changes within the file"));
            if (newRate <= 0 || newChannels < 1 || newChannels > 2 ||
                encoding != MPG123_ENC_SIGNED_16)
                return refused(QStringLiteral("unexpected output format"));
            rate = newRate;
            channels = newChannels;
        }
        if (channels > 0) {
            // A mono file goes to both sides at equal power, each at 1/sqrt(2).
            const float scale = (channels == 1 ? 0.70710678f : 1.0f) / 32768.0f;
            const size_t frames = bytes / sizeof(qint16) / size_t(channels);
            for (size_t f = 0; f < frames; ++f)
                for (int c = 0; c < SoundPcm::channels; ++c)
                    stereo.push_back(
                        block[f * size_t(channels) + size_t(std::min(c, channels - 1))] * scale);
            if (qint64(stereo.size()) / SoundPcm::channels > qint64(kMaxSeconds) * rate)
                return refused(QStringLiteral("longer than %1 s").arg(kMaxSeconds));
        }
        if (result == MPG123_OK || result == MPG123_NEW_FORMAT)
            continue;
        if (result == MPG123_NEED_MORE || result == MPG123_DONE)
            break; // the whole file is in: nothing more will come
        return refused(QString::fromUtf8(mpg123_strerror(m_handle)));
    }
    if (stereo.empty())
        return refused(QStringLiteral("no mp3 audio in it"));
    SoundPcm pcm;
    pcm.samples = resampled(std::move(stereo), rate);
    return pcm;
}
