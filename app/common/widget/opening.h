#pragma once
// One opening of a dialog, panel or flow: what its service calls and its
// overlay entry belong to. A reply, a toast's second or any other callback
// that comes back to an opening acts on it only while it is open; once it
// has ended (its entry removed by back, scrim or a close of every dialog,
// the page under it gone, or `close()`), the callback opens and closes
// nothing of it and runs at most its `late` part, which may reload a view
// that shows the data the reply changed.
//
// An opening is open from its making until the first of: `close()`, the
// removal of the entry it owns, the end of an opening it was made in, the
// deletion of its parent, and for `whileShown` the hiding of its widget. As a call's
// context (Agent::call) it drops the callbacks of its calls once it is gone.
// It deletes itself later once ended, so a callback may end it from inside.

#include "common/widget/overlay_entry.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <type_traits>
#include <utility>

class Opening : public QObject {
    Q_OBJECT
public:
    // `parent`: what the opening cannot outlive (the page area it opens
    // over); none for one that lives until it ends.
    explicit Opening(QObject* parent = nullptr);

    // The entry the opening shows; it ends when that entry goes.
    void own(const OverlayEntry& entry);
    const OverlayEntry& entry() const { return _entry; }
    bool isOpen() const;
    // Removes its own entry, if it still shows, and ends.
    void close();

    // The callback that runs `live` while `opening` is open and `late`
    // (when given) once it has ended or never was.
    template <class... A>
    static std::function<void(A...)> reply(const Opening* opening, std::type_identity_t<std::function<void(A...)>> live,
                                           std::type_identity_t<std::function<void(A...)>> late = {}) {
        return [guard = QPointer<const Opening>(opening), live = std::move(live),
                late = std::move(late)](A... args) {
            if (guard && guard->isOpen()) {
                if (live) live(args...);
            } else if (late) {
                late(args...);
            }
        };
    }
    // An opening that lasts while `widget` shows (a tab of a panel, which
    // may be hidden and kept): it ends when the widget is hidden or goes,
    // but not for the window's own minimizing. Ended at once for none or a
    // widget not shown.
    static Opening* whileShown(QWidget* widget);

    // Whether `opening` is still open; false for none.
    static bool isOpen(const Opening* opening) { return opening && opening->isOpen(); }

signals:
    // Once, when the opening ends, whichever way.
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();

    OverlayEntry _entry;
    bool _owns = false;
    bool _ended = false;
};
