/*
 * Collects a refund for one payment record: it shows the record, takes an amount, a payment
 * channel, an operator and a note, and hands them to onConfirm without sending anything itself.
 * The build functions create the rows and register their labels, gaps and layouts in _sized.
 * applySizes then gives these their scaled sizes, once after building and again whenever the
 * screen scale changes, so it must run after the builders. confirm checks the amount first and the
 * operator second, and passes the values on when both are there.
 */
#include "pages/members/dialog/refund_dialog.h"

#include "common/app_fonts.h"
#include "common/layout_gap.h"
#include "common/page_looks.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/asset_image.h"
#include "common/widget/button_submit.h"
#include "common/widget/divider_line.h"
#include "common/widget/input_text_field.h"
#include "pages/members/dialog/member_trial_tag.h"
#include "common/widget/panel_foot_button.h"
#include "pages/members/dialog/refund_style.h"
#include "pages/members/provider/member_tag.h"
#include "common/widget/members_select_pop.h"
#include "tools/decimal_text_input_formatter.h"
#include "tools/string_ext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace RefundStyle;

namespace {
TextStyle textStyle() { return StyleRes::make(AppColors::kMainText, kTextSize.value, AppFonts::kRegular); }

// Also the key of this row in _values, by which applySizes finds the label to refill.
const QString kCourseLabel = QStringLiteral("退费课程：");

// The text laid out in `width` on at most `lines` lines, the last cut with an ellipsis.
QString fitLines(const QString& value, const QFont& font, int width, int lines) {
    QTextLayout layout(value, font);
    layout.beginLayout();
    QStringList out;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        // The layout has no more text, so a short value gives fewer lines than allowed.
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const QString piece = value.mid(line.textStart(), line.textLength());
        // On the last allowed line with text left over, the whole rest is elided, not just the
        // piece that fits, since elidedText adds the dots only to text that is too wide. With 30
        // characters, 12 fitting on a line and two lines allowed, the first takes characters 0 to
        // 11 and the second is cut from the 18 that remain.
        if (i == lines - 1 && line.textStart() + line.textLength() < value.size())
            out.append(QFontMetrics(font).elidedText(value.mid(line.textStart()), Qt::ElideRight, width));
        else
            out.append(piece.trimmed());
    }
    layout.endLayout();
    return out.join(QLatin1Char('\n'));
}

QString numberOrDash(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : kMissing;
}

}

RefundDialog::RefundDialog(Args args, QWidget* parent)
    : MemberSidePanel(PageLooks::kSidePanel.width, parent), _args(std::move(args)), _staffs(_args.staffs) {
    setObjectName(QStringLiteral("RefundDialog"));
    // Blank models replace a null member or record, so the builders can dereference both without a
    // test.
    if (!_args.member) _args.member = std::make_shared<model::members::Members>();
    if (!_args.record) _args.record = std::make_shared<model::pay_records_model::PayRecordsModel>();
    // Preselects the operator stored in the record, taking the first staff entry with that id.
    // Null entries are skipped, and without a match the index keeps its initial value.
    if (const auto operatorId = _args.record->operatorId) {
        for (int i = 0; i < _staffs.size(); ++i) {
            if (_staffs[i] && _staffs[i]->id == operatorId) {
                _operatorIndex = i;
                break;
            }
        }
    }
    // Must exist before buildAmount, which passes it to the amount field.
    _amountFilter = new DecimalTextInputFormatter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar(QStringLiteral("退费  ") + _args.member->name.value_or(QString()), [this] {
        if (_args.onBack) _args.onBack();
    }));
    column->addWidget(new LineHorizontal({}, this));
    column->addWidget(buildRecord());
    _sized.beforeAmount = addGap(column);
    column->addWidget(buildAmount());
    column->addWidget(buildSelects());
    column->addWidget(buildNote());
    // Takes up the spare height, which keeps the confirm button at the bottom of the panel.
    column->addStretch(1);
    column->addWidget(new LineHorizontal({}, this));
    auto* foot = new PanelFootButton(QStringLiteral("确认"), [this] { confirm(); }, this);
    _confirm = foot->button();
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(foot);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &RefundDialog::applySizes);
}

