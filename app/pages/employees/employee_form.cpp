/*
 * Builds the form's widgets once and sizes them in a separate pass. The constructor puts the
 * initial values into the fields and stacks the rows with empty gaps; applySizes then gives
 * everything its measures and runs again whenever the screen units change. The values leave
 * through save, which reads the fields at the click and passes them to the callback. Nothing here
 * closes the panel or clears the fields: that is left to whoever supplied the callbacks.
 */
#include "pages/employees/employee_form.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/divider_line.h"
#include "common/widget/filled_button.h"
#include "common/widget/panel_title_bar.h"
#include "pages/employees/role_choice_box.h"
#include "pages/employees/staff_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace StaffStyle;

namespace {
const PageLooks::SidePanelForm& kForm = PageLooks::kSidePanelForm;
const QString kNoteIconAsset = QStringLiteral("assets/images/tips_icon.png");

// The hint shows only while the field is empty, so an input that starts with text shows it once
// the text is removed.
QLineEdit* input(const QString& text, const QString& hint, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setPlaceholderText(hint);
    return edit;
}

// The style sheet holds finished pixel numbers, so it has to be built again after each change of
// scale. With a radius of 4 px and a padding of 12 px it reads "border-radius: 4px; padding: 0
// 12px".
void sizeInput(QLineEdit* edit) {
    edit->setFixedHeight(kForm.inputHeight.px());
    StyleRes::c_222222_14_hm().applyTo(edit);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: %2px;"
                                       " padding: 0 %3px; } QLineEdit:focus { border-color: %4; }")
                            .arg(AppColors::css(AppColors::kFieldBorder))
                            .arg(kForm.inputRadius.px())
                            .arg(kBoxPadding.px())
                            .arg(AppColors::css(AppColors::kTheme)));
}
}

