/*
 * Formats log entries as single lines and hands them to one replaceable sink shared by the whole
 * process. The tracking calls build a path-like message and pass through log() like any other
 * entry, but stop exceptions from going further.
 */
#include "Mobile/MobUtils/MobUtils.h"

#include <QDebug>

namespace {

void consoleSink(const QString& line) {
    // noquote() keeps qInfo from putting the line in quotes and escaping its characters.
    qInfo().noquote() << line;
}

MobUtils::Sink& sink() {
    static MobUtils::Sink s = consoleSink;
    return s;
}

// Messages carry text from the server and from the player; a line break in
// one must not be able to forge a second log line.
QString oneLine(const QString& text) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return out;
}

} // namespace

QString MobUtils::logLine(const QString& msg, const QString& type, const QString& func) {
    return QLatin1Char('[') + oneLine(type) + QLatin1String("] - [") + oneLine(func) +
           QLatin1String("] - ") + oneLine(msg);
}

void MobUtils::log(const QString& msg, const QString& type, const QString& func) {
    sink()(logLine(msg, type, func));
}

void MobUtils::trackAction(const QString& name, const QString& value) noexcept {
    // The function is noexcept, so an exception leaving it, from a throwing sink for instance,
    // would end the program.
    try {
        log(QLatin1Char('/') + name + QLatin1Char('/') + value, QStringLiteral("INFO"),
            QStringLiteral("trackAction"));
    } catch (...) {
    }
}

void MobUtils::trackError(const QString& name, const QString& value) noexcept {
    try {
        log(QLatin1Char('/') + name + QLatin1Char('/') + value, QStringLiteral("ERROR"),
            QStringLiteral("trackError"));
    } catch (...) {
    }
}

MobUtils::Sink MobUtils::setLogSink(Sink newSink) {
    Sink old = sink();
    // Calling an empty std::function throws, so the console sink takes its place.
    sink() = newSink ? std::move(newSink) : Sink(consoleSink);
    return old;
}
