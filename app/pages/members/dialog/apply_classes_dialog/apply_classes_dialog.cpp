/*
 * Builds the enrolment form for one member and keeps its widgets in step with _state. The build
 * methods create the rows once and record labels, gaps and layouts in _sized, which applySizes
 * goes through again when the screen scale changes. User input writes to _state, and then redraw,
 * redrawRows, redrawAmount or redrawDates carries the state back to the widgets. The subject rows
 * are the exception to building once: redrawRows makes them anew from _state.enrollItems.
 * onConfirm lets _state check the texts and passes the resulting values to the members controller,
 * whose reply may come after the dialog is gone.
 */
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"

#include "common/widget/opening.h"

#include "common/app_fonts.h"
#include "common/layout_gap.h"
#include "common/page_looks.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/clear_layout.h"
#include "common/widget/custom_toast.h"
#include "common/widget/divider_line.h"
#include "common/widget/input_text_field.h"
#include "common/widget/radio_select.h"
#include "common/widget/tap_area.h"
#include "common/widget/text_editing_controller.h"
#include "common/widget/underline_text.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_style.h"
#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"
#include "common/widget/form_error_line.h"
#include "common/widget/panel_foot_button.h"
#include "pages/members/members_controller.h"
#include "common/widget/members_select_pop.h"
#include "pages/members/dialog/apply_classes_dialog/amount_input_filter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ApplyClassesStyle;

namespace {
Tappable* tappableText(const QString& value, QWidget* parent) {
    auto* tap = new Tappable(parent);
    auto* row = new QHBoxLayout(tap);
    row->setContentsMargins(0, 0, 0, 0);
    auto* link = new UnderlineText({.text = value}, tap);
    // The label lets clicks through to the Tappable around it; otherwise it would be the widget
    // under the mouse and could keep them from onTap.
    link->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(link);
    return tap;
}

model::List<model::members::Staffs> staffsOf(MembersController* members) {
    // Without a controller or a loaded list reply the handler select is simply empty.
    if (!members || !members->membersData.value()) return {};
    return members->membersData.value()->staffs.value_or(model::List<model::members::Staffs>());
}
}

