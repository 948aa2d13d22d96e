/*
 * Builds the login card once and then redraws it from the controller's observables. Input goes one
 * way: fields and icons write to the controller, its notifiers fire, and showState() brings every
 * part in line with the new values. Login starts either from the button, which follows the current
 * mode, or from Enter in the code or password field, which starts that field's own kind of login.
 * Overlaid controls are placed by hand on each resize, while the card's content uses layouts.
 */
#include "pages/login/login_page.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/widget/custom_toast.h"
#include "pages/login/code_link.h"
#include "pages/login/error_box.h"
#include "pages/login/image_tap.h"
#include "pages/login/login_button.h"
#include "pages/login/login_card.h"
#include "pages/login/login_controller.h"
#include "pages/login/login_field.h"
#include "pages/login/login_mode_row.h"
#include "pages/login/login_style.h"
#include "pages/login/reset_password_dialog.h"
#include "platform/host.h"
#include "platform/window_manager.h"

#include <QCoroTask>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace LoginStyle;

namespace {
const QString kEyeOpen = QStringLiteral("assets/images/eye.png");
const QString kEyeClosed = QStringLiteral("assets/images/eye_close.png");
}

LoginPage::LoginPage(BoundController<LoginController> controller, QWidget* parent)
    : QWidget(parent),
      _controller(std::move(controller)),
      _close(new ImageTap(QStringLiteral("assets/images/login_close.png"), page::kClose.icon, this)),
      _card(new LoginCard(this)) {
    setObjectName(QStringLiteral("LoginPage"));
    _close->onTap = [this] { closeClient(); };
    // The card has to be complete before the state is drawn, because showState() uses its widgets
    // without checking them. The direct call to showState() afterwards draws the starting values,
    // for which no change signal comes.
    buildCard();
    watchState();
    showState();
}

void LoginPage::buildCard() {
    auto* layout = new QVBoxLayout(_card);
    layout->setContentsMargins(page::kCard.padding, page::kCard.padding, page::kCard.padding, page::kCard.padding);
    layout->setSpacing(0);

    _header = new QStackedWidget(_card);
    _header->setFixedHeight(page::kModeRow.height);
    _modeRow = new LoginModeRow(_header);
    // Only the state is set here. The change signal leads to showState(), which then moves the
    // highlight and switches the form.
    _modeRow->onPick = [this](int mode) { _controller->loginType = mode; };
    _errorBox = new ErrorBox(page::kErrorBox, _header);
    _header->addWidget(_modeRow);
    _header->addWidget(_errorBox);
    layout->addWidget(_header);
    layout->addSpacing(page::kModeRow.below);

    _phone = new LoginField(page::kField, QStringLiteral("请输入手机号"), page::kPhoneMaxLength, _card);
    _phone->setLeadingIcon(QStringLiteral("assets/images/login_phone.png"));
    // Input method hints guide on-screen keyboards and do not filter what a hardware keyboard
    // types.
    _phone->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _phone->bind(_controller->phoneInput);
    layout->addWidget(_phone);
    layout->addSpacing(page::kFieldGap);

    _forms = new QStackedWidget(_card);
    auto* passwordForm = new QWidget(_forms);
    auto* passwordLayout = new QVBoxLayout(passwordForm);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    passwordLayout->setSpacing(0);
    _password = new LoginField(page::kField, QStringLiteral("请输入密码"), page::kNoMaxLength, passwordForm);
    _password->setLeadingIcon(QStringLiteral("assets/images/lock.png"));
    _password->edit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    _password->bind(_controller->passwordInput);
    // Made without a parent, since setTrailing() places it inside the password field.
    _eye = new ImageTap(kEyeClosed, page::kField.trailingIcon);
    _eye->onTap = [this] { _controller->isPasswordVisible = !_controller->isPasswordVisible(); };
    _password->setTrailing(_eye);
    passwordLayout->addWidget(_password);
    passwordLayout->addSpacing(page::kForgot.gap);
    _forgot = new QLabel(QStringLiteral("忘记密码"), passwordForm);
    _forgot->setFixedHeight(page::kForgot.height);
    _forgot->setFont(AppFonts::font(AppFonts::kRegular, page::kForgot.fontSize));
    _forgot->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(kTheme)));
    _forgot->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter() watches its mouse releases.
    _forgot->installEventFilter(this);
    passwordLayout->addWidget(_forgot, 0, Qt::AlignRight);
    // The tails make both forms equally tall, so the button stays put when the mode changes: 48 +
    // 10 + 20 + 92 = 170 here, and 48 + 122 = 170 in the code form.
    passwordLayout->addSpacing(page::kPasswordFormTail);

    auto* codeForm = new QWidget(_forms);
    auto* codeLayout = new QVBoxLayout(codeForm);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->setSpacing(0);
    _code = new LoginField(page::kField, QStringLiteral("请输入验证码"), page::kCodeMaxLength, codeForm);
    _code->setLeadingIcon(QStringLiteral("assets/images/login_code.png"));
    _code->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    _code->bind(_controller->codeInput);
    _codeLink = new CodeLink(page::kCodeLink);
    _codeLink->onRequest = [this] { _controller->sendCode(); };
    _code->setTrailing(_codeLink);
    codeLayout->addWidget(_code);
    codeLayout->addSpacing(page::kCodeFormTail);

    // The order fixes the indexes that showState() uses: 0 for the password form, 1 for the code
    // form.
    _forms->addWidget(passwordForm);
    _forms->addWidget(codeForm);
    layout->addWidget(_forms);

    _button = new LoginButton(_card);
    connect(_button, &QPushButton::clicked, this, &LoginPage::pressLogin);
    layout->addWidget(_button);
    layout->addStretch(1);

    connect(_code, &LoginField::submitted, this, &LoginPage::submitCode);
    connect(_password, &LoginField::submitted, this, &LoginPage::submitPassword);
}

