/*
 * Keeps overlay entries for an owner, one in OverlaySlot or one per key in OverlaySlots, and ends
 * their records. The record sits behind a shared pointer that the slot owns. The returned actions
 * hold it weakly and look it up on each call, so they act on whatever entry is recorded then.
 * Closing takes the entry out of the record first and removes it afterwards.
 */
#include "common/widget/overlay_slot.h"

namespace {
// Takes the entry out of its record before removing it, so that code run by
// the removal finds the record already updated.
void closeEntry(OverlayEntry& kept) {
    const OverlayEntry entry = kept;
    kept = OverlayEntry();
    entry.remove();
}
}

void OverlaySlot::close() { closeEntry(*_entry); }

std::function<void(OverlayEntry)> OverlaySlot::receiver() const {
    return [weak = std::weak_ptr<OverlayEntry>(_entry)](OverlayEntry entry) {
        if (auto kept = weak.lock()) *kept = entry;
        else entry.remove();
    };
}

std::function<void()> OverlaySlot::closer() const {
    return [weak = std::weak_ptr<OverlayEntry>(_entry)] {
        // The locked pointer keeps the record alive until closeEntry returns, even if the removal
        // destroys the slot.
        if (auto kept = weak.lock()) closeEntry(*kept);
    };
}

std::function<void()> OverlaySlot::forgetter() const {
    return [weak = std::weak_ptr<OverlayEntry>(_entry)] {
        if (auto kept = weak.lock()) *kept = OverlayEntry();
    };
}

namespace {
void closeKey(OverlaySlots::Entries& entries, const QString& key) {
    auto it = entries.find(key);
    if (it == entries.end()) return;
    // Copied before the erase, which invalidates `it`.
    const OverlayEntry entry = *it;
    entries.erase(it);
    entry.remove();
}
}

void OverlaySlots::close(const QString& key) { closeKey(*_entries, key); }

bool OverlaySlots::closeIfShown(const QString& key) {
    auto it = _entries->find(key);
    if (it == _entries->end() || !it->mounted()) return false;
    closeKey(*_entries, key);
    return true;
}

void OverlaySlots::forget(const QString& key, const OverlayEntry& entry) {
    auto it = _entries->find(key);
    if (it != _entries->end() && *it == entry) _entries->erase(it);
}

void OverlaySlots::closeAll() {
    // Works on a copy: code run by a removal may record into the map, which would upset a loop
    // over the map itself.
    const QList<OverlayEntry> entries = _entries->values();
    _entries->clear();
    for (const OverlayEntry& entry : entries) entry.remove();
}

std::function<void(OverlayEntry)> OverlaySlots::receiver(const QString& key) const {
    return [weak = std::weak_ptr<Entries>(_entries), key](OverlayEntry entry) {
        if (auto entries = weak.lock()) entries->insert(key, entry);
        else entry.remove();
    };
}

std::function<void()> OverlaySlots::closer(const QString& key) const {
    return [weak = std::weak_ptr<Entries>(_entries), key] {
        if (auto entries = weak.lock()) closeKey(*entries, key);
    };
}

std::function<void()> OverlaySlots::forgetter(const QString& key) const {
    return [weak = std::weak_ptr<Entries>(_entries), key] {
        if (auto entries = weak.lock()) entries->remove(key);
    };
}