// The later initialisers read _args because args has been moved from by then. Members are
// initialised in the order of their declaration, so _args has to be declared ahead of _state and
// _members.
ApplyClassesDialog::ApplyClassesDialog(Args args, QWidget* parent)
    : MemberSidePanel(PageLooks::kSidePanel.width, parent),
      _args(std::move(args)),
      _state(staffsOf(_args.members), _args.member),
      _members(_args.members) {
    // Built without a stack (alone on a page): open while it exists.
    if (!_args.opening) _args.opening = new Opening(this);
    setObjectName(QStringLiteral("ApplyClassesDialog"));
    // Both filters are made before buildForm, since buildAmount and buildHours put these pointers
    // into their fields.
    _amountFilter = new AmountInputFilter(this);
    // The validator matches the whole text, so the pattern needs no anchors. An empty field passes
    // too, which lets the user clear it before typing a new number.
    _hoursFilter = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The member's name is read without a null check: the dialog can only be opened for an
    // existing member. A member without a name leaves just the prefix in the bar.
    column->addWidget(buildBar(QStringLiteral("报课 ") + _state.member()->name.value_or(QString()), [this] {
        if (_args.onBack) _args.onBack();
    }));
    column->addWidget(new LineHorizontal({}, this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("applyClassesForm"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The form follows the width of the scroll area, so with the horizontal bar off the rows have
    // to fit that width. The stretch given to the scroll area below keeps the bar and the foot
    // button in place while the form scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildForm());
    column->addWidget(scroll, 1);
    column->addWidget(new LineHorizontal({}, this));
    auto* foot = new PanelFootButton(QStringLiteral("确认"), [this] { onConfirm(); }, this);
    _confirm = foot->button();
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(foot);
    // Comes after the whole form is built because it reaches into widgets of nearly every row. It
    // also draws the first subject rows and the first state of the chips, amount and dates.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &ApplyClassesDialog::applySizes);
    // Started last, as its reply redraws the subject rows and needs their layout to exist.
    loadEnrollFilterData();
}

// Runs once at the end of the constructor and again on each scale change, so it sets absolute
// values and adds nothing up. A new widget with a scaled size has to be recorded in _sized, or set
// here, to follow the scale.
void ApplyClassesDialog::applySizes() {
    for (const Text& text : _sized.texts)
        StyleRes::make(text.color, text.size.value, AppFonts::kRegular).applyTo(text.label);
    for (QBoxLayout* row : _sized.labelRows) {
        // The layout's parent is the label box made in formRow. One fixed width for these boxes
        // lines up the controls of the different rows.
        row->parentWidget()->setFixedWidth(kForm.labelWidth.px());
        // The note's label lines up with the input's first line.
        row->setContentsMargins(0, row == _sized.noteLabel ? InputTextField::kPaddingY.px() : 0, 0, 0);
    }
    for (QSpacerItem* gap : _sized.labelGaps) setGap(gap, kForm.labelGap);
    for (QSpacerItem* gap : _sized.chipGaps) setGap(gap, kChip.gap);
    for (QSpacerItem* gap : _sized.dashGaps) setGap(gap, kDateDashGap);
    setGap(_sized.radioGap, kRadioGap);
    setGap(_sized.rowsGap, kForm.labelGap);
    // The first pass handles plain columns, which hold one row and need no spacing. The second
    // handles the columns with an error line under the row, set half a row gap apart.
    for (const bool spaced : {false, true}) {
        for (QVBoxLayout* column : spaced ? _sized.spacedColumns : _sized.columns) {
            column->setContentsMargins(0, kForm.rowGap.px(), 0, kForm.rowGap.px());
            column->setSpacing(spaced ? (kForm.rowGap * 0.5).px() : 0);
            // Drops the cached size hints, so the next layout pass measures the changed margins
            // and gaps.
            column->invalidate();
        }
    }
    // Indented by the label and its gap, so that the message starts under the input and not under
    // the label.
    for (FormErrorLine* line : {_amountError, _dateError})
        line->setContentsMargins((kForm.labelWidth + kForm.labelGap).px(), 0, 0, 0);
    _sized.form->setContentsMargins(kForm.paddingX.px(), 0, kForm.paddingX.px(), 0);
    for (QLabel* label : _chipLabels) {
        label->setFixedHeight(kChip.height.px());
        label->setContentsMargins(kChip.paddingX.px(), 0, kChip.paddingX.px(), 0);
    }
    _sized.rowsLabel->parentWidget()->setFixedWidth(kForm.labelWidth.px());
    _sized.rowsLabel->setContentsMargins(0, kForm.rowGap.px(), 0, 0);
    // The same indent puts the add link under the subject rows, which stand to the right of their
    // own label.
    _sized.add->setContentsMargins((kForm.labelWidth + kForm.labelGap).px(), kForm.rowGap.px(), 0, kForm.rowGap.px());
    _rowsBlock->layout()->invalidate();
    _amount->setFixedWidth(kAmountWidth.px());
    _hours->setFixedWidth(kAmountWidth.px());
    // The subject rows are built at the current sizes.
    redrawRows();
    // The chips' corner radius is written into their style sheets in pixels, so a scale change has
    // to write those again as well.
    redraw();
}

ApplyClassesDialog::~ApplyClassesDialog() = default;

// Makes a label and records it for applySizes. Records are not taken out again, so this is for
// labels that live as long as the form; the subject rows, which are replaced, use tappableText
// instead.
QLabel* ApplyClassesDialog::text(const QString& value, QWidget* parent, QRgb color) {
    QLabel* label = StyleRes::label(value, color, kTextSize.value, AppFonts::kRegular, parent);
    _sized.texts.append({label, color, kTextSize});
    return label;
}

// Gives back a layout that has the label and the gap but no control yet, and that belongs to no
// widget. The caller adds the control and then places the layout, through rowBox or in a column of
// its own.
QHBoxLayout* ApplyClassesDialog::formRow(const QString& label, QWidget* parent, bool required, bool alignTop) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* labelBox = new QWidget(parent);
    auto* labelRow = new QHBoxLayout(labelBox);
    _sized.labelRows.append(labelRow);
    // There is room for one such label: a second row with alignTop would take this place, and the
    // first would lose its top padding in applySizes.
    if (alignTop) _sized.noteLabel = labelRow;
    labelRow->setSpacing(0);
    // The leading stretch pushes the star and the label to the right edge of the box, next to the
    // control.
    labelRow->addStretch(1);
    if (required) labelRow->addWidget(text(QStringLiteral("*"), labelBox, kRequiredColor));
    labelRow->addWidget(text(label, labelBox));
    row->addWidget(labelBox, 0, alignTop ? Qt::AlignTop : Qt::AlignVCenter);
    _sized.labelGaps.append(addGap(row));
    return row;
}

// Margins and spacing are left to applySizes, which tells the two kinds of column apart by the
// list they were put in.
QVBoxLayout* ApplyClassesDialog::rowColumn(QWidget* box, bool spaced) {
    auto* column = new QVBoxLayout(box);
    (spaced ? _sized.spacedColumns : _sized.columns).append(column);
    return column;
}

QWidget* ApplyClassesDialog::rowBox(QLayout* content, QWidget* parent) {
    auto* box = new QWidget(parent);
    rowColumn(box)->addLayout(content);
    return box;
}

QWidget* ApplyClassesDialog::buildForm() {
    // Has no parent at first; the scroll area takes ownership when the constructor hands it over.
    auto* form = new QWidget;
    form->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(form);
    _sized.form = column;
    column->setSpacing(0);
    column->addWidget(buildModes(form));
    column->addWidget(buildTrial(form));
    column->addWidget(buildRows(form));
    column->addWidget(buildAmount(form));
    column->addWidget(buildHours(form));
    column->addWidget(buildDates(form));
    column->addWidget(buildSelects(form));
    column->addWidget(buildNote(form));
    // Takes up the spare height, so that a short form stays at the top instead of spreading its
    // rows.
    column->addStretch(1);
    return form;
}

QWidget* ApplyClassesDialog::buildModes(QWidget* parent) {
    QHBoxLayout* row = formRow(QStringLiteral("课程模式:"), parent);
    for (int mode = 0; mode < ApplyClassesState::kModes.size(); ++mode) {
        auto* chip = new Tappable(parent);
        chip->setObjectName(QStringLiteral("modeChip%1").arg(mode));
        auto* inner = new QHBoxLayout(chip);
        inner->setContentsMargins(0, 0, 0, 0);
        QLabel* label = text(ApplyClassesState::kModes[mode], chip);
        label->setAlignment(Qt::AlignCenter);
        inner->addWidget(label);
        // The chip keeps its own mode number. A full redraw is needed because the mode decides the
        // chip colours and also whether the subject rows and the hours row are shown.
        chip->onTap = [this, mode] {
            _state.courseMode = mode;
            redraw();
        };
        _chips.append(chip);
        _chipLabels.append(label);
        // Gaps stand between chips, so the first chip gets none before it.
        if (mode > 0) _sized.chipGaps.append(addGap(row));
        row->addWidget(chip);
    }
    row->addStretch(1);
    return rowBox(row, parent);
}

QWidget* ApplyClassesDialog::buildTrial(QWidget* parent) {
    QHBoxLayout* row = formRow(QStringLiteral("课程类型:"), parent);
    // The two radio buttons don't know of each other, so a choice is told to both; otherwise the
    // old one would stay marked. The members are read when the callback runs, which is why it can
    // be written before the buttons exist.
    const auto choose = [this](int value) {
        _state.trial = value;
        _trialYes->setGroupValue(value);
        _trialNo->setGroupValue(value);
    };
    _trialYes = new RadioSelect({.value = 1, .label = QStringLiteral("体验课"), .onChanged = choose}, parent);
    _trialNo = new RadioSelect({.value = 0, .label = QStringLiteral("正式课"), .onChanged = choose}, parent);
    row->addWidget(_trialYes);
    _sized.radioGap = addGap(row);
    row->addWidget(_trialNo);
    row->addStretch(1);
    return rowBox(row, parent);
}

QWidget* ApplyClassesDialog::buildRows(QWidget* parent) {
    // Dividers, label, rows and add link share this one widget, so redraw can hide or show them
    // together.
    _rowsBlock = new QWidget(parent);
    _rowsBlock->setObjectName(QStringLiteral("enrollRows"));
    auto* column = new QVBoxLayout(_rowsBlock);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LineHorizontal({}, _rowsBlock));
    auto* block = new QHBoxLayout;
    block->setSpacing(0);
    auto* label = new QWidget(_rowsBlock);
    auto* labelRow = new QHBoxLayout(label);
    _sized.rowsLabel = labelRow;
    labelRow->addStretch(1);
    labelRow->addWidget(text(QStringLiteral("报名科目:"), label));
    // Kept at the top, beside the first subject row, however many rows are added.
    block->addWidget(label, 0, Qt::AlignTop);
    _sized.rowsGap = addGap(block);
    auto* rows = new QWidget(_rowsBlock);
    _rowsLayout = new QVBoxLayout(rows);
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(0);
    block->addWidget(rows, 1);
    column->addLayout(block);
    _addRow = tappableText(QStringLiteral("+ 添加"), _rowsBlock);
    _addRow->setObjectName(QStringLiteral("addRow"));
    _addRow->onTap = [this] {
        _state.addRow();
        laterRedrawRows();
    };
    auto* add = new QHBoxLayout;
    _sized.add = add;
    add->addWidget(_addRow);
    add->addStretch(1);
    column->addLayout(add);
    column->addWidget(new LineHorizontal({}, _rowsBlock));
    return _rowsBlock;
}

// Column 0 is the subject, 1 the grade and 2 the class type. A row or column out of range gives
// null.
MembersSelectPop* ApplyClassesDialog::rowSelect(int row, int column) const {
    return _rowSelects.value(row).value(column);
}

// The dialog is the context object of the queued call, so Qt drops the call if the dialog is
// destroyed before it runs.
void ApplyClassesDialog::laterRedrawRows() {
    // The tap that asks for it may come from a widget of the rows themselves.
    QMetaObject::invokeMethod(this, [this] { redrawRows(); }, Qt::QueuedConnection);
}

void ApplyClassesDialog::redrawRows() {
    clearLayout(_rowsLayout);
    // The pointer lists are emptied together with the layout, so rowSelect can't hand out a select
    // of the previous build.
    _rowSelects.clear();
    _deleteLinks.clear();
    QWidget* host = _rowsLayout->parentWidget();
    for (int i = 0; i < _state.enrollItems.size(); ++i) {
        // This reference is good for the current pass only. The callbacks below therefore capture
        // the row number and look the item up again when they run.
        const ApplyClassesState::EnrollItem& item = _state.enrollItems[i];
        auto* line = new QWidget(host);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, (kForm.rowGap * 0.5).px(), 0, (kForm.rowGap * 0.5).px());
        row->setSpacing(kSelectGap.px());
        // An index of -1, one past the end and an empty entry all show the prompt.
        const auto nameOr = [](const auto& list, int index) {
            return index >= 0 && index < list.size() && list[index] ? list[index]->name : kChoose;
        };
        auto* subject = new MembersSelectPop(
            {.itemText = [this](int k) { return _state.subjects.value(k) ? _state.subjects[k]->name : QString(); },
             .text = nameOr(_state.subjects, item.subjectIndex),
             .itemCount = int(_state.subjects.size()),
             .onSelect =
                 [this, i](int k) {
                     // The grade select took its text and item count when it was built, so the
                     // rows have to be rebuilt after updateGrades. The rebuild is queued because
                     // this callback runs inside a select that it replaces.
                     _state.updateGrades(i, k);
                     laterRedrawRows();
                     return _state.subjects.value(k) ? _state.subjects[k]->name : QString();
                 },
             .selectIndex = item.subjectIndex},
            line);
        auto* grade = new MembersSelectPop(
            {.itemText = [this, i](int k) {
                 // value(i) returns a copy, a default one when the row is gone. Binding the
                 // reference to a member of that copy keeps it alive until the lambda ends.
                 const auto& grades = _state.enrollItems.value(i).grades;
                 return grades.value(k) ? grades[k]->name : QString();
             },
             .text = nameOr(item.grades, item.gradeIndex),
             .itemCount = int(item.grades.size()),
             .onSelect =
                 [this, i](int k) {
                     // A row can be removed while its widgets still wait for the queued redraw.
                     // With rows 0, 1 and 2, removing row 1 leaves two items, and a late pick from
                     // the old last row arrives with i = 2 and stops here.
                     if (i >= _state.enrollItems.size()) return QString();
                     // No other select of the row depends on the grade, so the index is stored and
                     // the name returned without a redraw.
                     _state.enrollItems[i].gradeIndex = k;
                     const auto& grades = _state.enrollItems[i].grades;
                     return grades.value(k) ? grades[k]->name : QString();
                 },
             .selectIndex = item.gradeIndex},
            line);
        auto* type = new MembersSelectPop(
            {.itemText = [this](int k) { return _state.classTypes.value(k) ? _state.classTypes[k]->name : QString(); },
             .text = nameOr(_state.classTypes, item.typeIndex),
             .itemCount = int(_state.classTypes.size()),
             .onSelect =
                 [this, i](int k) {
                     // The same guard as for the grade: the row number may be out of date until
                     // the queued redraw has run.
                     if (i >= _state.enrollItems.size()) return QString();
                     _state.enrollItems[i].typeIndex = k;
                     return _state.classTypes.value(k) ? _state.classTypes[k]->name : QString();
                 },
             .selectIndex = item.typeIndex},
            line);
        Tappable* remove = tappableText(QStringLiteral("删除"), line);
        // The first row always stays: its link keeps its room but is not there.
        QSizePolicy keep = remove->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        remove->setSizePolicy(keep);
        remove->setVisible(i > 0);
        // Removing a row moves the later ones up by one, so the numbers held by their callbacks go
        // stale. The redraw that follows gives them new ones.
        remove->onTap = [this, i] {
            _state.removeRow(i);
            laterRedrawRows();
        };
        row->addWidget(subject, 1);
        row->addWidget(grade, 1);
        row->addWidget(type, 1);
        row->addWidget(remove);
        // The order of the three selects is what rowSelect's column number counts on.
        _rowSelects.append({subject, grade, type});
        _deleteLinks.append(remove);
        _rowsLayout->addWidget(line);
    }
}

