/*
 * Builds the panel once in the constructor and then keeps it in step with two observables of its
 * controller. A change of the class list rebuilds the class lines, while a change of the chosen
 * position only swaps the mark pictures. A tap on a line just writes the position, and the
 * subscription does the drawing. `_lines` and `_marks` are refilled together, in list order, so an
 * index means the same class in both. The foot button and the create link hand over to the
 * controller or the opener's callbacks.
 */
#include "pages/members/dialog/dt_join_class/dt_join_class_dialog.h"

#include "common/app_fonts.h"
#include "common/layout_gap.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/asset_image.h"
#include "common/page_looks.h"
#include "common/widget/button_submit.h"
#include "common/widget/divider_line.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/dt_join_class/dt_join_class_style.h"
#include "common/widget/elided_label.h"
#include "common/widget/panel_foot_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace DtJoinClassStyle;

namespace {
// A text or number field of a class as shown; `missing` when it is absent.
QString fieldText(const Json& entry, const char* key, const QString& missing) {
    // The integer test has to come before the general one, since is_number() is true for integers
    // too. As a double, 1234567 would read "1.23457e+06". A null, a boolean, a list or a map falls
    // through to `missing`.
    if (!entry.is_object() || !entry.contains(key)) return missing;
    const Json& value = entry.at(key);
    if (value.is_string()) return toQString(value);
    if (value.is_number_integer()) return QString::number(value.get<qint64>());
    if (value.is_number()) return QString::number(value.get<double>());
    return missing;
}

}

// The controller is moved out of `_args`, which works because `_args` is declared, and so
// initialised, before `_controller`. From here on use `_controller`, not `_args.controller`.
DtJoinClassDialog::DtJoinClassDialog(Args args, QWidget* parent)
    : MemberSidePanel(PageLooks::kSidePanel.width, parent), _args(std::move(args)),
      _controller(std::move(_args.controller)) {
    setObjectName(QStringLiteral("DtJoinClassDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar(kTitle, [this] {
        if (_args.onBack) _args.onBack();
    }));
    column->addWidget(new LineHorizontal({.color = QColor::fromRgba(kLineColor)}, this));
    _list = new QWidget(this);
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(0);
    column->addWidget(_list);
    _createGap = addGap(column);
    column->addWidget(buildCreateLine());
    _foot = new PanelFootButton(kConfirm, [this] { confirm(); }, this);
    _confirm = _foot->button();
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(_foot);
    column->addStretch(1);

    _controller->classList.subscribe(this, [this] { redrawList(); });
    _controller->selectedIndex.subscribe(this, [this] { redrawMarks(); });
    // This makes the first drawing of the class lines, so it has to follow the creation of the
    // list, the foot button and the create line's labels, all of which it touches.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &DtJoinClassDialog::applySizes);
}

void DtJoinClassDialog::applySizes() {
    setGap(_createGap, kCreateGap);
    // A layout caches its size hints, so it must be told that the gap changed.
    layout()->invalidate();
    StyleRes::make(kText, kTextSize.value, AppFonts::kRegular).applyTo(_question);
    StyleRes::make(kLink, kTextSize.value, AppFonts::kRegular).applyTo(_createText);
    // The class lines are built at the current sizes.
    redrawList();
}

QWidget* DtJoinClassDialog::buildCreateLine() {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // This stretch and the one at the end share the spare width and so centre the question and its
    // link.
    row->addStretch(1);
    _question = StyleRes::label(kNoWantedClass, kText, kTextSize.value, AppFonts::kRegular, line);
    row->addWidget(_question);
    _create = new TapArea(line);
    _create->setObjectName(QStringLiteral("createLink"));
    _create->setCursor(Qt::PointingHandCursor);
    auto* inner = new QHBoxLayout(_create);
    inner->setContentsMargins(0, 0, 0, 0);
    _createText = StyleRes::label(kToCreate, kLink, kTextSize.value, AppFonts::kRegular, _create);
    inner->addWidget(_createText);
    _create->onTap = [this] {
        if (_controller) _controller->toCreateClass(_args.toCreateClass);
    };
    row->addWidget(_create);
    row->addStretch(1);
    return line;
}

