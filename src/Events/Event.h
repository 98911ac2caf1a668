#pragma once

#include <QString>

class EventDispatcher;

// The basic event: a type text and the bubbling and cancelable flags. Events
// here never travel through the display tree, so the flags are carried along
// for the receivers' information only.
class Event {
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}
    virtual ~Event() = default;

    const QString& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    // The dispatcher that raised the event; set for the length of a dispatch.
    EventDispatcher* target() const { return m_target; }

protected:
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

private:
    friend class EventDispatcher;
    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
    mutable EventDispatcher* m_target = nullptr;
};
