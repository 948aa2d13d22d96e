#pragma once
// One opening of a dialog, panel, list or flow: what its service calls, its
// overlay entry and its modal choosers belong to, and the one place where a
// callback that comes back to it is told live from late.
//
// An opening is made before anything that calls back to it (its dialog's
// callbacks, its calls), and is open from then until the first of:
// `close()`, the removal of the entry it owns, the end of the opening it
// was made within, and for `whileShown` the hiding of its widget. A callback
// made by `reply` runs its `live` part while the opening is open and its
// `late` part once it has ended: the late part opens and closes nothing and
// at most tells its outcome (a toast) and reloads a view that shows the
// data the reply changed.
//
// An ended opening stays, ended, so that a late reply still finds it and
// runs its late part: as long as its parent (the page area it opened over,
// its controller), and once that went while a home window runs, as long as
// a call made for it or a callback made by `reply` for it may still
// answer, and the window's session (OpeningKeeper) lasts, whose end
// (a logout, the window going) takes it. As a call's context (Agent::call)
// it is what drops the call's callback once it is deleted: nothing of it
// reaches a window gone.

#include "common/widget/overlay_entry.h"
#include "core/base/network/call_context.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The session of one home window: an opening whose parent goes while it
// runs (the page taken down by the rail or a store switch, a controller of
// the store left) is its child from then on, while a reply made for it may
// still come, so that a late outcome is still told over the window; the last
// such callback gone, the opening goes too. Deleting the session (a logout,
// the window's end) takes them, with every callback they own. One runs at a
// time; the newest is the one in use.
class OpeningKeeper : public QObject {
    Q_OBJECT
public:
    OpeningKeeper();
    ~OpeningKeeper() override;
    // The session running now, or none.
    static OpeningKeeper* current();
};

class Opening : public QObject, public CallContext {
    Q_OBJECT
public:
    // `parent`: what the opening ends with and belongs to (the page area it
    // opens over, its controller). `within`: an opening it ends with (the flow of dialogs it
    // is a step of).
    explicit Opening(QObject* parent, Opening* within = nullptr);

    // The entry the opening shows; it ends when that entry goes. None (a
    // dialog that could not be shown) ends it at once.
    void own(const OverlayEntry& entry);
    const OverlayEntry& entry() const { return _entry; }
    bool isOpen() const;
    // Removes its own entry, if it still shows, and ends.
    void close();
    // The opening it was made within, or none.
    Opening* within() const { return _within; }
    // Whether it is `outer` or was made within it, at any depth.
    bool isWithin(const Opening* outer) const;

    // The callback that runs `live` while `opening` is open and `late`
    // (when given) once it has ended; nothing when there is no opening or
    // it went with its parent.
    template <class... A>
    static std::function<void(A...)> reply(Opening* opening, std::type_identity_t<std::function<void(A...)>> live,
                                           std::type_identity_t<std::function<void(A...)>> late = {}) {
        return [guard = QPointer<Opening>(opening), held = hold(opening), live = std::move(live),
                late = std::move(late)](A... args) {
            if (!guard) return;
            if (guard->isOpen()) {
                if (live) live(args...);
            } else if (late) {
                late(args...);
            }
        };
    }
    template <class... A>
    std::function<void(A...)> reply(std::type_identity_t<std::function<void(A...)>> live,
                                    std::type_identity_t<std::function<void(A...)>> late = {}) {
        return reply<A...>(this, std::move(live), std::move(late));
    }

    // An opening that lasts while `widget` shows (a tab of a panel, which
    // may be hidden and kept; a page area): it ends when the widget is
    // hidden or goes, but not for the window's own minimizing. Ended at once
    // for none or a widget not shown. It belongs to `parent` (the widget
    // itself when none): a late part that must run after the widget went (a
    // tab's save telling its outcome) gives the page area.
    static Opening* whileShown(QWidget* widget, Opening* within = nullptr, QObject* parent = nullptr);

    // A service call made for it (Agent::call) keeps it past its parent
    // while the call may answer, as a callback made by `reply` does.
    std::shared_ptr<void> holdWhileCalled() override { return hold(this); }

    // Whether `opening` is still open; false for none.
    static bool isOpen(const Opening* opening) { return opening && opening->isOpen(); }

signals:
    // Once, when the opening ends, whichever way.
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Counts the callbacks made for `opening` while any copy of one lives.
    static std::shared_ptr<void> hold(Opening* opening);
    void release();
    void end();

    OverlayEntry _entry;
    QPointer<Opening> _within;
    QPointer<QWidget> _shownWidget;
    int _held = 0;
    bool _owns = false;
    bool _ended = false;
};