QWidget* ApplyClassesDialog::buildAmount(QWidget* parent) {
    auto* box = new QWidget(parent);
    QVBoxLayout* column = rowColumn(box, true);
    QHBoxLayout* row = formRow(QStringLiteral("购课金额:"), box, true);
    // The field starts with a real "0" as its text, not just the hint; redrawAmount paints it in
    // the hint colour so that it looks unfilled.
    _amountText = new TextEditingController(QStringLiteral("0"), this);
    _amount = new InputTextField({.maxLength = kAmountMaxLength,
                                  .hintText = QStringLiteral("0"),
                                  .controller = _amountText,
                                  .onChanged =
                                      [this](const QString&) {
                                          // Typing takes the error away at once; the amount is
                                          // checked again at the next confirm. redrawAmount also
                                          // uses the hours field and the price label, which
                                          // buildHours makes later, so this callback must not fire
                                          // while the form is being built.
                                          _state.amountError = false;
                                          redrawAmount();
                                      },
                                  .keyboardType = KeyboardType::number,
                                  .inputFormatters = {_amountFilter}},
                                 box);
    _amount->setObjectName(QStringLiteral("amountInput"));
    row->addWidget(_amount);
    row->addWidget(text(QStringLiteral(" 元"), box, kHintColor));
    row->addStretch(1);
    column->addLayout(row);
    _amountError = new FormErrorLine(QStringLiteral("请输入金额"), box);
    column->addWidget(_amountError);
    return box;
}

