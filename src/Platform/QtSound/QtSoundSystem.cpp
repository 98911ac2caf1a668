// The sound layer's platform side, built as a module of its own: the app
// maps it (Qt Multimedia's devices and sink, libmpg123) only when the first
// sound is loaded. Everything it hands back runs on the thread that made it.
// Nothing here reaches Qt's media backend plugin (QAudioDecoder would): the
// sounds are decoded by our own Mp3Decoder.
#include "Platform/QtSound/Mp3Decoder.h"
#include "Platform/SoundSystem.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

QAudioFormat stereo(QAudioFormat::SampleFormat sampleFormat) {
    QAudioFormat f;
    f.setSampleRate(SoundPcm::rate);
    f.setChannelCount(SoundPcm::channels);
    f.setSampleFormat(sampleFormat);
    return f;
}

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
        // A table sound decodes in well under a millisecond: at once, but
        // reported from the event loop, as the engine expects.
        QString why;
        auto pcm = std::make_shared<std::optional<SoundPcm>>(m_decoder.decode(file, &why));
        QMetaObject::invokeMethod(
            &m_jobs,
            [pcm, why, done = std::move(done), failed = std::move(failed)] {
                if (*pcm)
                    done(std::move(**pcm));
                else
                    failed(why);
            },
            Qt::QueuedConnection);
    }

private:
    Mp3Decoder m_decoder;
    QObject m_jobs; // context of the reports on their way: they go with it, unreported
    QMediaDevices m_devices;
    std::function<void()> m_changed;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSystem* marvino_sound_system(QString* why) {
    Q_UNUSED(why);
    return new QtSoundSystem;
}
