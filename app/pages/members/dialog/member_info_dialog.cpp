/*
 * Builds the member panel from top to bottom and keeps it in step with the screen scale and with a
 * newly fetched member. The build methods create the widgets and store the layouts and gaps in
 * _sized; applySizes() then gives them their measures, so it must run after all of them. Callbacks
 * read _args when tapped, so they pass on the member set last by showMember(). Tab pages are
 * created on demand by pageAt().
 */
#include "pages/members/dialog/member_info_dialog.h"

#include "common/app_fonts.h"
#include "common/layout_gap.h"
#include "common/page_looks.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/divider_line.h"
#include "common/widget/highlight_text.h"
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "pages/members/dialog/information/member_info_pages.h"
#include "pages/members/dialog/member_info_style.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/provider/member_widget_provider.h"
#include "tools/date_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace MemberInfoStyle;
using model::members::Members;

namespace {
QString orMissing(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? *text : kMissing;
}

QString ageText(const std::optional<QString>& birthday) {
    if (!birthday || birthday->isEmpty()) return kMissing;
    // Only DateFormatError is caught; any other exception passes through to the caller.
    try {
        return QString::number(DateUtil::calculateYearDifference(*birthday));
    } catch (const DateFormatError&) {
        // A birthday the service sent in another shape must not take the panel down.
        return kMissing;
    }
}

}

MemberInfoDialog::MemberInfoDialog(Args args, QWidget* parent)
    : MemberSidePanel(kPanelWidth, parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("MemberInfoDialog"));
    // An empty member stands in for a null one, so the code below can dereference _args.member
    // without a check.
    if (!_args.member) _args.member = std::make_shared<Members>();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar(displayName(*_args.member), [this] {
        if (_args.onBack) _args.onBack();
    }));
    column->addWidget(new LineHorizontal({}, this));
    _sized.headTop = addGap(column);
    column->addWidget(buildHead());
    _sized.factsTop = addGap(column);
    column->addWidget(buildFacts());
    _sized.tabBarTop = addGap(column);
    column->addWidget(buildTabs(), 1);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &MemberInfoDialog::applySizes);
}

// Runs at the end of the constructor, on each screen change and from showMember(), so it must be
// repeatable and may only set values, not add widgets.
void MemberInfoDialog::applySizes() {
    setGap(_sized.headTop, kHeadTop);
    setGap(_sized.factsTop, kFactsTop);
    setGap(_sized.tabBarTop, kTabBarTop);
    // A layout does not notice a resized spacer by itself; it has to be invalidated.
    layout()->invalidate();

    _sized.head->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    StyleRes::c_222222_24_b().applyTo(_headName);
    setGap(_sized.actionGap, kActionGap);
    _sized.head->invalidate();
    const auto apply = [this] {
        if (_args.onApply) _args.onApply(_args.member, _currentTab);
    };
    // The button gets its tap action here and not in buildHead(), which gives it only its text.
    // The arguments are replaced as a whole, so the action has to be passed each time.
    _apply->setArgs(
        {.width = kApplyWidth.scaled(), .height = kApplyHeight.scaled(), .onTap = apply, .text = kApplyText});

    const TextStyle fact = StyleRes::make(AppColors::kMainText, kFactSize.value, AppFonts::kRegular);
    _sized.facts->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    _sized.facts->setSpacing(kFactGap.px());
    for (QLabel* label : _facts) fact.applyTo(label);
    // The note is not among _facts; its text is read again from the member, which is how
    // showMember() updates it.
    _note->setArgs({.text = factTexts(*_args.member).constLast(), .textColor = fact.color, .fontSize = fact.fontSize});

    // The pages stop short of the panel's rounded bottom corners.
    _sized.tabs->setContentsMargins(0, 0, 0, PageLooks::kSidePanel.radius.px());
    _sized.tabBar->setContentsMargins(kTabBarMarginX.px(), 0, kTabBarMarginX.px(), 0);
}

QString MemberInfoDialog::displayName(const Members& member) {
    return member.name && !member.name->isEmpty() ? *member.name : kNoName;
}

// The note must stay last: buildFacts() takes it off the end, applySizes() reads the last entry
// and showMember() skips it. The seven texts thus fill six labels and the note.
QStringList MemberInfoDialog::factTexts(const Members& member) {
    return {
        QStringLiteral("年龄：") + ageText(member.birthday),
        QStringLiteral("电话：") + orMissing(member.mobile),
        QStringLiteral("年级：") + orMissing(member.gradeName),
        QStringLiteral("学校：") + orMissing(member.school),
        QStringLiteral("督导：") + orMissing(member.staffName),
        QStringLiteral("来源：") + orMissing(member.source),
        QStringLiteral("备注：") + orMissing(member.note),
    };
}

void MemberInfoDialog::showMember(const Member& member) {
    if (!member) return;
    // Stored first, because applySizes() below and the tap callbacks read the member from here.
    _args.member = member;
    const QString name = displayName(*member);
    if (barTitle()) barTitle()->setText(name);
    _headName->setText(name);
    QBoxLayout* row = _sized.head;
    const TagMargin before{.left = kTagGap.value};
    // The new tag goes in at the old one's index before the old one is deleted, which keeps its
    // place. For the gender tag at index 1, the new one takes 1, the old one moves to 2, and
    // deleting it closes the gap. The reference parameter makes the field point to the new tag.
    const auto replace = [row](QWidget*& tag, QWidget* next) {
        row->insertWidget(row->indexOf(tag), next, 0, Qt::AlignVCenter);
        delete tag;
        tag = next;
    };
    // Only an exact "男" passes true; a missing gender passes false like any other value.
    replace(_genderTag, MemberWidgetProvider::obtainGenderView(member->gender == QStringLiteral("男"), before,
                                                               _headName->parentWidget()));
    replace(_intendTag, MemberWidgetProvider::obtainIntendView(member->intend, before, _headName->parentWidget()));
    const QStringList texts = factTexts(*member);
    // Stops one short of the texts, since the last one is the note and has no label here.
    for (int i = 0; i < _facts.size() && i < texts.size() - 1; ++i) _facts[i]->setText(texts[i]);
    // Draws the note from the member, and the new tags in their sizes.
    applySizes();
}

