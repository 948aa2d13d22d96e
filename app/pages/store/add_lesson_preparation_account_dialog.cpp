/*
 * Builds the panel's widgets once in the constructor and keeps their sizes apart in applySizes(),
 * which runs at the end of construction and again whenever the screen units change. The build
 * methods therefore store labels, rows and spacers in members for it to resize. An event filter on
 * the two inputs records which has the focus and recolours its border. Results leave through the
 * two callbacks: the back arrow calls `_onClose`, and save() passes the phone and password to
 * `_onSave`. The edit flag picks the texts, whether the phone can be typed, and how far the save
 * tap reaches.
 */
#include "pages/store/add_lesson_preparation_account_dialog.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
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
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace StoreStyle;

namespace {
const PageLooks::SidePanelForm& kForm = PageLooks::kSidePanelForm;

TextStyle labelStyle() { return StyleRes::make(AppColors::kMainText, kForm.labelSize.value, AppFonts::kRegular); }

QLineEdit* input(const QString& hint, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setPlaceholderText(hint);
    edit->setMaxLength(maxLength);
    // Only a hint to input methods: a physical keyboard can still enter other characters, so the
    // text may hold more than digits. The length limit above does bind.
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(AppColors::kSecondaryText));
    edit->setPalette(palette);
    return edit;
}

void sizeInput(QLineEdit* edit) {
    edit->setFixedSize(kInputWidth.px(), kForm.inputHeight.px());
    StyleRes::make(0xFF000000, kForm.labelSize.value, AppFonts::kRegular, 1.0).applyTo(edit);
}

void paintBorder(QLineEdit* edit, bool focused) {
    // setStyleSheet() replaces the input's whole sheet, so each call writes every property, not
    // just the border colour. The border is at least 1 px, so it does not vanish when the scaled
    // width comes out as 0.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: %1px solid %2; border-radius: %3px; padding: 0 8px; }")
                            .arg(qMax(1, kInputBorder.px()))
                            .arg(AppColors::css(focused ? AppColors::kTheme : AppColors::kFieldBorder))
                            .arg(kForm.inputRadius.px()));
}

// A gap of no height yet; applySizes() gives it one. The layout it is added to owns it.
QSpacerItem* verticalGap() { return new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed); }
}