// The build calls create the labels, layouts and icon that applySizes dereferences, so applySizes
// must come after all of them.
EmployeeForm::EmployeeForm(Args args, QWidget* parent)
    : QWidget(parent), _title(std::move(args.title)), _onSave(std::move(args.onSave)), _onBack(std::move(args.onBack)) {
    // The title and the callbacks have been moved out of args by now, but initialData has not, and
    // args lives until the constructor ends.
    const Values& initialData = args.initialData;
    setObjectName(QStringLiteral("EmployeeForm"));
    // The title alone decides this: any title other than kAddTitle gives inputs without hints.
    const bool hints = _title == kAddTitle;
    // A key missing from initialData gives an empty string, and so an empty field.
    _nameController = input(initialData.value("name"), hints ? QStringLiteral("请输入员工姓名") : QString(), this);
    _nameController->setObjectName(QStringLiteral("nameInput"));
    _phoneController = input(initialData.value("phone"), hints ? QStringLiteral("请输入员工电话") : QString(), this);
    _phoneController->setObjectName(QStringLiteral("phoneInput"));
    _roleBox = new RoleChoiceBox(initialData.value("role"), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Gaps start at zero height and are remembered, so that applySizes can set them. The layout
    // owns the spacers; _rowGaps only points to them.
    const auto addGap = [this, column] {
        _rowGaps.append(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
        column->addSpacerItem(_rowGaps.back());
    };
    column->addWidget(buildTitleRow());
    column->addWidget(new LineHorizontal({.color = QColor::fromRgba(PageLooks::kLine)}, this));
    addGap();
    column->addWidget(buildInputRow(QStringLiteral("姓名:"), _nameController));
    addGap();
    column->addWidget(buildInputRow(QStringLiteral("电话:"), _phoneController));
    // No gap goes before the note: it belongs to the phone input and brings its own smaller top
    // margin.
    column->addWidget(buildNoteRow());
    addGap();
    column->addWidget(buildInputRow(QStringLiteral("岗位:"), _roleBox));
    // Takes the spare height, which keeps the save row at the bottom of the panel.
    column->addStretch(1);
    column->addWidget(new LineHorizontal({.color = QColor::fromRgba(PageLooks::kLine)}, this));
    column->addWidget(buildSaveRow());
    applySizes();
    // ScreenUtil is shared and is not owned by the form; naming this as the receiver ends the
    // connection when the form is destroyed.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &EmployeeForm::applySizes);
}

void EmployeeForm::applySizes() {
    sizeInput(_nameController);
    sizeInput(_phoneController);
    _roleBox->setFixedHeight(kForm.inputHeight.px());
    // changeSize does not tell the layout that a spacer changed; the invalidate at the end of this
    // method does.
    for (QSpacerItem* gap : _rowGaps) gap->changeSize(0, kRowGap.px(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    for (QBoxLayout* row : _rows) row->setContentsMargins(kForm.padding.px(), 0, kForm.padding.px(), 0);
    for (QLabel* caption : _captions) {
        caption->setFixedWidth(kLabelWidth.px());
        StyleRes::c_222222_14_hm().applyTo(caption);
    }
    // The left inset is the row padding plus the label width, so the note starts where the inputs
    // start. The division is in whole pixels: a row gap of 20 px leaves 6 px above the note.
    _noteRow->setContentsMargins((kForm.padding + kLabelWidth).px(), kRowGap.px() / 3, kForm.padding.px(), 0);
    _noteRow->setSpacing(kBoxPadding.px() / 2);
    const QSize icon(kNoteIcon.px(), kNoteIcon.px());
    _noteIcon->setFixedSize(icon);
    _noteIcon->setPixmap(Assets::pixmap(kNoteIconAsset, icon, devicePixelRatioF()));
    StyleRes::c_999999_12_r().applyTo(_note);
    const auto& foot = PageLooks::kFootButton;
    _saveRow->setContentsMargins(0, foot.margin.px(), 0, foot.margin.px());
    layout()->invalidate();
}

QWidget* EmployeeForm::buildTitleRow() {
    auto* row = new PanelTitleBar({.title = _title,
                                   .onBack =
                                       [this] {
                                           // Tested at the tap, because calling an empty
                                           // std::function throws.
                                           if (_onBack) _onBack();
                                       },
                                   .height = kForm.titleRow.value,
                                   .paddingX = kForm.padding.value,
                                   .arrowSide = kForm.backArrow.value,
                                   .gap = kBoxPadding.value,
                                   .titleSize = kForm.titleSize.value,
                                   .titleFamily = AppFonts::kRegular},
                                  this);
    _back = row->backArrow();
    return row;
}

// The label has a fixed width and the field takes the rest, so the fields of all rows line up.
// Adding the field to this layout makes the row its parent.
QWidget* EmployeeForm::buildInputRow(const QString& label, QWidget* field) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    _rows.append(layout);
    layout->setSpacing(0);
    _captions.append(new QLabel(label, row));
    _captions.back()->setTextFormat(Qt::PlainText);
    layout->addWidget(_captions.back());
    layout->addWidget(field, 1);
    return row;
}

QWidget* EmployeeForm::buildNoteRow() {
    auto* row = new QWidget(this);
    _noteRow = new QHBoxLayout(row);
    _noteIcon = new QLabel(row);
    _noteRow->addWidget(_noteIcon);
    _note = new QLabel(QStringLiteral("手机号将作为登录账号"), row);
    _noteRow->addWidget(_note, 1);
    return row;
}

QWidget* EmployeeForm::buildSaveRow() {
    auto* row = new QWidget(this);
    _saveRow = new QHBoxLayout(row);
    const auto& foot = PageLooks::kFootButton;
    _save = new FilledButton(QStringLiteral("保存"),
                             {.radius = foot.radius.value,
                              .fontSize = foot.text.value,
                              .size = {foot.width.value, foot.height.value}}, row);
    _save->setObjectName(QStringLiteral("saveButton"));
    connect(_save, &QPushButton::clicked, this, &EmployeeForm::save);
    // Equal stretches on both sides keep the button centred.
    _saveRow->addStretch(1);
    _saveRow->addWidget(_save);
    _saveRow->addStretch(1);
    return row;
}

// Uses the same three keys that the constructor reads. Another key in initialData, such as "id",
// does not come back, so the receiver must keep it itself.
void EmployeeForm::save() {
    if (_onSave)
        _onSave(Values{{"name", _nameController->text()},
                       {"phone", _phoneController->text()},
                       {"role", _roleBox->role()}});
}

// Paints the ground that shows between the rows and in the empty space above the save button.
void EmployeeForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