QWidget* ApplyClassesDialog::buildHours(QWidget* parent) {
    QHBoxLayout* row = formRow(QStringLiteral("总计课时:"), parent);
    // Starts with "0" as the amount does. The hours have no error line of their own, so a change
    // just brings the price per hour up to date.
    _hoursText = new TextEditingController(QStringLiteral("0"), this);
    _hours = new InputTextField({.maxLength = kHoursMaxLength,
                                 .hintText = QStringLiteral("0"),
                                 .controller = _hoursText,
                                 .onChanged = [this](const QString&) { redrawAmount(); },
                                 .keyboardType = KeyboardType::number,
                                 .inputFormatters = {_hoursFilter}},
                                parent);
    _hours->setObjectName(QStringLiteral("hoursInput"));
    row->addWidget(_hours);
    row->addWidget(text(QStringLiteral(" 课时"), parent, kHintColor));
    _pricePerHour =
        StyleRes::label(ApplyClassesState::kNoPricePerHour, kHintColor, kSmallSize.value, AppFonts::kRegular, parent);
    // Recorded by hand because text() uses kTextSize, while this label has the small size.
    _sized.texts.append({_pricePerHour, kHintColor, kSmallSize});
    _pricePerHour->setObjectName(QStringLiteral("pricePerHour"));
    _pricePerHour->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _pricePerHour->setMinimumWidth(0);
    // With its width hint ignored and no minimum, a long price takes the room left in the row and
    // can't push the form wider than the panel.
    _pricePerHour->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_pricePerHour, 1);
    // Kept so that redraw can hide the row in the modes that don't count hours.
    _hoursRow = rowBox(row, parent);
    return _hoursRow;
}