void LoginPage::watchState() {
    LoginController* c = _controller;
    // The three input texts are left out because their fields are bound to them directly. A new
    // observable that showState() reads has to be added to this list, or its changes stay
    // invisible until another one fires. All of these signals redraw the whole state, so
    // showState() has to stay cheap and free of side effects on what it reads.
    for (const ObservableNotifier* n :
         {c->loginType.notifier(), c->errorText.notifier(), c->isPasswordVisible.notifier(), c->isLoading.notifier(),
          c->isCounting.notifier(), c->countdown.notifier(), c->isPhoneValid.notifier(), c->isCodeValid.notifier(),
          c->isPasswordValid.notifier()})
        connect(n, &ObservableNotifier::changed, this, &LoginPage::showState);
}

void LoginPage::showState() {
    if (!_controller) return;
    const LoginController& c = *_controller;
    const bool codeMode = c.loginType() == LoginController::kCodeMode;
    _modeRow->setMode(c.loginType());
    _errorBox->setText(c.errorText());
    // The error takes the place of the mode titles, which return as soon as the text is empty. The
    // cast gives both branches of the conditional a common pointer type.
    _header->setCurrentWidget(c.errorText().isEmpty() ? static_cast<QWidget*>(_modeRow) : _errorBox);
    _forms->setCurrentIndex(codeMode ? 1 : 0);
    _password->setMasked(!c.isPasswordVisible());
    _eye->setAsset(c.isPasswordVisible() ? kEyeOpen : kEyeClosed);
    _codeLink->setCounting(c.isCounting(), c.countdown());
    _button->setReady(c.inputsValid());
    _button->setLoading(c.isLoading());
}

void LoginPage::pressLogin() {
    // A press with incomplete inputs does nothing and shows no message, unlike Enter in a field,
    // which answers with a toast.
    if (!_controller || !_controller->inputsValid()) return;
    if (_controller->loginType() == LoginController::kCodeMode)
        _controller->login();
    else
        _controller->loginPassword();
}

void LoginPage::submitCode() {
    // Checks the two flags this kind of login needs and does not look at loginType, since the
    // signal comes from the code field itself.
    if (_controller->isPhoneValid() && _controller->isCodeValid())
        _controller->login();
    else
        showCustomToast(this, QStringLiteral("请检查手机号或验证码是否完整"));
}

void LoginPage::submitPassword() {
    // The password counterpart of submitCode(): a valid code plays no part here.
    if (_controller->isPhoneValid() && _controller->isPasswordValid())
        _controller->loginPassword();
    else
        showCustomToast(this, QStringLiteral("请检查手机号或密码是否完整"));
}

void LoginPage::closeClient() {
    // Issued in this order without waiting; the service is not told.
    if (WindowManager* wm = Host::windowManager()) {
        wm->minimize();
        wm->destroy();
    }
    // Runs whether or not there was a window manager to call.
    Host::exitProcess(0);
}

void LoginPage::openPasswordReset() { showResetPasswordDialog(this); }

bool LoginPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _forgot && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release counts only when it happens over the label, so dragging away cancels the
        // tap.
        if (mouse->button() == Qt::LeftButton && _forgot->rect().contains(mouse->position().toPoint()))
            openPasswordReset();
        // Releases of other buttons, or outside the label, are consumed too and do not reach it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LoginPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both controls keep their distance from the right edge. At a width of 1000 the cross sits at
    // x = 1000 - 24 - 24 = 952 and the card at x = 1000 - 128 - 404 = 468.
    _close->move(width() - page::kClose.inset - page::kClose.icon.width(), page::kClose.inset);
    _card->move(width() - page::kCard.inset - page::kCard.size.width(), page::kCard.inset);
}

void LoginPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QString background = QStringLiteral("assets/images/login_bg.png");
    // The pixmap is requested for the current size and pixel ratio, so it follows resizes and
    // screen changes.
    p.drawPixmap(rect(), Assets::pixmap(background, size(), devicePixelRatioF()));
}
