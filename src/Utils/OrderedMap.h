#pragma once

#include <QHash>
#include <QList>

#include <utility>
#include <vector>

// A dictionary that walks its entries in the order they were first inserted.
// Every phone at a table must take the same card when it walks a hand, the
// pile or a selection, so card dictionaries never depend on hashing order.
//
// insert() on a key already present replaces the value in place (the entry
// keeps its position); remove() followed by insert() moves it to the end.
template <typename K, typename V> class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries)
            insert(e.first, e.second);
    }

    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    bool contains(const K& key) const { return m_index.contains(key); }

    void insert(const K& key, const V& value) {
        const auto it = m_index.constFind(key);
        if (it != m_index.cend()) {
            m_entries[size_t(*it)].second = value;
            return;
        }
        m_index.insert(key, qsizetype(m_entries.size()));
        m_entries.emplace_back(key, value);
    }

    // True when the key was there.
    bool remove(const K& key) {
        const auto it = m_index.constFind(key);
        if (it == m_index.cend())
            return false;
        const qsizetype pos = *it;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + pos);
        for (auto& p : m_index) {
            if (p > pos)
                --p;
        }
        return true;
    }

    // The value under key, or fallback when there is none.
    V value(const K& key, const V& fallback = V()) const {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? fallback : m_entries[size_t(*it)].second;
    }

    // A pointer to the stored value, or nullptr; valid until the map changes.
    const V* find(const K& key) const {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_entries[size_t(*it)].second;
    }
    V* find(const K& key) {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_entries[size_t(*it)].second;
    }

    // The value under key, inserted at the end with V() when missing.
    V& operator[](const K& key) {
        if (!contains(key))
            insert(key, V());
        return m_entries[size_t(m_index.value(key))].second;
    }

    // Position of the key in insertion order, -1 when missing.
    qsizetype indexOf(const K& key) const { return m_index.value(key, -1); }
    const Entry& at(qsizetype i) const { return m_entries[size_t(i)]; }

    QList<K> keys() const {
        QList<K> out;
        out.reserve(size());
        for (const auto& e : m_entries)
            out.append(e.first);
        return out;
    }
    QList<V> values() const {
        QList<V> out;
        out.reserve(size());
        for (const auto& e : m_entries)
            out.append(e.second);
        return out;
    }

    void clear() {
        m_entries.clear();
        m_index.clear();
    }

    const_iterator begin() const { return m_entries.cbegin(); }
    const_iterator end() const { return m_entries.cend(); }
    // Mutable walks may change values only; changing a key breaks the index.
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }

    bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

private:
    std::vector<Entry> m_entries;
    QHash<K, qsizetype> m_index;
};
