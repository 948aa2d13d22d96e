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
#include <QVBoxLayout>

using namespace StaffStyle;

namespace {
QLabel* imageLabel(const QString& asset, QSize size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(size);
    label->setPixmap(Assets::pixmap(asset, size, parent->devicePixelRatioF()));
    return label;
}

QLineEdit* input(const QString& text, const QString& hint, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(su::hi(kInputHeight));
    StyleRes::c_222222_14_hm().applyTo(edit);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: %2px;"
                                       " padding: 0 %3px; } QLineEdit:focus { border-color: %4; }")
                            .arg(QColor::fromRgba(AppColors::kFieldBorder).name())
                            .arg(su::ri(kInputRadius))
                            .arg(su::wi(kBoxPadding))
                            .arg(QColor::fromRgba(AppColors::kTheme).name()));
    return edit;
}
}

EmployeeForm::EmployeeForm(Args args, QWidget* parent)
    : QWidget(parent), _title(std::move(args.title)), _onSave(std::move(args.onSave)), _onBack(std::move(args.onBack)) {
    const Values& initialData = args.initialData;
    setObjectName(QStringLiteral("EmployeeForm"));
    const bool hints = _title == kAddTitle;
    _nameController = input(initialData.value("name"), hints ? QStringLiteral("请输入员工姓名") : QString(), this);
    _nameController->setObjectName(QStringLiteral("nameInput"));
    _phoneController = input(initialData.value("phone"), hints ? QStringLiteral("请输入员工电话") : QString(), this);
    _phoneController->setObjectName(QStringLiteral("phoneInput"));
    _roleBox = new RoleChoiceBox(initialData.value("role"), this);
    _roleBox->setFixedHeight(su::hi(kInputHeight));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitleRow());
    column->addWidget(new LineHorizontal({.color = QColor::fromRgba(PageLooks::kLine)}, this));
    column->addSpacing(su::hi(kFormRowGap));
    column->addWidget(buildInputRow(QStringLiteral("姓名:"), _nameController));
    column->addSpacing(su::hi(kFormRowGap));
    column->addWidget(buildInputRow(QStringLiteral("电话:"), _phoneController));
    column->addWidget(buildNoteRow());
    column->addSpacing(su::hi(kFormRowGap));
    column->addWidget(buildRoleRow());
    column->addStretch(1);
    column->addWidget(new LineHorizontal({.color = QColor::fromRgba(PageLooks::kLine)}, this));
    column->addWidget(buildSaveRow());
}

QWidget* EmployeeForm::buildTitleRow() {
    auto* row = new PanelTitleBar({.title = _title,
                                   .onBack =
                                       [this] {
                                           if (_onBack) _onBack();
                                       },
                                   .height = kFormTitleRowHeight,
                                   .paddingX = kFormPadding,
                                   .arrowSide = kBackIconSize,
                                   .gap = kBoxPadding,
                                   .titleSize = kFormTitleSize,
                                   .titleFamily = AppFonts::kRegular},
                                  this);
    _back = row->backArrow();
    return row;
}

QWidget* EmployeeForm::buildInputRow(const QString& label, QLineEdit* input) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(su::wi(kFormPadding), 0, su::wi(kFormPadding), 0);
    layout->setSpacing(0);
    auto* caption = new QLabel(label, row);
    caption->setFixedWidth(su::wi(kLabelWidth));
    StyleRes::c_222222_14_hm().applyTo(caption);
    layout->addWidget(caption);
    layout->addWidget(input, 1);
    return row;
}

QWidget* EmployeeForm::buildNoteRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(su::wi(kFormPadding + kLabelWidth), su::hi(kFormRowGap) / 3, su::wi(kFormPadding), 0);
    layout->setSpacing(su::wi(kBoxPadding) / 2);
    const QSize icon(su::wi(kNoteIconSize), su::wi(kNoteIconSize));
    layout->addWidget(imageLabel(QStringLiteral("assets/images/tips_icon.png"), icon, row));
    auto* note = new QLabel(QStringLiteral("手机号将作为登录账号"), row);
    StyleRes::c_999999_12_r().applyTo(note);
    layout->addWidget(note, 1);
    return row;
}

QWidget* EmployeeForm::buildRoleRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(su::wi(kFormPadding), 0, su::wi(kFormPadding), 0);
    layout->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("岗位:"), row);
    caption->setFixedWidth(su::wi(kLabelWidth));
    StyleRes::c_222222_14_hm().applyTo(caption);
    layout->addWidget(caption);
    layout->addWidget(_roleBox, 1);
    return row;
}

QWidget* EmployeeForm::buildSaveRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    const auto& foot = PageLooks::kFootButton;
    layout->setContentsMargins(0, foot.margin.px(), 0, foot.margin.px());
    _save = new FilledButton(QStringLiteral("保存"),
                             {.radius = foot.radius.value,
                              .fontSize = foot.text.value,
                              .size = {foot.width.value, foot.height.value}}, row);
    _save->setObjectName(QStringLiteral("saveButton"));
    connect(_save, &QPushButton::clicked, this, &EmployeeForm::save);
    layout->addStretch(1);
    layout->addWidget(_save);
    layout->addStretch(1);
    return row;
}

void EmployeeForm::save() {
    if (_onSave)
        _onSave(Values{{"name", _nameController->text()},
                       {"phone", _phoneController->text()},
                       {"role", _roleBox->role()}});
}

void EmployeeForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