// Works from the lists in _sized, so a new label or gap has to be registered there to follow the
// screen scale.
void RefundDialog::applySizes() {
    setGap(_sized.beforeAmount, kBeforeAmount);
    for (QSpacerItem* gap : _sized.rowTops) setGap(gap, kRowTop);
    for (QSpacerItem* gap : _sized.rowBottoms) setGap(gap, kRowBottom);
    for (QSpacerItem* gap : _sized.labelGaps) setGap(gap, kRow.labelGap);
    for (QSpacerItem* gap : _sized.selectGaps) setGap(gap, kSelectRowGap);
    setGap(_sized.unitGap, kUnitGap);
    // Changing a spacer's size does not make its layout measure again, so the layouts are
    // invalidated by hand, here and for the row boxes below.
    layout()->invalidate();
    for (QBoxLayout* box : _sized.boxes) {
        box->setContentsMargins(0, 0, kRow.right.px(), 0);
        box->invalidate();
    }
    for (QLabel* label : _sized.texts) textStyle().applyTo(label);
    // One fixed width for the row labels makes the values start at the same x in the different
    // sections.
    for (QLabel* label : _sized.rowLabels) label->setFixedWidth(kRow.labelWidth.px());
    // The course name is cut to the room the tag leaves at the current sizes.
    const int courseWidth = (PageLooks::kSidePanel.width - kRow.labelWidth - kRow.labelGap - kRow.right).px();
    // Without a trial tag nothing is taken off and the name gets the full value column.
    const int room = courseWidth - (_trialTag ? _trialTag->sizeHint().width() : 0);
    // Cuts the record's full name again, not the text now in the label, so a wider column can
    // bring back words that were cut before.
    _values.value(kCourseLabel)
        ->setText(fitLines(StringExt::textOrDash(_args.record->lesson), textStyle().font, room, kCourseMaxLines));

    _amount->setFixedWidth(kAmountWidth.px());
    StyleRes::make(kUnitColor, kTextSize.value, AppFonts::kRegular).applyTo(_sized.unit);
    // Indents the error by the label column, so that the icon starts where the label column ends.
    _sized.error->setContentsMargins(kRow.labelWidth.px(), 0, 0, 0);
    _sized.error->setSpacing(kErrorIconGap.px());
    StyleRes::make(AppColors::kError, kErrorSize.value, AppFonts::kRegular).applyTo(_sized.errorText);
    // The note's label lines up with the input's first line.
    _sized.note->setContentsMargins(0, kSelectRowGap.px(), kRow.right.px(), kSelectRowGap.px());
    _sized.noteLabel->setContentsMargins(0, InputTextField::kPaddingY.px(), 0, 0);
    _sized.note->invalidate();
    // The gap under the amount is in scaled pixels and depends on the error state, so it is set
    // again with the other sizes.
    redrawAmountError();
}

// Registers the label, so that applySizes restyles it with the shared text style after a change of
// scale.
QLabel* RefundDialog::text(const QString& value, QWidget* parent) {
    QLabel* label = StyleRes::label(value, AppColors::kMainText, kTextSize.value, AppFonts::kRegular, parent);
    _sized.texts.append(label);
    return label;
}

