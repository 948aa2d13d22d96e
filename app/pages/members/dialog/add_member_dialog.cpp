/*
 * Builds the member form and keeps its widgets in step with _state. The constructor creates the
 * inputs and selects, lays them out in rows and records in _sized the parts whose sizes depend on
 * the screen scale. Picks in selects and radios write an index into _state and then call redraw(),
 * which pushes the state back into the widgets. Typed text stays in the inputs until save() reads
 * it, lets _state check it and either shows the errors or calls onConfirm and then onBack.
 */
#include "pages/members/dialog/add_member_dialog.h"

#include "common/app_fonts.h"
#include "common/layout_gap.h"
#include "common/page_looks.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/custom_toast.h"
#include "common/widget/divider_line.h"
#include "common/widget/input_text_field.h"
#include "common/widget/radio_select.h"
#include "common/widget/text_editing_controller.h"
#include "pages/members/dialog/add_member_style.h"
#include "common/widget/form_error_line.h"
#include "common/widget/panel_foot_button.h"
#include "tools/string_ext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace AddMemberStyle;

namespace {

// Text of one row in a choice list; an empty entry is passed on as no name, so textOrDash decides
// what is shown.
template <class Entry>
QString entryName(const model::List<Entry>& list, int row) {
    const auto& entry = list.value(row);
    return StringExt::textOrDash(entry ? entry->name : std::nullopt);
}

QHBoxLayout* bareRow(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

// _state is built from _args, not from the moved-from parameter, which works because _args is
// declared before it.
AddMemberDialog::AddMemberDialog(Args args, QWidget* parent)
    : MemberSidePanel(PageLooks::kSidePanel.width, parent), _args(std::move(args)), _state(_args.lists, _args.member),
      _digitsOnly(std::make_unique<QRegularExpressionValidator>(QRegularExpression(QStringLiteral("[0-9]*")))) {
    setObjectName(QStringLiteral("AddMemberDialog"));

    _name = textInput(_state.name, QStringLiteral("请输入姓名"), kNameMaxLength, 1);
    _school = textInput(_state.school, QStringLiteral("请输入学校名称"), kSchoolMaxLength, 1);
    _phone = textInput(_state.phone, QStringLiteral("请输入学生或父母电话"), kPhoneMaxLength, 1);
    // textInput() sets only what all inputs share, so the phone's keyboard and digit filter are
    // added by reading its arguments back, changing two and setting them again.
    InputTextField::Args phoneArgs = _phone->args();
    phoneArgs.keyboardType = KeyboardType::number;
    phoneArgs.inputFormatters = {_digitsOnly.get()};
    _phone->setArgs(phoneArgs);
    _note = textInput(_state.note, QStringLiteral("请输入备注信息"), kNoteMaxLength, kNoteLines);
    _nameError = new FormErrorLine(kNameError);
    _mobileError = new FormErrorLine(kMobileError);
    _year = new MembersSelectPop(selectArgs(Choice::year));
    _month = new MembersSelectPop(selectArgs(Choice::month));
    _day = new MembersSelectPop(selectArgs(Choice::day));
    _grade = new MembersSelectPop(selectArgs(Choice::grade));
    _staff = new MembersSelectPop(selectArgs(Choice::staff));
    _source = new MembersSelectPop(selectArgs(Choice::source));
    _year->setObjectName(QStringLiteral("yearSelect"));
    _month->setObjectName(QStringLiteral("monthSelect"));
    _day->setObjectName(QStringLiteral("daySelect"));
    _grade->setObjectName(QStringLiteral("gradeSelect"));
    _staff->setObjectName(QStringLiteral("staffSelect"));
    _source->setObjectName(QStringLiteral("sourceSelect"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar(title(), [this] {
        // Copied to a local first: the callback may destroy the panel and _args with it, and the
        // function being run must outlive that.
        const auto onBack = _args.onBack;
        if (onBack) onBack();
    }));
    column->addWidget(new LineHorizontal());
    _sized.formTop = addGap(column);
    // Adds a row and the gap below it, and records the gap so that applySizes() can resize it. The
    // note row goes in without this helper, as only the stretch follows it.
    const auto addRow = [this, column](QWidget* row) {
        column->addWidget(row);
        _sized.rowGaps.append(addGap(column));
    };
    addRow(withErrorLine(obtainItem(QStringLiteral("姓名"), _name, true), _nameError));
    addRow(obtainItem(QStringLiteral("性别"), genderSelectList(), false));
    addRow(obtainItem(QStringLiteral("生日"), birthdayList(), false));
    addRow(obtainItem(QStringLiteral("学校"), _school, false));
    addRow(obtainItem(QStringLiteral("年级"), _grade, true));
    addRow(obtainItem(QStringLiteral("意向"), intendsSelectList(), false));
    addRow(withErrorLine(obtainItem(QStringLiteral("电话"), _phone, true), _mobileError));
    addRow(obtainItem(QStringLiteral("督导"), _staff, true));
    addRow(obtainItem(QStringLiteral("来源"), _source, true));
    column->addWidget(obtainItem(QStringLiteral("备注"), _note, false, true));
    // Takes up the spare height, which keeps the line and the save button at the bottom of the
    // panel.
    column->addStretch(1);
    column->addWidget(new LineHorizontal());
    auto* foot = new PanelFootButton(QStringLiteral("保存"), [this] { save(); }, this);
    _save = foot->button();
    _save->setObjectName(QStringLiteral("saveButton"));
    column->addWidget(foot);
    // Must follow the building of all rows: it uses _sized.birthday and the selects without a null
    // check. Later scale changes run it again through the signal below.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &AddMemberDialog::applySizes);
}

// Sets each size that follows the screen scale. It assigns absolute values and adds nothing up, so
// it can run any number of times.
void AddMemberDialog::applySizes() {
    setGap(_sized.formTop, kFormTop);
    for (QSpacerItem* gap : _sized.rowGaps) setGap(gap, kRowGap);
    // A spacer item does not tell its layout about a new size, so the layout has to be told to
    // measure again.
    layout()->invalidate();
    const double rowWidth = (PageLooks::kSidePanel.width - kRowPaddingRight).scaled();
    for (QBoxLayout* row : _sized.rows) row->setContentsMargins(0, 0, kRowPaddingRight.px(), 0);
    for (QLabel* caption : _sized.captions) {
        // The caption gets its share of the row without the right padding, and the control
        // stretches over the rest. With shares of 1 and 3, say, a 400 px row would give a 100 px
        // caption.
        caption->setFixedWidth(qRound(rowWidth * kLabelShare / (kLabelShare + kControlShare)));
        StyleRes::make(kLabelColor, kLabelSize.value, AppFonts::kRegular).applyTo(caption);
        // A caption at the top of its row lines up with the input's first line.
        if (caption->alignment() & Qt::AlignTop) caption->setContentsMargins(0, InputTextField::kPaddingY.px(), 0, 0);
    }
    for (QBoxLayout* column : _sized.errorColumns) column->setSpacing(kFormErrorLine.top.px());
    for (QBoxLayout* row : _sized.radioRows) row->setSpacing(kRadioGap.px());
    _sized.birthday->setSpacing(kSelectGap.px());
    // The birthday selects take their widths from here.
    redraw();
}

// Defined here because the header only forward declares QValidator, and unique_ptr needs the
// complete type to delete it.
AddMemberDialog::~AddMemberDialog() = default;

QString AddMemberDialog::title() const { return _state.isEdit() ? kEditTitle : kAddTitle; }

// Builds a row of caption and control and records both for applySizes(). `required` only adds the
// star before the caption and starts no check; what must be filled in is decided by _state.save().
// With `alignTop` both parts sit at the top, for a control of several lines.
QWidget* AddMemberDialog::obtainItem(const QString& label, QWidget* control, bool required, bool alignTop) {
    auto* row = new QWidget(this);
    auto* layout = bareRow(row);
    auto* caption = new QLabel(row);
    const QString star = required ? QStringLiteral("<span style=\"color:%1\">*</span>")
                                        .arg(AppColors::color(kRequiredColor).name())
                                  : QString();
    // Only the star may be markup, so the label is escaped before the two are joined.
    caption->setText(star + label.toHtmlEscaped() + QStringLiteral("："));
    caption->setTextFormat(Qt::RichText);  // outside-input: the label escaped above
    caption->setAlignment(Qt::AlignRight | (alignTop ? Qt::AlignTop : Qt::AlignVCenter));
    _sized.rows.append(layout);
    _sized.captions.append(caption);
    layout->addWidget(caption, 0, alignTop ? Qt::AlignTop : Qt::Alignment());
    layout->addWidget(control, 1, alignTop ? Qt::AlignTop : Qt::Alignment());
    return row;
}

// Puts an error line under a row. The line starts hidden, and redraw() shows or hides it by the
// state's flag.
QWidget* AddMemberDialog::withErrorLine(QWidget* row, FormErrorLine* line) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    _sized.errorColumns.append(column);
    column->addWidget(row);
    column->addWidget(line);
    line->hide();
    return box;
}

// The controller belongs to the dialog, while the input has no parent until obtainItem() puts it
// into a row's layout.
InputTextField* AddMemberDialog::textInput(const QString& text, const QString& hint, int maxLength, int maxLines) {
    auto* controller = new TextEditingController(text, this);
    return new InputTextField({.maxLength = maxLength, .maxLines = maxLines, .hintText = hint, .controller = controller});
}

// Builds one radio per label, its value being the label's position. `index` is a pointer to member
// that names the state field the group writes, so one function serves gender and intention.
// Tapping the second radio stores 1 there, and redraw() then gives 1 to each radio of that group,
// which unmarks the one chosen before.
QWidget* AddMemberDialog::radioRow(const QStringList& labels, QList<RadioSelect*>& radios,
                                   int AddMemberDialogState::*index) {
    auto* row = new QWidget(this);
    auto* layout = bareRow(row);
    _sized.radioRows.append(layout);
    for (int value = 0; value < labels.size(); ++value) {
        auto* radio = new RadioSelect({.value = value,
                                       .label = labels[value],
                                       .groupValue = _state.*index,
                                       .onChanged = [this, index](int chosen) {
                                           _state.*index = chosen;
                                           redraw();
                                       }});
        radios.append(radio);
        layout->addWidget(radio);
    }
    layout->addStretch(1);
    return row;
}

QWidget* AddMemberDialog::genderSelectList() {
    return radioRow(AddMemberDialogState::kGenders, _genders, &AddMemberDialogState::genderIndex);
}

QWidget* AddMemberDialog::intendsSelectList() {
    return radioRow(AddMemberDialogState::kIntends, _intends, &AddMemberDialogState::intendIndex);
}

// Only places the three selects, so the constructor has to create them before it calls this.
QWidget* AddMemberDialog::birthdayList() {
    auto* row = new QWidget(this);
    auto* layout = bareRow(row);
    _sized.birthday = layout;
    layout->addWidget(_year);
    layout->addWidget(_month);
    layout->addWidget(_day);
    layout->addStretch(1);
    return row;
}

// Describes one select from the current state. The row texts are read from _state when asked for,
// but the shown text, row count, selected row and width are values taken now, so they go stale
// when the state changes; redraw() therefore builds the arguments anew. `index` points into
// _state, which lives as long as the dialog.
MembersSelectPop::Args AddMemberDialog::selectArgs(Choice choice) {
    AddMemberDialogState& s = _state;
    int* index = nullptr;
    qsizetype count = 0;
    std::function<QString(int)> row;
    std::function<QString()> shown;
    // Stays empty for grade, staff and source; only the birthday selects get a width limit.
    std::optional<double> maxWidth;
    switch (choice) {
    case Choice::year:
        index = &s.yearIndex;
        count = s.yearList.size();
        row = [this](int i) { return _state.yearText(i); };
        shown = [this] { return _state.getYearText(); };
        maxWidth = kYearWidth.scaled();
        break;
    case Choice::month:
        index = &s.monthIndex;
        count = s.monthList.size();
        row = [this](int i) { return _state.monthText(i); };
        shown = [this] { return _state.getMonthText(); };
        maxWidth = kMonthDayWidth.scaled();
        break;
    case Choice::day:
        index = &s.dayIndex;
        count = s.dayList.size();
        row = [this](int i) { return _state.dayText(i); };
        shown = [this] { return _state.getDayText(); };
        maxWidth = kMonthDayWidth.scaled();
        break;
    case Choice::grade:
        index = &s.gradeIndex;
        count = s.gradeList.size();
        row = [this](int i) { return entryName(_state.gradeList, i); };
        shown = [this] { return _state.gradeText(); };
        break;
    case Choice::staff:
        index = &s.staffIndex;
        count = s.staffList.size();
        row = [this](int i) { return entryName(_state.staffList, i); };
        shown = [this] { return _state.staffText(); };
        break;
    case Choice::source:
        index = &s.sourceIndex;
        count = s.sourceList.size();
        row = [this](int i) { return entryName(_state.sourceList, i); };
        shown = [this] { return _state.sourceText(); };
        break;
    }
    // A new year or month changes the days of the month.
    const bool changesDays = choice == Choice::year || choice == Choice::month;
    // True for year, month and day. Picking a day thus marks the birthday as picked but leaves the
    // day list as it is.
    const bool birthday = changesDays || choice == Choice::day;
    return {.itemText = row,
            .text = shown(),
            .itemCount = int(count),
            .onSelect = [this, index, shown, changesDays, birthday](int i) {
                *index = i;
                if (birthday) _state.birthdayPicked = true;
                if (changesDays) refreshDayList();
                redraw();
                return shown();
            },
            .selectIndex = *index,
            .maxWidth = maxWidth};
}

void AddMemberDialog::refreshDayList() {
    _state.refreshDayList();
    // The day select shows the 1st at once, also when a day was picked before.
    if (_day) _day->setPickedText(_state.getDayText());
}

// Brings the selects, radios and error marks in line with _state. It runs after each pick, after a
// scale change and on saving, and needs all widgets to exist.
void AddMemberDialog::redraw() {
    _year->setArgs(selectArgs(Choice::year));
    _month->setArgs(selectArgs(Choice::month));
    _day->setArgs(selectArgs(Choice::day));
    _grade->setArgs(selectArgs(Choice::grade));
    _staff->setArgs(selectArgs(Choice::staff));
    _source->setArgs(selectArgs(Choice::source));
    for (RadioSelect* radio : _genders) radio->setGroupValue(_state.genderIndex);
    for (RadioSelect* radio : _intends) radio->setGroupValue(_state.intendIndex);
    for (auto [input, flag] : {std::pair{_name, _state.nameError}, std::pair{_phone, _state.mobileError}}) {
        // The arguments are read back so that only the error mark changes and the hint, limits and
        // controller stay.
        InputTextField::Args args = input->args();
        args.isError = flag;
        input->setArgs(args);
    }
    _nameError->setVisible(_state.nameError);
    _mobileError->setVisible(_state.mobileError);
}

// Passes the four typed texts in, because typing does not write them to _state; the picks are
// there already.
void AddMemberDialog::save() {
    const AddMemberDialogState::SaveOutcome outcome =
        _state.save(_name->text(), _phone->text(), _school->text(), _note->text());
    // Runs before the outcome is looked at, so the error marks are current whether saving goes on
    // or stops.
    redraw();
    if (!outcome.values) {
        // An outcome without values ends the save and leaves the panel open. The toast is
        // optional; when it is empty, only the marks at the fields can tell what is wrong.
        if (!outcome.toast.isEmpty()) showCustomToast(this, outcome.toast, {.isError = true});
        return;
    }
    // Both callbacks are copied before either runs, since onConfirm may already destroy the panel,
    // and _args could then no longer be read for onBack.
    const auto onConfirm = _args.onConfirm;
    const auto onBack = _args.onBack;
    if (onConfirm) onConfirm(*outcome.values);
    // The stack's back closes the panel and runs the caller's back callback.
    if (onBack) onBack();
}