AddLessonPreparationAccountDialog::AddLessonPreparationAccountDialog(
    QString phone, bool isEdit, std::function<void()> onClose,
    std::function<void(const QString&, const QString&)> onSave, QWidget* parent)
    : QWidget(parent), _phone(std::move(phone)), _isEdit(isEdit), _onClose(std::move(onClose)),
      _onSave(std::move(onSave)) {
    setObjectName(QStringLiteral("AddLessonPreparationAccountDialog"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Both inputs must exist before the rows are built, since buildPhoneRow() and
    // buildPasswordRow() place them.
    _phoneInput = input(QStringLiteral("请输入手机号"), kPhoneMaxLength, this);
    _phoneInput->setObjectName(QStringLiteral("phoneInput"));
    _passwordInput = input(QStringLiteral("请输入6位以上密码"), kPasswordMaxLength, this);
    _passwordInput->setObjectName(QStringLiteral("passwordInput"));
    _passwordInput->setEchoMode(QLineEdit::Password);
    _phoneInput->installEventFilter(this);
    _passwordInput->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitleRow());
    column->addWidget(new LineHorizontal({}, this));
    _afterLine = verticalGap();
    column->addSpacerItem(_afterLine);
    column->addWidget(buildPhoneRow());
    _rowGap = verticalGap();
    column->addSpacerItem(_rowGap);
    column->addWidget(buildPasswordRow());
    _noteGap = verticalGap();
    column->addSpacerItem(_noteGap);
    _noteRow = new QHBoxLayout;
    _note = new QLabel(QStringLiteral("备课不易，密码记得收好哦"), this);
    _note->setObjectName(QStringLiteral("passwordNote"));
    // Hidden until the password has text; the handler below shows it from the first character and
    // hides it again when the input is emptied.
    _note->hide();
    _noteRow->addWidget(_note);
    _noteRow->addStretch(1);
    column->addLayout(_noteRow);
    column->addStretch(1);
    column->addWidget(new LineHorizontal({}, this));
    column->addWidget(buildSaveStrip());
    connect(_passwordInput, &QLineEdit::textChanged, this, [this](const QString& text) {
        _note->setVisible(!text.isEmpty());
    });
    // Has to come after all the build calls: it uses the spacers, rows, note and save button
    // without a null check.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &AddLessonPreparationAccountDialog::applySizes);
}

QSize AddLessonPreparationAccountDialog::sizeHint() const {
    return QSize(PageLooks::kSidePanel.width.px(), PageLooks::kSidePanelFillHeight);
}

void AddLessonPreparationAccountDialog::applySizes() {
    setFixedWidth(PageLooks::kSidePanel.width.px());
    sizeInput(_phoneInput);
    sizeInput(_passwordInput);
    // The borders depend on the screen units too; passing the stored focus flags keeps the focused
    // input highlighted through a resize.
    paintBorder(_phoneInput, _phoneFocus);
    paintBorder(_passwordInput, _passwordFocus);
    // In edit mode the list also holds the phone text, which so gets the same style as the labels.
    for (QLabel* label : _labels) labelStyle().applyTo(label);
    for (QBoxLayout* row : _inputRows) {
        row->setContentsMargins(kForm.padding.px(), 0, kForm.padding.px(), 0);
        row->setSpacing(kLabelGap.px());
    }
    _afterLine->changeSize(0, kAfterLine.px(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    _rowGap->changeSize(0, kRowGap.px(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    _noteGap->changeSize(0, kNoteGap.px(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    _noteRow->setContentsMargins((kForm.padding + kNoteIndent).px(), 0, 0, 0);
    StyleRes::make(kNoteColor, kNoteSize.value, AppFonts::kMedium).applyTo(_note);
    _save->setFixedWidth(PageLooks::kFootButton.width.px());
    _saveStrip->setContentsMargins(0, PageLooks::kFootButton.margin.px(), 0, PageLooks::kFootButton.margin.px());
    // changeSize() on a spacer has no effect until its layout is invalidated, so without this the
    // gaps would keep their old heights.
    layout()->invalidate();
}

QWidget* AddLessonPreparationAccountDialog::buildTitleRow() {
    auto* row = new PanelTitleBar(
        {.title = (_isEdit ? QStringLiteral("修改") : QStringLiteral("添加")) + QStringLiteral("备课账号"),
         .onBack =
             [this] {
                 if (_onClose) _onClose();
             },
         .height = kForm.titleRow.value,
         .paddingX = kForm.padding.value,
         .arrowSide = kForm.backArrow.value,
         .gap = kLabelGap.value,
         .titleSize = kForm.titleSize.value,
         .titleFamily = AppFonts::kMedium},
        this);
    row->titleLabel()->setObjectName(QStringLiteral("dialogTitle"));
    _back = row->backArrow();
    return row;
}

QWidget* AddLessonPreparationAccountDialog::buildPhoneRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    _inputRows.append(layout);
    // The leading spaces line the two labels' colons up.
    _labels.append(new QLabel(_isEdit ? QStringLiteral("       手机号：") : QStringLiteral("    手机号："), row));
    layout->addWidget(_labels.back());
    // Edit mode shows the phone as fixed text. The phone input is then hidden and in no layout,
    // but still exists, so applySizes() and phoneInput() need no special case.
    if (_isEdit) {
        _phoneText = new QLabel(_phone, row);
        // Keeps a phone string that looks like markup from being read as rich text.
        _phoneText->setTextFormat(Qt::PlainText);
        _phoneText->setObjectName(QStringLiteral("phoneText"));
        _labels.append(_phoneText);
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
    _inputRows.append(layout);
    _labels.append(new QLabel(_isEdit ? QStringLiteral("设置新密码：") : QStringLiteral("设置密码："), row));
    layout->addWidget(_labels.back());
    layout->addWidget(_passwordInput);
    layout->addStretch(1);
    return row;
}

QWidget* AddLessonPreparationAccountDialog::buildSaveStrip() {
    _save = new FilledButton(QStringLiteral("保存"),
                             {.radius = PageLooks::kFootButton.radius.value,
                              .fontSize = PageLooks::kFootButton.text.value,
                              .paddingY = kSavePadding.value});
    _save->setObjectName(QStringLiteral("saveButton"));
    connect(_save, &QPushButton::clicked, this, &AddLessonPreparationAccountDialog::save);
    // In add mode the whole strip at the button's height takes the tap.
    QWidget* strip = _isEdit ? new QWidget(this) : new TapArea(this);
    strip->setObjectName(QStringLiteral("saveStrip"));
    // In edit mode the strip is a plain widget, the cast gives null and only the button saves. In
    // add mode a tap beside the button saves as well.
    if (auto* tap = qobject_cast<Tappable*>(strip)) tap->onTap = [this] { save(); };
    _saveStrip = new QHBoxLayout(strip);
    _saveStrip->addStretch(1);
    // The button was made without a parent; from here the strip owns it.
    _save->setParent(strip);
    _saveStrip->addWidget(_save);
    _saveStrip->addStretch(1);
    return strip;
}
void AddLessonPreparationAccountDialog::onPhoneFocusChange(bool focused) {
    // Kept besides being painted, because applySizes() repaints the border later from this flag.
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
    // Focus events are only observed here; they go on to the input, which still needs them for its
    // cursor.
    return QWidget::eventFilter(watched, event);
}

void AddLessonPreparationAccountDialog::save() {
    // In edit mode the phone is the one given at construction, since the hidden input stays empty.
    // The password goes out as typed, even when empty. The inputs are not cleared, so after a
    // refused save the user can correct them and try again.
    if (_onSave) _onSave(_isEdit ? _phone : _phoneInput->text(), _passwordInput->text());
}

void AddLessonPreparationAccountDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // Only the rounded shape is filled; the corners outside it are left unpainted.
    panel.addRoundedRect(QRectF(rect()), PageLooks::kSidePanel.radius.scaled(), PageLooks::kSidePanel.radius.scaled());
    painter.fillPath(panel, Qt::white);
}
