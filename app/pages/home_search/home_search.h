#pragma once
// The member search box of the home top bar: typing searches members by
// name or mobile number, the matches hang in a menu under the box, and a
// pick hands the member to HomeSearchController (and so to the members
// page) and then to the home page's callback. The results go with their
// controller, which a store switch removes.

#include "core/state/bound_controller.h"
#include "data/model/members.h"
#include "pages/home_search/home_search_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class MembersTextFiledSearchPop;

class HomeSearch : public QWidget {
    Q_OBJECT
public:
    using Members = model::members::Members;
    using MemberPtr = model::Ptr<Members>;
    using MemberList = model::List<Members>;

    static constexpr double kWidthShare = 0.13;   // of the window's width
    static inline const QString kHintText = QStringLiteral("搜索会员");
    static inline const QString kNameMobileGap = QStringLiteral("    ");

    // `controller` is put by the box's builder and goes with the box.
    HomeSearch(BoundController<HomeSearchController> controller, std::function<void(const MemberPtr&)> onSelect,
               QWidget* parent = nullptr);

    // The members of the last completed search.
    const MemberList& searchResults() const { return _searchResults; }
    MembersTextFiledSearchPop* field() const { return _field; }
    // A result row: the name, four blanks, the mobile number.
    static QString itemText(const Members& member);

private:
    void applySizes();
    void search(const QString& text, std::function<void(std::optional<int>)> done);
    void select(int row);
    HomeSearchController* controller();
    void followController();
    void forgetResults();

    BoundController<HomeSearchController> _controller;
    std::function<void(const MemberPtr&)> _onSelect;
    MemberList _searchResults;
    MembersTextFiledSearchPop* _field = nullptr;
};