QWidget* ApplyClassesDialog::buildDates(QWidget* parent) {
    auto* box = new QWidget(parent);
    QVBoxLayout* column = rowColumn(box, true);
    QHBoxLayout* row = formRow(QStringLiteral("有效期限:"), box, true);
    // Both fields start with just their look. Their dates, limits and pick callbacks come from
    // redrawDates, which applySizes reaches through redraw before the constructor ends.
    _start = new ValidityDateField({.hint = QStringLiteral("开始时间")}, box);
    _start->setObjectName(QStringLiteral("startDate"));
    _end = new ValidityDateField({.hint = QStringLiteral("结束时间"), .alignRight = true}, box);
    _end->setObjectName(QStringLiteral("endDate"));
    row->addWidget(_start);
    _sized.dashGaps.append(addGap(row));
    row->addWidget(text(QStringLiteral("-"), box));
    _sized.dashGaps.append(addGap(row));
    row->addWidget(_end);
    row->addStretch(1);
    column->addLayout(row);
    _dateError = new FormErrorLine(QStringLiteral("请输入有效期限"), box);
    column->addWidget(_dateError);
    return box;
}

QWidget* ApplyClassesDialog::buildSelects(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto& channels = ApplyClassesState::kChannels;
    // Starts without a choice. A pick is stored as a position in kChannels, and the returned name
    // goes back to the select.
    _channel = new MembersSelectPop({.itemText = [](int i) { return ApplyClassesState::kChannels.value(i); },
                                     .text = kChoose,
                                     .itemCount = int(channels.size()),
                                     .onSelect =
                                         [this](int i) {
                                             _state.channelIndex = i;
                                             return ApplyClassesState::kChannels.value(i);
                                         },
                                     .selectIndex = -1},
                                    box);
    _channel->setObjectName(QStringLiteral("channelSelect"));
    QHBoxLayout* channelRow = formRow(QStringLiteral("支付方式:"), box);
    channelRow->addWidget(_channel, 1);
    column->addWidget(rowBox(channelRow, box));

    const auto staffName = [this](int i) {
        const auto staff = _state.staffs.value(i);
        return staff && staff->name ? *staff->name : kMissing;
    };
    // An index without an entry gives null here, and the select then opens with the prompt.
    const auto chosen = _state.staffs.value(_state.staffIndex);
    _staff = new MembersSelectPop({.itemText = staffName,
                                   .text = chosen && chosen->name ? *chosen->name : kChoose,
                                   .itemCount = int(_state.staffs.size()),
                                   .onSelect =
                                       [this](int i) {
                                           _state.staffIndex = i;
                                           // Listed as "--", a staff member without a name shows the prompt once chosen.
                                           const auto staff = _state.staffs.value(i);
                                           return staff && staff->name ? *staff->name : kChoose;
                                       },
                                   .selectIndex = _state.staffIndex},
                                  box);
    _staff->setObjectName(QStringLiteral("staffSelect"));
    QHBoxLayout* staffRow = formRow(QStringLiteral("经办人:"), box);
    staffRow->addWidget(_staff, 1);
    column->addWidget(rowBox(staffRow, box));
    return box;
}