// Must be called in list order, once per class, because it appends the mark to `_marks`. The px()
// sizes are fixed here, so a new screen scale needs new lines. The mark starts unselected and
// redrawMarks() puts it right.
Tappable* DtJoinClassDialog::buildClassLine(const Json& entry, int position) {
    auto* line = new TapArea(_list);
    line->setObjectName(QStringLiteral("classLine"));
    line->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(kClassLine.paddingX.px(), kClassLine.paddingY.px(), kClassLine.paddingX.px(),
                            kClassLine.paddingY.px());
    row->setSpacing(kClassLine.markGap.px());
    auto* mark = new AssetImage(kUnselected, kClassLine.markSide.value, 0, line);
    mark->setObjectName(QStringLiteral("choiceMark"));
    _marks.append(mark);
    row->addWidget(mark, 0, Qt::AlignVCenter);

    auto* text = new QVBoxLayout;
    text->setSpacing(kClassLine.lineGap.px());
    auto* first = new QHBoxLayout;
    first->setSpacing(kClassLine.fieldGap.px());
    first->addWidget(
        StyleRes::label(fieldText(entry, "className", {}), kText, kTextSize.value, AppFonts::kMedium, line));
    auto* type = new ElidedLabel(fieldText(entry, "type", {}), line);
    StyleRes::make(kText, kTextSize.value, AppFonts::kRegular).applyTo(type);
    // The type is the one field that stretches: it takes the width the name and the count leave,
    // and is elided when that is too little.
    first->addWidget(type, 1);
    first->addWidget(
        StyleRes::label(kStudents + fieldText(entry, "num", kMissing), kText, kTextSize.value, AppFonts::kRegular, line));
    text->addLayout(first);
    auto* second = new QHBoxLayout;
    second->setSpacing(kClassLine.fieldGap.px());
    second->addWidget(StyleRes::label(kTeacher + fieldText(entry, "teacher", kMissing), kFaded, kFadedSize.value,
                                      AppFonts::kRegular, line));
    second->addStretch(1);
    second->addWidget(
        StyleRes::label(kCreatedOn + fieldText(entry, "classTime", kMissing), kFaded, kFadedSize.value,
                        AppFonts::kRegular, line));
    text->addLayout(second);
    row->addLayout(text, 1);

    // The position is captured by value. It stays right because a change of the list replaces the
    // lines.
    line->onTap = [this, position] {
        if (_controller) _controller->selectedIndex = position;
    };
    return line;
}

void DtJoinClassDialog::redrawList() {
    if (!_controller) return;
    // The old lines may be in the middle of their own tap.
    for (QWidget* old : _list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden widgets take no room in a layout, so the old lines make way at once, while their
        // deletion waits for the event loop.
        old->hide();
        old->deleteLater();
    }
    // Both lists are emptied before the old widgets are deleted, so neither keeps a dangling
    // pointer.
    _lines.clear();
    _marks.clear();
    const QList<Json>& classes = _controller->classList.items();
    for (int i = 0; i < classes.size(); ++i) {
        // Dividers stand only between lines: three classes get two. The indent is 20 + 18 + 12 =
        // 50 design pixels.
        if (i > 0) {
            // The divider starts under the text, past the mark.
            const int indent = (kClassLine.paddingX + kClassLine.markSide + kClassLine.markGap).px();
            _listLayout->addWidget(
                new LineHorizontal({.color = QColor::fromRgba(kLineColor), .margin = QMargins(indent, 0, 0, 0)}, _list));
        }
        Tappable* line = buildClassLine(classes[i], i);
        _lines.append(line);
        _listLayout->addWidget(line);
    }
    // The new marks are all unselected, so the current choice has to be drawn again.
    redrawMarks();
    // The text follows the same test as confirm(): with an empty list the button creates a class
    // instead of joining one.
    _foot->setText(classes.isEmpty() ? kCreateClass : kConfirm);
}

// A position outside the list matches no mark, so every line then shows as unselected.
void DtJoinClassDialog::redrawMarks() {
    if (!_controller) return;
    for (int i = 0; i < _marks.size(); ++i)
        _marks[i]->setAsset(i == _controller->selectedIndex() ? kSelected : kUnselected);
}

// The list is looked at when the button is tapped. With classes on offer, success is reported with
// an empty message, and the chosen position is not passed on.
void DtJoinClassDialog::confirm() {
    if (!_controller) return;
    if (_controller->classList.isEmpty()) {
        _controller->toCreateClass(_args.toCreateClass);
        return;
    }
    // The service has no join call yet: the choice stays here.
    if (_args.onResult) _args.onResult(true, QString());
}
