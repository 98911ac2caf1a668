#include "Events/EventDispatcher.h"

#include <algorithm>

EventDispatcher::EventDispatcher() : m_alive(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    *m_alive = false;
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const QString& type,
                                                              Listener listener) {
    return add(type, std::move(listener), nullptr, false);
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const QString& type, QObject* context,
                                                              Listener listener) {
    return add(type, std::move(listener), context, true);
}

EventDispatcher::ListenerId EventDispatcher::add(const QString& type, Listener fn, QObject* context,
                                                 bool guarded) {
    if (!fn)
        return 0;
    const ListenerId id = m_nextId++;
    auto entry = std::make_shared<Entry>();
    entry->id = id;
    entry->type = type;
    entry->fn = std::move(fn);
    entry->guarded = guarded;
    entry->context = context;
    m_entries.push_back(std::move(entry));
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& entry : m_entries) {
        if (entry->id == id)
            entry->removed = true;
    }
    compact();
}

void EventDispatcher::removeEventListeners(const QString& type) {
    for (auto& entry : m_entries) {
        if (entry->type == type)
            entry->removed = true;
    }
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& entry : m_entries)
        entry->removed = true;
    compact();
}

bool EventDispatcher::hasEventListener(const QString& type) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return !entry->removed && entry->type == type && (!entry->guarded || entry->context);
    });
}

// Entries are only erased while no dispatch walks the list; a dispatch works
// on its own snapshot and honours the removed flag of each entry.
void EventDispatcher::compact() {
    if (m_dispatching > 0)
        return;
    std::erase_if(m_entries, [](const auto& entry) {
        return entry->removed || (entry->guarded && !entry->context);
    });
}

bool EventDispatcher::dispatchEvent(const Event& event) {
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& entry : m_entries) {
        if (!entry->removed && entry->type == event.type())
            snapshot.push_back(entry);
    }
    if (snapshot.empty())
        return false;

    // Restores the dispatcher's and the event's state however the walk ends
    // (a listener that throws, or one that destroys this sender).
    struct Walk {
        EventDispatcher* self;
        const Event& event;
        EventDispatcher* previousTarget;
        std::shared_ptr<bool> alive;
        ~Walk() {
            event.m_target = previousTarget;
            if (*alive) {
                --self->m_dispatching;
                self->compact();
            }
        }
    } walk{this, event, event.m_target, m_alive};
    event.m_target = this;
    ++m_dispatching;

    bool called = false;
    for (const auto& entry : snapshot) {
        if (entry->removed)
            continue;
        if (entry->guarded && !entry->context) {
            entry->removed = true;
            continue;
        }
        // A copy: the listener may remove itself, which must not destroy the
        // function object while it runs.
        const Listener fn = entry->fn;
        fn(event);
        called = true;
        if (!*walk.alive)
            break; // a listener destroyed this sender: nobody else hears it
    }
    return called;
}