QWidget* ApplyClassesDialog::buildNote(QWidget* parent) {
    // Not required, and aligned to the top because the input has several lines.
    QHBoxLayout* row = formRow(QStringLiteral("备注:"), parent, false, true);
    // No change callback is set: the note affects nothing else on the form and is read at confirm.
    _note = new InputTextField(
        {.maxLength = kNoteMaxLength, .maxLines = kNoteMaxLines, .hintText = QStringLiteral("请输入备注信息")}, parent);
    _note->setObjectName(QStringLiteral("noteInput"));
    row->addWidget(_note, 1);
    return rowBox(row, parent);
}

void ApplyClassesDialog::loadEnrollFilterData() {
    if (!_members) return;
    // The reply can arrive after the dialog was deleted; the guarded pointer is null then, and the
    // handler leaves without touching it.
    QPointer<ApplyClassesDialog> self(this);
    // A failed load leaves the lists empty; the form says so at confirm.
    _members->getEnrollFilter({.onSuccess = Opening::reply<const MembersController::EnrollFilterData&>(
                                   _args.opening, [self](const MembersController::EnrollFilterData& data) {
                                       if (!self) return;
                                       self->_state.applyFilter(data);
                                       // The selects hold the item counts of the lists as they
                                       // were at build time, so new lists show up only after a
                                       // rebuild.
                                       self->redrawRows();
                                   })});
}

