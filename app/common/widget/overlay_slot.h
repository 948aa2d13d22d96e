#pragma once
// Where an owner keeps the overlay entry it opened, so that the three ways
// an entry's record ends are written once:
// - receive: the overlay hands over the new entry, which replaces the one
//   kept before without closing it;
// - close: the owner's close action removes the entry if it still shows,
//   then forgets it;
// - background: a tap on the scrim has already removed the entry, so only
//   the record goes.
//
// The actions from `receiver`, `closer` and `forgetter` may outlive the slot
// (a dialog's callbacks, a scrim callback). Once the slot is gone they do
// nothing, except that an entry handed to a receiver then is removed: nobody
// would be left to close it.

#include "common/widget/overlay_entry.h"

#include <QMap>
#include <QString>
#include <functional>
#include <memory>

class OverlaySlot {
public:
    OverlaySlot() : _entry(std::make_shared<OverlayEntry>()) {}
    OverlaySlot(const OverlaySlot&) = delete;
    OverlaySlot& operator=(const OverlaySlot&) = delete;

    void receive(const OverlayEntry& entry) { *_entry = entry; }
    void close();
    void forget() { *_entry = OverlayEntry(); }

    const OverlayEntry& entry() const { return *_entry; }
    bool mounted() const { return _entry->mounted(); }
    bool isNull() const { return _entry->isNull(); }

    std::function<void(OverlayEntry)> receiver() const;
    std::function<void()> closer() const;
    std::function<void()> forgetter() const;

private:
    std::shared_ptr<OverlayEntry> _entry;
};

// The same record, one entry per key (a dialog's tag, an overlay's name).
class OverlaySlots {
public:
    using Entries = QMap<QString, OverlayEntry>;

    OverlaySlots() : _entries(std::make_shared<Entries>()) {}
    OverlaySlots(const OverlaySlots&) = delete;
    OverlaySlots& operator=(const OverlaySlots&) = delete;

    void receive(const QString& key, const OverlayEntry& entry) { _entries->insert(key, entry); }
    void close(const QString& key);
    // Closes the entry of `key` only while it still shows; an entry no longer
    // shown stays recorded. Returns whether it closed one.
    bool closeIfShown(const QString& key);
    void forget(const QString& key) { _entries->remove(key); }
    // Forgets `key` only while it still records `entry`: a later entry under
    // the same key stays.
    void forget(const QString& key, const OverlayEntry& entry);
    // Forgets every key, then removes the entries that still show (removing
    // one may run code that records again).
    void closeAll();

    bool contains(const QString& key) const { return _entries->contains(key); }
    OverlayEntry entry(const QString& key) const { return _entries->value(key); }
    bool isEmpty() const { return _entries->isEmpty(); }
    const Entries& entries() const { return *_entries; }

    std::function<void(OverlayEntry)> receiver(const QString& key) const;
    std::function<void()> closer(const QString& key) const;
    std::function<void()> forgetter(const QString& key) const;

private:
    std::shared_ptr<Entries> _entries;
};
