#pragma once

#include <QGraphicsItem>
#include <QString>
#include <QStringList>
#include <initializer_list>

// How a screen tells the layout check which of its items are meant to lie
// over one another (fanned cards, a badge over its frame). Items that share
// a group may overlap; a group put on an item holds for everything inside
// it, so marking a hand's container lets all its cards overlap. Call it in
// the shot's build function, once the screen is built:
//
//   ShotLayout::overlapGroup(table->mano(), "mano");
//   ShotLayout::overlapGroup({badge, cornice}, "badge");
//
// A panel that lies over a screen on purpose is declared with overlay()
// (below). Nothing else is exempt: every other overlap, clipped text or
// control off the stage is reported.
namespace ShotLayout {

// The item data key that holds the groups (a QStringList).
constexpr int overlapKey = 0x4C41;

inline void overlapGroup(QGraphicsItem* item, const QString& group) {
    if (!item) {
        return;
    }
    QStringList groups = item->data(overlapKey).toStringList();
    if (!groups.contains(group)) {
        groups << group;
    }
    item->setData(overlapKey, groups);
}

inline void overlapGroup(std::initializer_list<QGraphicsItem*> items, const QString& group) {
    for (QGraphicsItem* item : items) {
        overlapGroup(item, group);
    }
}

// A piece laid over the screen beneath it by design, with no modal box's
// tap catcher (a panel on the table that leaves the table playable): what
// lies inside it may overlap what lies outside it. Its own parts are still
// checked against one another, and everything beneath it as well.
constexpr int overlayKey = 0x4C42;

inline void overlay(QGraphicsItem* item) {
    if (item) {
        item->setData(overlayKey, true);
    }
}

// The outermost piece declared an overlay that item lies in (or is), or null.
inline const QGraphicsItem* overlayOf(const QGraphicsItem* item) {
    const QGraphicsItem* found = nullptr;
    for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
        if (i->data(overlayKey).toBool()) {
            found = i;
        }
    }
    return found;
}

// The groups of item and of every item it lies in.
inline QStringList overlapGroups(const QGraphicsItem* item) {
    QStringList groups;
    for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
        groups << i->data(overlapKey).toStringList();
    }
    return groups;
}

} // namespace ShotLayout