// Brings the widgets in line with _state without rebuilding the form. It can be called repeatedly,
// since it sets colours, visibility and texts outright.
void ApplyClassesDialog::redraw() {
    for (int mode = 0; mode < _chipLabels.size(); ++mode) {
        const bool on = mode == _state.courseMode;
        const QColor fg = AppColors::color(on ? kChip.onText : kChip.offText);
        const QColor bg = AppColors::color(on ? kChip.onGround : kChip.offGround);
        _chipLabels[mode]->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:%3px;")
                                             .arg(fg.name(), bg.name())
                                             .arg(kChip.radius.px()));
    }
    _rowsBlock->setVisible(_state.courseMode != ApplyClassesState::kWordMode);
    // The total of hours belongs to mode 0, the first chip; the other modes hide the row, but its
    // text stays.
    _hoursRow->setVisible(_state.courseMode == 0);
    // Rebuilds when the number of rows differs. A change inside a row isn't noticed here, so code
    // that makes one has to call redrawRows itself. After applySizes the counts already match, and
    // the rows aren't built twice.
    if (_rowSelects.size() != _state.enrollItems.size()) redrawRows();
    redrawAmount();
    redrawDates();
}

void ApplyClassesDialog::redrawAmount() {
    const QString amount = _amount->text();
    // Works on a copy of the current arguments, so that the callback, filter and length limit set
    // in buildAmount survive the update.
    InputTextField::Args args = _amount->args();
    args.isError = _state.amountError;
    // An empty field and a plain "0" both count as not filled in and turn grey, while "0.5" gets
    // the main text colour.
    const bool empty = amount.isEmpty() || amount == QStringLiteral("0");
    args.textColor = AppColors::color(empty ? kHintColor : AppColors::kMainText);
    _amount->setArgs(std::move(args));
    _amountError->setVisible(_state.amountError);
    // The price depends on both fields, which is why the amount and the hours both call this
    // method when they change.
    _pricePerHour->setText(ApplyClassesState::pricePerHourText(amount, _hours->text()));
}

