#pragma once
// A field's focus handle: whether it has the keyboard focus, and requests
// to take or give it up. The field that uses the handle keeps it current.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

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

// A field's hold on its focus handle: the one its parent passed, else one
// of the field's own, kept in step with the widget that takes the keys.
struct FocusNodeHold {
    QPointer<FocusNode> node;
    bool owned = false;

    // `editor` may give null while the field has no editor.
    void take(FocusNode* given, QWidget* field, std::function<QWidget*()> editor);
    // Lets go of the handle; one of the field's own is deleted.
    void release(QWidget* field);
};

// Qt hands the keyboard focus of a widget that is hidden (a panel that
// closes, a page that goes) to the next field of the window's chain, which
// then acts on the next keystroke: the top bar's search box, with its text
// selected. Installed once for the application, the guard lets that focus
// go instead; an overlay entry gives it back to whoever held it before.
namespace FocusGuard {
void install();
}
