#pragma once
// The side panel that shows one member: a bar with the back arrow and the
// name, the head with name, gender and intent tags and the two actions
// "修改信息" and "报课", one line of member facts, and five tabs. The panel
// never calls the service; every action goes to the opener's callbacks.
// A tab's page is made when the tab first shows and kept until the panel
// closes; the pages take the opener's tab callbacks below.

#include "data/model/applied_classes_model.h"
#include "data/model/applied_classes_word_model.h"
#include "data/model/members.h"
#include "data/model/pay_records_model.h"
#include "common/widget/member_side_panel.h"

#include <QStringList>
#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QSpacerItem;
class QStackedWidget;
class ButtonSubmit;
class HighlightText;
class MemberInfoTabBar;
class UnderlineText;

class MemberInfoDialog : public MemberSidePanel {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;

    static inline const QStringList kTabTitles{QStringLiteral("跟进动态"), QStringLiteral("Brellin书房"),
                                               QStringLiteral("Brellin单词"), QStringLiteral("Brellin双师"),
                                               QStringLiteral("缴费记录")};

    struct Args {
        std::function<void()> onBack;                        // the stack's close action
        Member member;
        std::function<void(const Member&)> onEdit;           // "修改信息"
        std::function<void(const Member&, int)> onApply;     // "报课", with the last tapped tab
        std::optional<int> tabIndex;                         // shown first; none = 0
        // The schedule link of an applied class, for the courses tab.
        std::function<void(const model::Ptr<model::applied_classes_model::AppliedClassesModel>&, const Member&)>
            onScheduleClasses;
        // For the word-learning tab: its schedule and add-plan links, and
        // the edit icon of a plan package.
        std::function<void(const model::Ptr<model::applied_classes_word_model::MemberEnrollWordData>&,
                           const Member&)>
            onScheduleWord;
        std::function<void(const model::Ptr<model::applied_classes_word_model::Packages>&, const Member&)>
            onEditScheduleWord;
        // The word-learning tab's "生成练习", after it asked for the form's options.
        std::function<void(const Member&)> onGenerateTrain;
        // The payments tab's "退费", with the record and the member.
        std::function<void(const model::Ptr<model::pay_records_model::PayRecordsModel>&, const Member&)> onRefund;
        // The double-teacher tab's "加入班级" (only the arrange-course page
        // gives one); absent, the link does nothing.
        std::function<void(const Member&)> toDTJoinClasses;
        // The page area the panel shows over: where the tabs' own toasts go.
        QWidget* pageArea = nullptr;
    };
    explicit MemberInfoDialog(Args args, QWidget* parent = nullptr);

    // The facts line: age, phone, grade, school, supervisor, source, note.
    static QStringList factTexts(const model::members::Members& member);
    // The member's name, or "会员信息" without one.
    static QString displayName(const model::members::Members& member);

    const Member& member() const { return _args.member; }
    // The member as fetched again: the title, the head and the facts show
    // it in place; the tabs stay as they are.
    void showMember(const Member& member);
    const Args& args() const { return _args; }
    // The opener's word-plan actions, for the word-learning tab.
    const auto& onScheduleWord() const { return _args.onScheduleWord; }
    const auto& onEditScheduleWord() const { return _args.onEditScheduleWord; }
    // The tab the user tapped last; 0 until a title is tapped.
    int currentTab() const { return _currentTab; }
    // The tab whose page shows now.
    int shownTab() const;
    QWidget* shownPage() const;
    // The page of a tab once it has shown, or none.
    QWidget* madePage(int index) const { return _made.value(index); }

    QLabel* headName() const { return _headName; }
    QWidget* genderTag() const { return _genderTag; }
    QWidget* intendTag() const { return _intendTag; }
    UnderlineText* editLink() const { return _edit; }
    ButtonSubmit* applyButton() const { return _apply; }
    QList<QLabel*> factLabels() const { return _facts; }
    HighlightText* noteText() const { return _note; }
    MemberInfoTabBar* tabBar() const { return _tabBar; }

private:
    QWidget* buildHead();
    QWidget* buildFacts();
    QWidget* buildTabs();
    void showTab(int index);
    QWidget* pageAt(int index);
    void applySizes();

    Args _args;
    int _currentTab = 0;
    QLabel* _headName = nullptr;
    QWidget* _genderTag = nullptr;
    QWidget* _intendTag = nullptr;
    UnderlineText* _edit = nullptr;
    ButtonSubmit* _apply = nullptr;
    QList<QLabel*> _facts;
    HighlightText* _note = nullptr;
    MemberInfoTabBar* _tabBar = nullptr;
    QStackedWidget* _pages = nullptr;
    QList<QWidget*> _made;  // per tab; null until it first showed
    int _shownTab = 0;
    // The parts applySizes() sets besides the widgets above.
    struct {
        QSpacerItem *headTop, *factsTop, *tabBarTop, *actionGap;
        QBoxLayout *head, *facts, *tabs, *tabBar;
    } _sized{};
};
