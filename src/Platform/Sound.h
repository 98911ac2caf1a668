#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Sounds by name: load once from an address (a download from the server or a
// resource), then play. Tests install a RecordingSound; without one the
// sound layer (SoundEngine) is made on first use.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void load(const QString& name, const QUrl& source) = 0;
    // loops 0 plays for ever; volume 0..1.
    virtual void play(const QString& name, int loops = 1, double volume = 1.0) = 0;
    virtual void stop(const QString& name) = 0;
    virtual bool loaded(const QString& name) const = 0;
    // True while no sound can be heard (no audio output, or none at all).
    virtual bool silent() const { return false; }

    static SoundBackend& current();
    static void install(SoundBackend* backend); // not owned; nullptr restores the sound layer
};

class RecordingSound final : public SoundBackend {
public:
    void load(const QString& name, const QUrl& source) override;
    void play(const QString& name, int loops, double volume) override;
    void stop(const QString& name) override;
    bool loaded(const QString& name) const override;

    struct Play {
        QString name;
        int loops;
        double volume;
    };

    QStringList loadedNames;
    QList<QUrl> loadedSources; // the address of each name, in the same order
    QStringList played;        // one entry per play call
    QList<Play> plays;         // the same calls with their loops and volume
    QStringList stopped;
};
