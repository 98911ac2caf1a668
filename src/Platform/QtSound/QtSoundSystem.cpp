// The sound layer's Qt Multimedia side, built as a module of its own: the
// app maps it (and the multimedia stack) only when the first sound is
// loaded. Everything it hands back runs on the thread that made it.
#include "Platform/SoundSystem.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QAudioFormat stereo(QAudioFormat::SampleFormat sampleFormat) {
    QAudioFormat f;
    f.setSampleRate(SoundPcm::rate);
    f.setChannelCount(SoundPcm::channels);
    f.setSampleFormat(sampleFormat);
    return f;
}

// Appends a decoded buffer to samples as stereo float at the buffer's rate.
void append(const QAudioBuffer& buffer, std::vector<float>& samples) {
    const QAudioFormat f = buffer.format();
    const int channels = f.channelCount();
    const int bytes = f.bytesPerSample();
    if (channels <= 0 || bytes <= 0)
        return;
    const auto* data = buffer.constData<char>();
    for (qsizetype frame = 0; frame < buffer.frameCount(); ++frame) {
        for (int c = 0; c < SoundPcm::channels; ++c) {
            const int from = std::min(c, channels - 1);
            samples.push_back(f.normalizedSampleValue(data + (frame * channels + from) * bytes));
        }
    }
}

// Linear resampling of stereo samples from rate to the mixer's rate.
std::vector<float> resampled(const std::vector<float>& in, int rate) {
    if (rate == SoundPcm::rate || rate <= 0 || in.empty())
        return in;
    const qint64 frames = qint64(in.size()) / SoundPcm::channels;
    const qint64 out = frames * SoundPcm::rate / rate;
    std::vector<float> samples(size_t(out) * SoundPcm::channels);
    for (qint64 i = 0; i < out; ++i) {
        const double at = double(i) * rate / SoundPcm::rate;
        const qint64 a = std::min(qint64(at), frames - 1);
        const qint64 b = std::min(a + 1, frames - 1);
        const float t = float(at - double(a));
        for (int c = 0; c < SoundPcm::channels; ++c)
            samples[i * SoundPcm::channels + c] =
                in[a * SoundPcm::channels + c] * (1 - t) + in[b * SoundPcm::channels + c] * t;
    }
    return samples;
}

// One file decoded from memory; goes when it has reported.
class DecodeJob : public QObject {
public:
    DecodeJob(const QByteArray& file, std::function<void(SoundPcm)> done,
              SoundSystem::Failed failed, QObject* parent)
        : QObject(parent), m_file(file), m_done(std::move(done)), m_failed(std::move(failed)) {
        m_buffer.setData(m_file);
        m_buffer.open(QIODevice::ReadOnly);
        m_decoder.setAudioFormat(stereo(QAudioFormat::Float));
        m_decoder.setSourceDevice(&m_buffer);
        connect(&m_decoder, &QAudioDecoder::bufferReady, this, [this] {
            const QAudioBuffer b = m_decoder.read();
            if (b.isValid()) {
                m_rate = b.format().sampleRate();
                append(b, m_samples);
            }
        });
        connect(&m_decoder, &QAudioDecoder::finished, this, [this] { end(QString()); });
        connect(&m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
                [this](QAudioDecoder::Error) { end(m_decoder.errorString()); });
    }
    ~DecodeJob() override { disconnect(&m_decoder, nullptr, this, nullptr); }

    void start() {
        if (!m_decoder.isSupported()) {
            end(QStringLiteral("no decoder"));
            return;
        }
        m_decoder.start();
    }

private:
    void end(const QString& why) {
        if (m_ended)
            return;
        m_ended = true;
        disconnect(&m_decoder, nullptr, this, nullptr);
        if (why.isEmpty() && !m_samples.empty()) {
            SoundPcm pcm;
            pcm.samples = resampled(m_samples, m_rate);
            m_done(std::move(pcm));
        } else {
            m_failed(why.isEmpty() ? QStringLiteral("nothing decoded") : why);
        }
        deleteLater();
    }

    QByteArray m_file;
    QBuffer m_buffer;
    QAudioDecoder m_decoder;
    std::vector<float> m_samples;
    int m_rate = SoundPcm::rate;
    bool m_ended = false;
    std::function<void(SoundPcm)> m_done;
    SoundSystem::Failed m_failed;
};

// What the sink reads: the mix, never at an end.
class MixDevice : public QIODevice {
public:
    MixDevice(SoundSystem::Pull pull, QAudioFormat format)
        : m_pull(std::move(pull)), m_format(format) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return m_format.bytesForFrames(SoundPcm::rate / 10) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxlen) override {
        const qint64 frames = m_format.framesForBytes(maxlen);
        if (frames <= 0)
            return 0;
        m_mix.resize(size_t(frames) * SoundPcm::channels);
        m_pull(m_mix.data(), frames);
        if (m_format.sampleFormat() == QAudioFormat::Float) {
            std::copy(m_mix.begin(), m_mix.end(), reinterpret_cast<float*>(data));
        } else {
            auto* out = reinterpret_cast<qint16*>(data);
            for (size_t i = 0; i < m_mix.size(); ++i)
                out[i] = qint16(std::lround(m_mix[i] * 32767.0f));
        }
        return m_format.bytesForFrames(frames);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    SoundSystem::Pull m_pull;
    QAudioFormat m_format;
    std::vector<float> m_mix;
};

class QtSoundOutput final : public SoundOutput {
public:
    QtSoundOutput(const QAudioDevice& device, const QAudioFormat& format, SoundSystem::Pull pull,
                  SoundSystem::Failed failed)
        : m_device(std::move(pull), format), m_sink(device, format) {
        m_device.open(QIODevice::ReadOnly);
        QObject::connect(
            &m_sink, &QAudioSink::stateChanged, &m_sink, [this, failed](QAudio::State) {
                const QAudio::Error e = m_sink.error();
                if (e == QAudio::OpenError || e == QAudio::IOError || e == QAudio::FatalError)
                    failed(QStringLiteral("error %1").arg(int(e)));
            });
        m_sink.start(&m_device);
    }
    ~QtSoundOutput() override {
        QObject::disconnect(&m_sink, nullptr, nullptr, nullptr);
        m_sink.stop();
    }

private:
    MixDevice m_device; // before the sink, which reads it until it stops
    QAudioSink m_sink;
};

class QtSoundSystem final : public SoundSystem {
public:
    QtSoundSystem() {
        QObject::connect(&m_devices, &QMediaDevices::audioOutputsChanged, &m_jobs, [this] {
            if (m_changed)
                m_changed();
        });
    }

    bool outputAvailable() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void onDevicesChanged(std::function<void()> changed) override {
        m_changed = std::move(changed);
    }

    std::unique_ptr<SoundOutput> openOutput(Pull pull, Failed failed) override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return nullptr;
        for (const auto sampleFormat : {QAudioFormat::Float, QAudioFormat::Int16}) {
            const QAudioFormat format = stereo(sampleFormat);
            if (device.isFormatSupported(format))
                return std::make_unique<QtSoundOutput>(device, format, std::move(pull),
                                                       std::move(failed));
        }
        return nullptr;
    }

    void decode(const QByteArray& file, std::function<void(SoundPcm)> done,
                Failed failed) override {
        auto* job = new DecodeJob(file, std::move(done), std::move(failed), &m_jobs);
        job->start();
    }

private:
    QObject m_jobs; // parent of the decodes under way: they go with it, unreported
    QMediaDevices m_devices;
    std::function<void()> m_changed;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSystem* marvino_sound_system(QString* why) {
    Q_UNUSED(why);
    return new QtSoundSystem;
}
