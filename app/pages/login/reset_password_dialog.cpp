/*
 * Shows the password reset form as a modal panel on the overlay layer. The widget draws a state
 * object: fields are bound to its texts, controls call it, and its notifiers run showState().
 * Success and the close cross both end in finish(), which closes the state and emits closed.
 * showResetPasswordDialog() builds the barrier around the panel, disables the page beneath and
 * ties the lifetimes of page, dialog and overlay entry together through signals.
 */
#include "pages/login/reset_password_dialog.h"

#include "common/app_fonts.h"
#include "common/widget/custom_toast.h"
#include "common/widget/overlay_entry.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "pages/login/code_link.h"
#include "pages/login/error_box.h"
#include "pages/login/image_tap.h"
#include "pages/login/login_button.h"
#include "pages/login/login_field.h"
#include "pages/login/login_style.h"
#include "pages/login/reset_password_state.h"

#include <QCoroTask>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace LoginStyle;

namespace {
const QString kEyeOpen = QStringLiteral("assets/images/eye.png");
const QString kEyeClosed = QStringLiteral("assets/images/eye_close.png");
}

ResetPasswordDialog::ResetPasswordDialog(QString title_, QString buttonText_, int width, int height, QWidget* parent)
    : QWidget(parent),
      title(std::move(title_)),
      buttonText(std::move(buttonText_)),
      panelWidth(width),
      panelHeight(height),
      _state(new ResetPasswordDialogState([this] { Q_EMIT passwordReset(); }, this)) {
    setObjectName(QStringLiteral("ResetPasswordDialog"));
    setFixedSize(width, height);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, dialog::kForm.top, 0, dialog::kForm.bottom);
    layout->setSpacing(0);

    _titleLine = new QStackedWidget(this);
    _titleLine->setFixedHeight(dialog::kForm.titleHeight);
    _title = new QLabel(title, _titleLine);
    _title->setTextFormat(Qt::PlainText);
    _title->setAlignment(Qt::AlignCenter);
    _title->setFont(AppFonts::font(AppFonts::kMedium, dialog::kForm.titleSize));
    _title->setStyleSheet(QStringLiteral("color: black;"));
    auto* errorLine = new QWidget(_titleLine);
    auto* errorLayout = new QHBoxLayout(errorLine);
    // The insets leave the error box 750 - 2 * 224 = 302 pixels in the standard panel.
    errorLayout->setContentsMargins(dialog::kForm.errorInset, 0, dialog::kForm.errorInset, 0);
    _errorBox = new ErrorBox(dialog::kErrorBox, errorLine);
    errorLayout->addWidget(_errorBox);
    // Index 0 is the title and index 1 the error, as showState() expects.
    _titleLine->addWidget(_title);
    _titleLine->addWidget(errorLine);
    layout->addWidget(_titleLine);
    layout->addSpacing(dialog::kForm.belowTitle);

    // The fields are created without a parent; labelledRow() moves each into its row.
    _phone = new LoginField(dialog::kField, QStringLiteral("请输入手机号"), page::kPhoneMaxLength);
    _phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _phone->bind(_state->phoneInput);
    // Each row is laid out on its own, so the leading spaces bring this short label towards the
    // width of the code row's label and the fields roughly into line.
    layout->addWidget(labelledRow(QStringLiteral("       手机号："), _phone));
    layout->addSpacing(dialog::kForm.rowGap);

    _password = new LoginField(dialog::kField, QStringLiteral("请输入新密码"), page::kNoMaxLength);
    _password->edit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    _password->bind(_state->passwordInput);
    _eye = new ImageTap(kEyeClosed, dialog::kField.trailingIcon);
    _eye->onTap = [this] { _state->isPasswordVisible = !_state->isPasswordVisible(); };
    _password->setTrailing(_eye);
    layout->addWidget(labelledRow(QStringLiteral("       新密码："), _password));
    layout->addSpacing(dialog::kForm.rowGap);

    _code = new LoginField(dialog::kField, QStringLiteral("请输入验证码"), page::kCodeMaxLength);
    _code->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    _code->bind(_state->codeInput);
    _codeLink = new CodeLink(dialog::kCodeLink);
    _codeLink->onRequest = [this] { _state->sendCode(); };
    _code->setTrailing(_codeLink);
    layout->addWidget(labelledRow(QStringLiteral("短信验证码："), _code));
    // Takes the spare height and pushes the button down to the bottom margin. In the 390-pixel
    // panel, with rows of 48 and a button of 40, that is 390 - 359 = 31 pixels.
    layout->addStretch(1);

    _confirm = new FilledButton(buttonText, loginButtonLook(dialog::kButton), this);
    _confirm->setMinimumSize(dialog::kButton.minimum);
    connect(_confirm, &QPushButton::clicked, this, [this] { _state->resetConfirm(); });
    layout->addWidget(_confirm, 0, Qt::AlignHCenter);

    _close = new ImageTap(QStringLiteral("assets/images/dialog_close.png"), dialog::kClose.icon, this);
    _close->onTap = [this] { finish(); };

    for (LoginField* field : {_phone, _password, _code})
        connect(field, &LoginField::submitted, this, &ResetPasswordDialog::submit);
    // The validity flags are not watched, because nothing drawn here depends on them; submit()
    // reads them when Enter is pressed.
    for (const ObservableNotifier* n : {_state->errorText.notifier(), _state->isPasswordVisible.notifier(),
                                        _state->isCounting.notifier(), _state->countdown.notifier()})
        connect(n, &ObservableNotifier::changed, this, &ResetPasswordDialog::showState);
    // Slots run in the order they were connected. This connection is older than the toast's in
    // showResetPasswordDialog(), so on success closed goes out first and the page is enabled
    // before the toast's turn.
    connect(this, &ResetPasswordDialog::passwordReset, this, &ResetPasswordDialog::finish);
    showState();
}