void ApplyClassesDialog::redrawDates() {
    // Both calendars get the same marks, so the start can be seen while the end is picked and the
    // other way round.
    QList<QDate> marked;
    if (_state.startDate) marked.append(*_state.startDate);
    if (_state.endDate) marked.append(*_state.endDate);
    const QDate today = QDate::currentDate();
    // setArgs is given a full new set of arguments, hint and callback included. A pick goes to
    // _state first and then redraws both fields, because the start date also shifts the limits of
    // the end field.
    _start->setArgs({.hint = QStringLiteral("开始时间"),
                     .date = _state.startDate,
                     .firstDay = today,
                     .openMonth = today,
                     .markedDays = marked,
                     .error = _state.dateError,
                     .onPick = [this](QDate day) {
                         _state.pickStart(day);
                         redrawDates();
                     }});
    // The first day on offer depends on the chosen start, and the calendar opens in the start's
    // month, or in the current one while no start is chosen.
    _end->setArgs({.hint = QStringLiteral("结束时间"),
                   .date = _state.endDate,
                   .firstDay = _state.endFirstDay(today),
                   .openMonth = _state.startDate.value_or(today),
                   .markedDays = marked,
                   .error = _state.dateError,
                   .onPick = [this](QDate day) {
                       _state.pickEnd(day);
                       redrawDates();
                   }});
    _dateError->setVisible(_state.dateError);
}

void ApplyClassesDialog::onConfirm() {
    const ApplyClassesState::ConfirmOutcome outcome = _state.confirm(_amount->text(), _hours->text(), _note->text());
    // Redrawn before the outcome is looked at, so that error flags set by confirm show even when
    // the method returns early.
    redrawAmount();
    redrawDates();
    if (!outcome.toast.isEmpty()) {
        showCustomToast(this, outcome.toast, {.isError = true});
        return;
    }
    // No values and no toast means that the fields themselves show what is wrong, so nothing more
    // is said. Without a controller there is nowhere to send the values.
    if (!outcome.values || !_members) return;
    QPointer<ApplyClassesDialog> self(this);
    // Taken at the tap: the tab of the mode enrolled.
    const int tab = _state.tabOfMode();
    // The opening and the callbacks are copied into locals, because the reply handlers may run
    // after the dialog and its _args are gone.
    Opening* opening = _args.opening;
    const OnSuccess onSuccess = _args.onSuccess;
    const auto onError = _args.onError;
    // Both replies get two handlers: the first may use the dialog through self, the second works
    // with the copied callbacks alone. Success reaches onSuccess with the tab from either handler.
    // A failure is shown as a toast on the dialog by the first and passed to onError by the
    // second.
    _members->memberEnroll(
        *outcome.values,
        {
            .onSuccess = Opening::reply<>(
                opening,
                [self, tab, onSuccess] {
                    if (self) showCustomToast(self, QStringLiteral("报名成功"));
                    if (onSuccess) onSuccess(tab);
                },
                [tab, onSuccess] {
                    if (onSuccess) onSuccess(tab);
                }),
            .onError = Opening::reply<const QString&>(
                opening,
                [self](const QString& message) {
                    if (self) showCustomToast(self, message, {.isError = true});
                },
                [onError](const QString& message) {
                    if (onError) onError(message);
                }),
        },
        opening);
}
