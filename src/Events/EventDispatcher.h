#pragma once

#include "Events/Event.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A plain event dispatcher: only listeners registered on this sender hear its
// events (nothing bubbles through a display tree). A sender either derives
// from it or owns one.
//
// Dispatch is safe against what handlers typically do: a listener may remove
// itself or any other listener, add new ones (heard from the next dispatch
// on), or destroy the sender itself (the remaining listeners are then skipped).
class EventDispatcher {
public:
    using Listener = std::function<void(const Event&)>;
    using ListenerId = quint64;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Listeners of one type are called in the order they were added.
    ListenerId addEventListener(const QString& type, Listener listener);
    // The listener is dropped, never called, once context is destroyed.
    ListenerId addEventListener(const QString& type, QObject* context, Listener listener);

    // A listener for events of class T (derived from Event); an event of that
    // type text that is not a T is not passed to it.
    template <typename T>
    ListenerId addEventListener(const QString& type, std::function<void(const T&)> listener) {
        return addEventListener(type, [fn = std::move(listener)](const Event& e) {
            if (const auto* typed = dynamic_cast<const T*>(&e))
                fn(*typed);
        });
    }
    template <typename T>
    ListenerId addEventListener(const QString& type, QObject* context,
                                std::function<void(const T&)> listener) {
        return addEventListener(type, context, [fn = std::move(listener)](const Event& e) {
            if (const auto* typed = dynamic_cast<const T*>(&e))
                fn(*typed);
        });
    }

    void removeEventListener(ListenerId id);
    void removeEventListeners(const QString& type);
    void removeAllEventListeners();
    bool hasEventListener(const QString& type) const;

    // Calls every listener of event.type(); returns whether any was called.
    bool dispatchEvent(const Event& event);

private:
    struct Entry {
        ListenerId id;
        QString type;
        Listener fn;
        bool guarded;
        QPointer<QObject> context;
        bool removed = false;
    };
    ListenerId add(const QString& type, Listener fn, QObject* context, bool guarded);
    void compact();

    std::vector<std::shared_ptr<Entry>> m_entries;
    std::shared_ptr<bool> m_alive;
    int m_dispatching = 0;
    ListenerId m_nextId = 1;
};