// Covers a dialog destroyed without finish(), for example together with its parent. After finish()
// this is a second call, so close() has to tolerate being repeated. The state is a child object
// and is deleted only later, by the base class.
ResetPasswordDialog::~ResetPasswordDialog() { _state->close(); }

// Takes over the field and gives it all the width that the label and the side margins leave.
QWidget* ResetPasswordDialog::labelledRow(const QString& label, LoginField* field) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(dialog::kRow.left, 0, dialog::kRow.right, 0);
    layout->setSpacing(dialog::kRow.labelGap);
    auto* text = new QLabel(label, row);
    text->setTextFormat(Qt::PlainText);
    text->setFont(AppFonts::font(AppFonts::kRegular, dialog::kRow.labelSize));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(kLabel)));
    layout->addWidget(text);
    field->setParent(row);
    layout->addWidget(field, 1);
    return row;
}

void ResetPasswordDialog::showState() {
    const ResetPasswordDialogState& s = *_state;
    _errorBox->setText(s.errorText());
    _titleLine->setCurrentIndex(s.errorText().isEmpty() ? 0 : 1);
    _password->setMasked(!s.isPasswordVisible());
    _eye->setAsset(s.isPasswordVisible() ? kEyeOpen : kEyeClosed);
    _codeLink->setCounting(s.isCounting(), s.countdown());
}

void ResetPasswordDialog::submit() {
    // Enter only confirms a complete form; the button explains what is missing.
    if (_state->allValid()) _state->resetConfirm();
}

void ResetPasswordDialog::finish() {
    // The cross and a successful reset can both lead here, but closed must go out once. The flag
    // is set before the signal, so a listener that calls back in returns at once.
    if (_finished) return;
    _finished = true;
    _state->close();
    Q_EMIT closed();
}

void ResetPasswordDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // In the 750-pixel panel the cross sits at x = 750 - 15 - 24 = 711, y = 15. It is outside the
    // layout, so its place is set by hand.
    _close->move(width() - dialog::kClose.inset - dialog::kClose.icon.width(), dialog::kClose.inset);
}

void ResetPasswordDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), dialog::kPanel.radius, dialog::kPanel.radius);
}

namespace {
void showResetToast(QPointer<QWidget> context) {
    // The page may be gone by the time the reset succeeds; the guarded pointer is then null and no
    // toast appears.
    if (context) showCustomToast(context, QStringLiteral("密码重置成功，请重新登录"));
}
}

ResetPasswordDialog* showResetPasswordDialog(QWidget* context) {
    OverlayLayer* layer = OverlayLayer::of(context);
    // Without an overlay layer nothing is built and the page stays enabled, so callers have to
    // expect a null result.
    if (!layer) return nullptr;
    // The rectangle is read from the layer at each call, not fixed at the size it has now.
    auto* entry = new OverlayEntryWidget([layer] { return layer->rect(); });
    entry->setObjectName(QStringLiteral("ResetPasswordDialogEntry"));
    // The barrier takes every tap and closes nothing.
    auto* barrier = new TapArea(entry);
    barrier->setFill(QColor::fromRgba(dialog::kPanel.barrier), [] { return 0.0; });
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(barrier);

    auto* dialog = new ResetPasswordDialog(QStringLiteral("重置密码"), QStringLiteral("确定"), dialog::kPanel.size.width(), dialog::kPanel.size.height());
    auto* layout = new QGridLayout(barrier);
    layout->setContentsMargins(0, 0, 0, 0);
    // The centred grid cell keeps the fixed-size panel in the middle of the barrier.
    layout->addWidget(new TapBlocker(dialog), 0, 0, Qt::AlignCenter);

    // Inserted while the login form still holds the keyboard: the entry
    // gives it back to that field when it goes.
    const OverlayEntry handle = layer->insert(entry);
    QPointer<QWidget> opener(context);
    // Runs from two places, after closed and when the entry is destroyed. Enabling twice does no
    // harm, and the guarded pointer covers a page that has already been deleted.
    const auto release = [opener] {
        if (opener) opener->setEnabled(true);
    };
    // The form is enabled again before the entry goes, so that the field
    // can take the keyboard back.
    QObject::connect(dialog, &ResetPasswordDialog::closed, entry, [handle, release] {
        release();
        handle.remove();
    });
    // With the entry as context, the connection ends when the entry is destroyed.
    QObject::connect(dialog, &ResetPasswordDialog::passwordReset, entry, [opener] { showResetToast(opener); });
    // A login that was under way when the dialog opened takes its page away:
    // the dialog goes with it rather than cover the home window.
    if (context) {
        QObject::connect(context, &QObject::destroyed, entry, [handle] { handle.remove(); });
        // Modal for the keyboard too: typing, Tab and Enter belong to the
        // dialog's fields, not to the login form under the barrier.
        context->setEnabled(false);
        // Catches an entry that goes away without closed, which would otherwise leave the page
        // disabled. The page is the context, so the connection ends with it.
        QObject::connect(entry, &QObject::destroyed, context, release);
    }
    // Comes after the page was disabled, since that takes the focus away from the page's own
    // field.
    dialog->phoneField()->edit()->setFocus();
    return dialog;
}
