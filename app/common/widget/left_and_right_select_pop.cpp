/*
 * Shows a field whose menu holds two lists side by side, with a divider between them. buildMenu
 * makes both columns with one helper, and their rows ask _args for text and chosen row whenever
 * they need them. A click goes through pick to that column's callback and then hides the menu.
 */
#include "common/widget/left_and_right_select_pop.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/divider_line.h"
#include "common/widget/members_select_menu_list.h"

#include <QHBoxLayout>

namespace {
// buildMenu gives the lists these names and list() finds them by the same ones.
const char* const kLeftListName = "LeftList";
const char* const kRightListName = "RightList";
}  // namespace

LeftAndRightSelectPop::LeftAndRightSelectPop(Args args, QWidget* parent)
    : PopField(parent), _args(std::move(args)), _menuWidth(_args.fieldWidth) {
    setObjectName(QStringLiteral("LeftAndRightSelectPop"));
    setFieldWidth(_args.fieldWidth);
}

// Lists already built read their texts and chosen rows from _args, so a repaint is enough to show
// new ones. Their row counts were copied in buildMenu and change only when the menu is built
// again. The menu keeps the width taken in the constructor.
void LeftAndRightSelectPop::setArgs(Args args) {
    _args = std::move(args);
    setFieldWidth(_args.fieldWidth);
    for (MembersSelectMenuList* shown : {leftList(), rightList()})
        if (shown) shown->viewport()->update();
}

QString LeftAndRightSelectPop::shownText() const { return _args.fieldText ? _args.fieldText() : QString(); }

QSize LeftAndRightSelectPop::menuBoxSize() const { return QSize(qRound(_menuWidth), kMenuHeight.px()); }

MembersSelectMenuList* LeftAndRightSelectPop::list(const char* name) const {
    QWidget* content = menu()->content();
    return content ? content->findChild<MembersSelectMenuList*>(QLatin1String(name)) : nullptr;
}

MembersSelectMenuList* LeftAndRightSelectPop::leftList() const { return list(kLeftListName); }
MembersSelectMenuList* LeftAndRightSelectPop::rightList() const { return list(kRightListName); }

QWidget* LeftAndRightSelectPop::divider() const {
    QWidget* content = menu()->content();
    return content ? content->findChild<LineVertical*>() : nullptr;
}

QWidget* LeftAndRightSelectPop::buildMenu() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Pointers to members name the functions without copying them, so a row sees what setArgs put
    // there last. An unset function gives an empty text or no chosen row.
    const auto column = [this](const char* name, int count, std::function<QString(int)> Args::*text,
                               std::function<std::optional<int>()> Args::*chosen,
                               std::function<void(int)> Args::*onSelect) {
        auto* list = new MembersSelectMenuList({
            .itemCount = count,
            .itemText = [this, text](int i) { return _args.*text ? (_args.*text)(i) : QString(); },
            .fontSize = kFontSize.scaled(),
            .rowLeft = kRowLeft.scaled(),
            .onPick = [this, onSelect](int i) { pick(_args.*onSelect, i); },
            .rowColor = kRowColor,
            .bottomPadding = false,
            .chosenRow = [this, chosen]() { return _args.*chosen ? (_args.*chosen)() : std::nullopt; },
        });
        list->setObjectName(QLatin1String(name));
        return list;
    };
    row->addWidget(column(kLeftListName, _args.leftCount, &Args::leftItemText, &Args::leftIndex, &Args::onLeftSelect),
                   1);
    row->addWidget(new LineVertical({.color = AppColors::color(kDividerColor)}));
    row->addWidget(
        column(kRightListName, _args.rightCount, &Args::rightItemText, &Args::rightIndex, &Args::onRightSelect), 1);
    return content;
}

// The callback may delete this field, hence the guard before the menu is touched. It may also call
// setArgs, which replaces the function that onSelect refers to, so a copy is run. Picking the row
// already chosen calls back and hides the menu too.
void LeftAndRightSelectPop::pick(const std::function<void(int)>& onSelect, int row) {
    QPointer<LeftAndRightSelectPop> self(this);
    const auto callback = onSelect;
    if (callback) callback(row);
    if (self) menu()->hide();
}

// A copy is run here as well, since the callback may replace _args or delete the field.
void LeftAndRightSelectPop::menuClosed() {
    const auto onClose = _args.onClose;
    if (onClose) onClose();
}
