#pragma once
// A field's focus handle: whether it has the keyboard focus, and requests
// to take or give it up. The field that uses the handle keeps it current.

#include <QObject>

class FocusNode : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool hasFocus() const { return _hasFocus; }
    void requestFocus() { Q_EMIT focusRequested(); }
    void unfocus() { Q_EMIT unfocusRequested(); }

    // Called by the field holding the handle.
    void setHasFocus(bool focus) {
        if (focus == _hasFocus) return;
        _hasFocus = focus;
        Q_EMIT focusChanged(_hasFocus);
    }

Q_SIGNALS:
    void focusChanged(bool hasFocus);
    void focusRequested();
    void unfocusRequested();

private:
    bool _hasFocus = false;
};
