#pragma once
// An observable value: the current value plus a change notification.
// Views subscribe with themselves as the context, so the subscription ends
// with the view.

#include <QObject>
#include <concepts>
#include <utility>

class ObservableNotifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

template <class T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T value) : _value(std::move(value)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& value() const { return _value; }
    const T& operator()() const { return _value; }

    void set(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (_value == value) return;
        }
        _value = std::move(value);
        Q_EMIT _notifier.changed();
    }
    Observable& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    // For values changed in place.
    void refresh() { Q_EMIT _notifier.changed(); }

    template <class F>
    QMetaObject::Connection subscribe(const QObject* context, F&& onChange) const {
        return QObject::connect(&_notifier, &ObservableNotifier::changed, context, std::forward<F>(onChange));
    }
    const ObservableNotifier* notifier() const { return &_notifier; }

private:
    T _value{};
    mutable ObservableNotifier _notifier;
};