// Goes through text(), so a row label is in two lists: one for its font and one for its fixed
// width.
QLabel* RefundDialog::rowLabel(const QString& value, QWidget* parent) {
    QLabel* label = text(value, parent);
    _sized.rowLabels.append(label);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

// Registers the column in _sized.boxes, from which applySizes sets its right margin. Until then it
// has the style's default margins.
QVBoxLayout* RefundDialog::rowsColumn(QWidget* box) {
    auto* column = new QVBoxLayout(box);
    _sized.boxes.append(column);
    column->setSpacing(0);
    return column;
}

RefundDialog::~RefundDialog() = default;

QWidget* RefundDialog::buildRecord() {
    using StringExt::textOrDash;
    const auto& record = *_args.record;
    auto* box = new QWidget(this);
    QVBoxLayout* column = rowsColumn(box);
    // Wraps a row in a top and a bottom gap. They are only recorded here and get their heights in
    // applySizes.
    const auto addRow = [&](QLayout* content) {
        _sized.rowTops.append(addGap(column));
        column->addLayout(content);
        _sized.rowBottoms.append(addGap(column));
    };
    // Builds a label and its value and stores the value label in _values under the label's text.
    // Labels therefore have to differ, or a later row would replace an earlier one in the map.
    const auto valueRow = [&](const QString& label, const QString& value, QWidget* after = nullptr) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(rowLabel(label, box), 0, Qt::AlignTop);
        _sized.labelGaps.append(addGap(row));
        QLabel* shown = text(value, box);
        _values.insert(label, shown);
        // Alone, the value stretches over the rest of the row. With a widget after it, it keeps
        // its own width and the stretch goes to the end, so the tag sits right behind the text.
        row->addWidget(shown, after ? 0 : 1, Qt::AlignTop);
        if (after) {
            row->addWidget(after, 0, Qt::AlignTop);
            row->addStretch(1);
        }
        return row;
    };

    // Left null for an enrolment that is no trial; valueRow and applySizes both test for that.
    if (record.trial == 1) _trialTag = MemberTrialTag::create(box);
    // The name stays empty here because the room for it depends on scaled sizes; applySizes fills
    // it in.
    addRow(valueRow(kCourseLabel, QString(), _trialTag));
    addRow(valueRow(QStringLiteral("课程原价："), textOrDash(record.price) + QStringLiteral("元")));
    addRow(valueRow(QStringLiteral("购买课时："), numberOrDash(record.lessonTimes) + QStringLiteral("课时")));

    auto* dates = new QHBoxLayout;
    dates->setSpacing(0);
    // The two split constants are stretch factors, so the start and end dates share the row in
    // that ratio at any width.
    dates->addLayout(valueRow(QStringLiteral("开始日期："), textOrDash(record.beginDate)), int(kDatesSplitStart));
    auto* end = new QHBoxLayout;
    end->setSpacing(0);
    // Made with text() and not rowLabel(), so it keeps its natural width instead of the fixed
    // label column.
    end->addWidget(text(QStringLiteral("结束日期："), box));
    QLabel* endValue = text(textOrDash(record.endDate), box);
    // This pair does not pass through valueRow, so it is entered by hand for valueText to find it.
    _values.insert(QStringLiteral("结束日期："), endValue);
    end->addWidget(endValue, 1);
    dates->addLayout(end, int(kDatesSplitEnd));
    addRow(dates);
    return box;
}

QWidget* RefundDialog::buildAmount() {
    auto* box = new QWidget(this);
    QVBoxLayout* column = rowsColumn(box);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(rowLabel(QStringLiteral("退费金额："), box), 0, Qt::AlignVCenter);
    _sized.labelGaps.append(addGap(row));
    _amountText = new TextEditingController({}, this);
    _amount = new InputTextField({.maxLength = kAmountMaxLength,
                                  .hintText = QStringLiteral("0"),
                                  .controller = _amountText,
                                  .keyboardType = KeyboardType::number,
                                  .inputFormatters = {_amountFilter}},
                                 box);
    _amount->setObjectName(QStringLiteral("amountInput"));
    row->addWidget(_amount);
    _sized.unitGap = addGap(row);
    _sized.unit = new QLabel(QStringLiteral("元"), box);
    row->addWidget(_sized.unit);
    row->addStretch(1);
    column->addLayout(row);

    // An empty widget serves as the gap, since its height switches between two values with the
    // error; redrawAmountError sets it.
    _amountGap = new QWidget(box);
    column->addWidget(_amountGap);
    _amountError = new QWidget(box);
    _amountError->setObjectName(QStringLiteral("amountError"));
    auto* error = new QHBoxLayout(_amountError);
    _sized.error = error;
    error->addWidget(new AssetImage(kErrorIcon, kErrorIconSide.value, 0, _amountError));
    _sized.errorText = new QLabel(kAmountError, _amountError);
    error->addWidget(_sized.errorText);
    error->addStretch(1);
    column->addWidget(_amountError);
    return box;
}

// value() gives a null staff for an index outside the list, so -1, a null entry and a missing name
// all end as the dash text.
QString RefundDialog::operatorName(int index) const {
    const auto staff = _staffs.value(index);
    return staff && staff->name ? *staff->name : kMissing;
}

