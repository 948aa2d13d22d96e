#pragma once
// The member search of the home top bar and the hand-over of a picked
// member to the members page, which listens while it is open.

#include "core/state/controller.h"
#include "data/model/members.h"

#include <QList>
#include <functional>
#include <memory>

class LatestCall;

class HomeSearchController : public Controller {
    Q_OBJECT
public:
    using Members = model::members::Members;
    using MemberPtr = model::Ptr<Members>;
    using MemberList = model::List<Members>;
    // A listener is kept by its handle, so the same handle removes it.
    using SelectListener = std::shared_ptr<const std::function<void(const MemberPtr&)>>;

    // The member picked last; outlives the instance. Empty = none.
    static inline MemberPtr pickedMember;

    explicit HomeSearchController(QObject* parent = nullptr);
    void onClose() override;

    // Searches by name or mobile; `onResults` gets the matches (empty on an
    // error). A search superseded while one is in flight never reports: the
    // newest keyword is sent when the earlier one completes.
    void loadData(const QString& keyword, std::function<void(MemberList)> onResults);
    void onSelect(const MemberPtr& member);
    void addSearchSelectListener(SelectListener listener);
    void removeSearchSelectListener(const SelectListener& listener);
    const QList<SelectListener>& selectListeners() const { return _listeners; }

private:
    QList<SelectListener> _listeners;
    LatestCall* _search;
};
