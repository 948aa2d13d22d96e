#include "pages/store/add_lesson_preparation_account_dialog.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/divider_line.h"
#include "common/widget/filled_button.h"
#include "common/widget/panel_title_bar.h"
#include "common/widget/tap_area.h"
#include "pages/store/store_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace StoreStyle;

namespace {
QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    StyleRes::make(AppColors::kMainText, kLabelSize, AppFonts::kRegular).applyTo(l);
    return l;
}

QLineEdit* input(const QString& hint, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setPlaceholderText(hint);
    edit->setMaxLength(maxLength);
    edit->setFixedSize(su::wi(kInputWidth), su::hi(kInputHeight));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    StyleRes::make(0xFF000000, kLabelSize, AppFonts::kRegular, 1.0).applyTo(edit);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(AppColors::kSecondaryText));
    edit->setPalette(palette);
    return edit;
}

void paintBorder(QLineEdit* edit, bool focused) {
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: %1px solid %2; border-radius: %3px; padding: 0 8px; }")
                            .arg(qMax(1, su::wi(1)))
                            .arg(QColor::fromRgba(focused ? AppColors::kTheme : AppColors::kFieldBorder).name())
                            .arg(su::ri(kInputRadius)));
}
}

AddLessonPreparationAccountDialog::AddLessonPreparationAccountDialog(
    QString phone, bool isEdit, std::function<void()> onClose,
    std::function<void(const QString&, const QString&)> onSave, QWidget* parent)
    : QWidget(parent), _phone(std::move(phone)), _isEdit(isEdit), _onClose(std::move(onClose)),
      _onSave(std::move(onSave)) {
    setObjectName(QStringLiteral("AddLessonPreparationAccountDialog"));
    setFixedWidth(PageLooks::kSidePanel.width.px());
    _phoneInput = input(QStringLiteral("请输入手机号"), kPhoneMaxLength, this);
    _phoneInput->setObjectName(QStringLiteral("phoneInput"));
    _passwordInput = input(QStringLiteral("请输入6位以上密码"), kPasswordMaxLength, this);
    _passwordInput->setObjectName(QStringLiteral("passwordInput"));
    _passwordInput->setEchoMode(QLineEdit::Password);
    paintBorder(_phoneInput, false);
    paintBorder(_passwordInput, false);
    _phoneInput->installEventFilter(this);
    _passwordInput->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitleRow());
    column->addWidget(new LineHorizontal({}, this));
    column->addSpacing(su::hi(kAfterLine));
    column->addWidget(buildPhoneRow());
    column->addSpacing(su::hi(kRowGap));
    column->addWidget(buildPasswordRow());
    column->addSpacing(su::hi(kNoteGap));
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(su::wi(kDialogPadding + kNoteIndent), 0, 0, 0);
    _note = new QLabel(QStringLiteral("备课不易，密码记得收好哦"), this);
    _note->setObjectName(QStringLiteral("passwordNote"));
    StyleRes::make(kNoteColor, kNoteSize, AppFonts::kMedium).applyTo(_note);
    _note->hide();
    noteRow->addWidget(_note);
    noteRow->addStretch(1);
    column->addLayout(noteRow);
    column->addStretch(1);
    column->addWidget(new LineHorizontal({}, this));
    column->addWidget(buildSaveStrip());
    connect(_passwordInput, &QLineEdit::textChanged, this, [this](const QString& text) {
        _note->setVisible(!text.isEmpty());
    });
}

QWidget* AddLessonPreparationAccountDialog::buildTitleRow() {
    auto* row = new PanelTitleBar(
        {.title = (_isEdit ? QStringLiteral("修改") : QStringLiteral("添加")) + QStringLiteral("备课账号"),
         .onBack =
             [this] {
                 if (_onClose) _onClose();
             },
         .height = kDialogTitleRow,
         .paddingX = kDialogPadding,
         .arrowSide = kBackIconSize,
         .gap = kLabelGap,
         .titleSize = kDialogTitleSize,
         .titleFamily = AppFonts::kMedium},
        this);
    row->titleLabel()->setObjectName(QStringLiteral("dialogTitle"));
    _back = row->backArrow();
    return row;
}

QWidget* AddLessonPreparationAccountDialog::buildPhoneRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(su::wi(kDialogPadding), 0, su::wi(kDialogPadding), 0);
    layout->setSpacing(su::wi(kLabelGap));
    // The leading spaces line the two labels' colons up.
    layout->addWidget(label(_isEdit ? QStringLiteral("       手机号：") : QStringLiteral("    手机号："), row));
    if (_isEdit) {
        _phoneText = label(_phone, row);
        _phoneText->setObjectName(QStringLiteral("phoneText"));
        layout->addWidget(_phoneText);
        _phoneInput->hide();
    } else {
        layout->addWidget(_phoneInput);
    }
    layout->addStretch(1);
    return row;
}

QWidget* AddLessonPreparationAccountDialog::buildPasswordRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(su::wi(kDialogPadding), 0, su::wi(kDialogPadding), 0);
    layout->setSpacing(su::wi(kLabelGap));
    layout->addWidget(label(_isEdit ? QStringLiteral("设置新密码：") : QStringLiteral("设置密码："), row));
    layout->addWidget(_passwordInput);
    layout->addStretch(1);
    return row;
}

QWidget* AddLessonPreparationAccountDialog::buildSaveStrip() {
    _save = new FilledButton(QStringLiteral("保存"),
                             {.radius = PageLooks::kFootButton.radius.value,
                              .fontSize = PageLooks::kFootButton.text.value,
                              .paddingY = kSavePadding});
    _save->setObjectName(QStringLiteral("saveButton"));
    _save->setFixedWidth(PageLooks::kFootButton.width.px());
    connect(_save, &QPushButton::clicked, this, &AddLessonPreparationAccountDialog::save);
    // In add mode the whole strip at the button's height takes the tap.
    QWidget* strip = _isEdit ? new QWidget(this) : new TapArea(this);
    strip->setObjectName(QStringLiteral("saveStrip"));
    if (auto* tap = qobject_cast<Tappable*>(strip)) tap->onTap = [this] { save(); };
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, PageLooks::kFootButton.margin.px(), 0, PageLooks::kFootButton.margin.px());
    layout->addStretch(1);
    _save->setParent(strip);
    layout->addWidget(_save);
    layout->addStretch(1);
    return strip;
}

void AddLessonPreparationAccountDialog::onPhoneFocusChange(bool focused) {
    _phoneFocus = focused;
    paintBorder(_phoneInput, focused);
}

void AddLessonPreparationAccountDialog::onPasswordFocusChange(bool focused) {
    _passwordFocus = focused;
    paintBorder(_passwordInput, focused);
}

bool AddLessonPreparationAccountDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool focused = event->type() == QEvent::FocusIn;
        if (watched == _phoneInput) onPhoneFocusChange(focused);
        if (watched == _passwordInput) onPasswordFocusChange(focused);
    }
    return QWidget::eventFilter(watched, event);
}

void AddLessonPreparationAccountDialog::save() {
    if (_onSave) _onSave(_isEdit ? _phone : _phoneInput->text(), _passwordInput->text());
}

void AddLessonPreparationAccountDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), PageLooks::kSidePanel.radius.scaled(), PageLooks::kSidePanel.radius.scaled());
    painter.fillPath(panel, Qt::white);
}