QWidget* RefundDialog::buildSelects() {
    auto* box = new QWidget(this);
    QVBoxLayout* column = rowsColumn(box);
    // Puts a field behind its label with a gap above and below. Two rows in sequence are thus two
    // gaps apart, one from each.
    const auto selectRow = [&](const QString& label, MembersSelectPop* field) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(rowLabel(label, box), 0, Qt::AlignVCenter);
        _sized.labelGaps.append(addGap(row));
        // No width of its own: the field fills the control column, and its
        // menu takes the field's laid-out width.
        row->addWidget(field, 1);
        _sized.selectGaps.append(addGap(column));
        column->addLayout(row);
        _sized.selectGaps.append(addGap(column));
    };
    // The menu reports a pick as an index. onSelect stores it for confirm and returns the name
    // that belongs to it.
    _channel = new MembersSelectPop({.itemText = [](int i) { return kChannels.value(i); },
                                     .text = kChannels.value(_channelIndex),
                                     .itemCount = int(kChannels.size()),
                                     .onSelect =
                                         [this](int i) {
                                             _channelIndex = i;
                                             return kChannels.value(i);
                                         },
                                     .selectIndex = _channelIndex},
                                    box);
    _channel->setObjectName(QStringLiteral("channelSelect"));
    selectRow(QStringLiteral("支付方式："), _channel);
    // The index is tested first, so the staff is not dereferenced when nobody is selected. An
    // index of 0 or more was set from a non-null entry in the constructor. A preselected operator
    // without a name shows the prompt text, while the menu lists such an entry as a dash.
    _operator = new MembersSelectPop({.itemText = [this](int i) { return operatorName(i); },
                                      .text = _operatorIndex < 0 || !_staffs.value(_operatorIndex)->name
                                                  ? kNoOperator
                                                  : operatorName(_operatorIndex),
                                      .itemCount = int(_staffs.size()),
                                      .onSelect =
                                          [this](int i) {
                                              _operatorIndex = i;
                                              return operatorName(i);
                                          },
                                      .selectIndex = _operatorIndex},
                                     box);
    _operator->setObjectName(QStringLiteral("operatorSelect"));
    selectRow(QStringLiteral("经办人："), _operator);
    return box;
}

QWidget* RefundDialog::buildNote() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    _sized.note = row;
    row->setSpacing(0);
    // Kept apart from the other row labels as well, because applySizes gives it a top margin of
    // its own.
    _sized.noteLabel = rowLabel(QStringLiteral("备注："), box);
    row->addWidget(_sized.noteLabel, 0, Qt::AlignTop);
    _sized.labelGaps.append(addGap(row));
    _note = new InputTextField(
        {.maxLength = kNoteMaxLength, .maxLines = kNoteMaxLines, .hintText = QStringLiteral("请输入备注信息")}, box);
    _note->setObjectName(QStringLiteral("noteInput"));
    row->addWidget(_note, 1);
    return box;
}

// Brings the field's error look, the message and the gap in line with _showAmountError. The
// field's arguments are copied, changed and set back as a whole, so its other settings stay as
// they were.
void RefundDialog::redrawAmountError() {
    InputTextField::Args args = _amount->args();
    args.isError = _showAmountError;
    _amount->setArgs(std::move(args));
    _amountError->setVisible(_showAmountError);
    _amountGap->setFixedHeight((_showAmountError ? kAmountGapError : kAmountGap).px());
}

void RefundDialog::confirm() {
    const QString amount = _amount->text();
    // Refuses an empty amount and one that stops at the decimal point: "12." fails, "12.5" passes.
    // The flag is worked out anew on each tap, so a corrected amount also clears the message.
    _showAmountError = amount.isEmpty() || amount.endsWith(QLatin1Char('.'));
    redrawAmountError();
    if (_showAmountError) return;
    // Without an operator nothing is sent; the user picks one and taps again.
    if (_operatorIndex < 0) return;
    if (!_args.onConfirm) return;
    // The channel and operator are read by index at this moment, so the latest picks count.
    const auto staff = _staffs.value(_operatorIndex);
    // The amount is passed on as the typed text, without a conversion to a number. A record or
    // staff without an id is reported as 0.
    _args.onConfirm(_args.record->id.value_or(0), amount, kChannels.value(_channelIndex),
                    staff && staff->id ? *staff->id : 0, _note->text());
}

// Gives the text as displayed, so a long course name comes back with its line breaks and ellipsis.
// An unknown label finds a null pointer in the map and gives an empty string.
QString RefundDialog::valueText(const QString& label) const {
    const QLabel* value = _values.value(label);
    return value ? value->text() : QString();
}
