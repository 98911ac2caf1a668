#pragma once

#include <QString>
#include <functional>

class QGraphicsScene;

// The debug log and the tracking calls that write to it. Nothing is stored,
// counted or sent anywhere: a tracking call is one log line.
class MobUtils {
public:
    // Where finished lines go; the default writes them to the console.
    using Sink = std::function<void(const QString& line)>;

    // "[" type "] - [" func "] - " msg, as one line.
    static QString logLine(const QString& msg, const QString& type, const QString& func);
    static void log(const QString& msg, const QString& type, const QString& func);

    // "/" name "/" value at INFO (trackAction) or ERROR (trackError). Never
    // throw: a tracking call must not be able to break the screen calling it.
    static void trackAction(const QString& name, const QString& value) noexcept;
    static void trackError(const QString& name, const QString& value) noexcept;

    // Tracking hooks with nothing behind them on a phone.
    static void initTracker(QGraphicsScene* screen) {}
    static void trackVar(const QString& name, const QString& value) {}

    // Replaces the sink (an empty one restores the console); returns the old one.
    static Sink setLogSink(Sink sink);
};