QWidget* MemberInfoDialog::buildHead() {
    auto* head = new QWidget(this);
    auto* row = new QHBoxLayout(head);
    _sized.head = row;
    row->setSpacing(0);
    _headName = new QLabel(displayName(*_args.member), head);
    // Plain text keeps a name that contains markup from being rendered as rich text.
    _headName->setTextFormat(Qt::PlainText);
    _headName->setObjectName(QStringLiteral("headName"));
    row->addWidget(_headName);
    const TagMargin before{.left = kTagGap.value};
    _genderTag = MemberWidgetProvider::obtainGenderView(_args.member->gender == QStringLiteral("男"), before, head);
    row->addWidget(_genderTag, 0, Qt::AlignVCenter);
    _intendTag = MemberWidgetProvider::obtainIntendView(_args.member->intend, before, head);
    row->addWidget(_intendTag, 0, Qt::AlignVCenter);
    // Pushes the edit link and the apply button to the right end of the row.
    row->addStretch(1);

    auto* editTap = new TapArea(head);
    editTap->setObjectName(QStringLiteral("editLink"));
    editTap->setCursor(Qt::PointingHandCursor);
    auto* editLayout = new QHBoxLayout(editTap);
    editLayout->setContentsMargins(0, 0, 0, 0);
    _edit = new UnderlineText({.text = kEditText}, editTap);
    // Mouse events pass through the text to the tap area, which runs the action.
    _edit->setAttribute(Qt::WA_TransparentForMouseEvents);
    editLayout->addWidget(_edit);
    editTap->onTap = [this] {
        if (_args.onEdit) _args.onEdit(_args.member);
    };
    row->addWidget(editTap, 0, Qt::AlignVCenter);
    _sized.actionGap = addGap(row);
    _apply = new ButtonSubmit({.text = kApplyText}, head);
    _apply->setObjectName(QStringLiteral("applyButton"));
    row->addWidget(_apply, 0, Qt::AlignVCenter);
    return head;
}

QWidget* MemberInfoDialog::buildFacts() {
    auto* facts = new QWidget(this);
    auto* row = new QHBoxLayout(facts);
    _sized.facts = row;
    QStringList texts = factTexts(*_args.member);
    const QString note = texts.takeLast();
    for (const QString& text : texts) {
        auto* label = new QLabel(text, facts);
        label->setTextFormat(Qt::PlainText);
        _facts.append(label);
        row->addWidget(label, 0, Qt::AlignVCenter);
    }
    // The note takes the rest of the line and ends in an ellipsis.
    _note = new HighlightText({.text = note}, facts);
    _note->setObjectName(QStringLiteral("noteText"));
    // The note's own length does not count towards the row's width, so a long note cannot widen
    // the panel.
    _note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_note, 1, Qt::AlignVCenter);
    return facts;
}

QWidget* MemberInfoDialog::buildTabs() {
    auto* tabs = new QWidget(this);
    auto* column = new QVBoxLayout(tabs);
    _sized.tabs = column;
    column->setSpacing(0);
    const int first = _args.tabIndex.value_or(0);
    // An index outside the titles falls back to the first tab: with five titles, both -1 and 5
    // give 0.
    const int initial = first >= 0 && first < kTabTitles.size() ? first : 0;
    _tabBar = new MemberInfoTabBar(kTabTitles, initial, tabs);
    // Only a tap sets _currentTab. A panel opened on tab 3 shows that page, but "报课" passes 0
    // until a title is tapped.
    _tabBar->onTap = [this](int index) {
        _currentTab = index;
        showTab(index);
    };
    auto* barRow = new QVBoxLayout;
    _sized.tabBar = barRow;
    barRow->setSpacing(0);
    barRow->addWidget(_tabBar);
    barRow->addWidget(new LineHorizontal({}, tabs));
    column->addLayout(barRow);
    _pages = new QStackedWidget(tabs);
    // One empty slot per title; pageAt() indexes this list, so it and _pages must exist before the
    // first showTab().
    _made = QList<QWidget*>(kTabTitles.size(), nullptr);
    column->addWidget(_pages, 1);
    showTab(initial);
    return tabs;
}

void MemberInfoDialog::showTab(int index) {
    _tabBar->setShown(index);
    _shownTab = index;
    _pages->setCurrentWidget(pageAt(index));
}

// The index is not checked here, so callers must keep it within the tab titles. A page first shown
// after showMember() is built with the new member, while pages already made are returned
// unchanged.
QWidget* MemberInfoDialog::pageAt(int index) {
    if (!_made[index]) {
        _made[index] = MemberInfoPages::build(index, _args, _pages);
        // The page has to be in the stack before showTab() can make it the current one.
        _pages->addWidget(_made[index]);
    }
    return _made[index];
}

int MemberInfoDialog::shownTab() const { return _shownTab; }
QWidget* MemberInfoDialog::shownPage() const { return _pages->currentWidget(); }
