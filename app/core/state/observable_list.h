/*
 * Wraps a QList so that other objects can follow it. The editing methods change the list first and
 * then emit the notifier's signal, which carries no details, so a subscriber reads the list again.
 * Readers get const access only.
 */
#pragma once
// A list that notifies on every change.

#include "core/state/observable.h"

#include <QList>
#include <functional>

template <class T>
class ObservableList {
public:
    using value_type = T;
    ObservableList() = default;
    // Subscriptions belong to this object's own notifier, so a copy could not carry them over.
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    const QList<T>& items() const { return _items; }
    const QList<T>& operator()() const { return _items; }
    qsizetype size() const { return _items.size(); }
    bool isEmpty() const { return _items.isEmpty(); }
    const T& at(qsizetype i) const { return _items.at(i); }
    const T& operator[](qsizetype i) const { return _items.at(i); }
    auto begin() const { return _items.cbegin(); }
    auto end() const { return _items.cend(); }

    void assign(QList<T> items) { _items = std::move(items); changed(); }
    void append(T item) { _items.append(std::move(item)); changed(); }
    void append(const QList<T>& items) { _items.append(items); changed(); }
    void insert(qsizetype i, T item) { _items.insert(i, std::move(item)); changed(); }
    void removeAt(qsizetype i) { _items.removeAt(i); changed(); }
    void replace(qsizetype i, T item) { _items.replace(i, std::move(item)); changed(); }
    void clear() { _items.clear(); changed(); }
    // Notifies only when something was removed, unlike `clear`, which emits even if the list was
    // already empty.
    qsizetype removeIf(const std::function<bool(const T&)>& pred) {
        qsizetype n = _items.removeIf(pred);
        if (n) changed();
        return n;
    }
    // Changes an element in place and notifies once.
    void update(qsizetype i, const std::function<void(T&)>& change) { change(_items[i]); changed(); }
    // Emits without touching the list, for changes the list cannot see, such as one made inside a
    // record that an element points to.
    void refresh() { changed(); }

    template <class F>
    QMetaObject::Connection subscribe(const QObject* context, F&& onChange) const {
        // The connection ends when `context` is destroyed. If `context` lives in the emitting
        // thread, the callback runs inside the editing call, before that call returns.
        return QObject::connect(&_notifier, &ObservableNotifier::changed, context, std::forward<F>(onChange));
    }

private:
    void changed() { Q_EMIT _notifier.changed(); }
    QList<T> _items;
    mutable ObservableNotifier _notifier;
};
