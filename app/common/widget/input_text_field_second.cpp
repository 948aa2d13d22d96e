/*
 * Edits a single line in a QLineEdit that paints its own hint, inside a border chosen by focus.
 * The validator checks a user's edit against _lastText, then userEdited passes it to the text
 * holder, if there is one, and to onChanged. The holder's own changes arrive in
 * showControllerText, which sets _syncing so that the validator lets them through. Return ends in
 * submitted, which drops the focus and reports the text. applyLook turns the arguments and the
 * screen scale into fonts, colours and fixed heights, and runs again when either changes.
 */
#include "common/widget/input_text_field_second.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/input_filter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace {

// The line edit of the field, drawing the hint at the hint's own size: the
// caller's text style may use another one.
class HintLineEdit : public QLineEdit {
public:
    // QLineEdit keeps this much room left of its text.
    static constexpr int kTextMargin = 2;
    using QLineEdit::QLineEdit;
    QFont hintFont;

protected:
    // The base class paints first, so the hint lies on top of its background. No placeholder text
    // is set on the editor, which would be drawn as well, in the text's font.
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        if (!text().isEmpty()) return;
        QPainter painter(this);
        painter.setFont(hintFont);
        painter.setPen(palette().color(QPalette::PlaceholderText));
        const QRect room = contentsRect().adjusted(kTextMargin, 0, 0, 0);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, InputTextFieldSecond::kHint);
    }
};

}

InputTextFieldSecond::InputTextFieldSecond(Args args, QWidget* parent)
    : QWidget(parent), _args(std::move(args)), _line(new HintLineEdit(this)) {
    setObjectName(QStringLiteral("InputTextFieldSecond"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->addWidget(_line, 1);
    _line->setObjectName(QStringLiteral("InputTextFieldSecondEditor"));
    _line->setFrame(false);
    _line->setTextMargins(0, 0, 0, 0);
    _line->setValidator(new EditRuleValidator(
        [this](QString& input, int& pos) {
            // setText runs the validator too, and text from the holder must not be filtered.
            if (_syncing) return QValidator::Acceptable;
            const std::optional<QString> taken = InputFilter::apply(_lastText, input, 0, _args.inputFormatters);
            if (!taken) return QValidator::Invalid;
            if (*taken != input) {
                input = *taken;
                pos = qMin(pos, int(input.size()));
            }
            return QValidator::Acceptable;
        },
        _line));
    _line->installEventFilter(this);
    connect(_line, &QLineEdit::textEdited, this, &InputTextFieldSecond::userEdited);
    connect(_line, &QLineEdit::returnPressed, this, &InputTextFieldSecond::submitted);
    takeController(_args.controller);
    takeFocusNode(_args.focusNode);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &InputTextFieldSecond::applyLook);
    applyLook();
}

InputTextFieldSecond::~InputTextFieldSecond() {
    _line->removeEventFilter(this);
    _line->disconnect(this);
    delete _line;
    // The function given to _focus reads _line, so during the release below it has to return null
    // and not a deleted editor.
    _line = nullptr;
    if (_controller) _controller->disconnect(this);
    releaseFocusNode();
}

QString InputTextFieldSecond::text() const { return _line->text(); }

void InputTextFieldSecond::setArgs(Args args) {
    TextEditingController* oldController = _args.controller;
    FocusNode* oldFocusNode = _args.focusNode;
    _args = std::move(args);
    if (_args.controller != oldController) {
        if (_controller) _controller->disconnect(this);
        takeController(_args.controller);
    }
    if (_args.focusNode != oldFocusNode) {
        releaseFocusNode();
        takeFocusNode(_args.focusNode);
    }
    applyLook();
}

// Without a holder the text already in the editor stays and becomes the base for checking the next
// edit. With one, the holder's text replaces it. The field is not the owner in either case, so
// changing holders only cuts the connection.
void InputTextFieldSecond::takeController(TextEditingController* given) {
    _controller = given;
    if (!_controller) {
        _lastText = _line->text();
        return;
    }
    connect(_controller, &TextEditingController::textChanged, this, &InputTextFieldSecond::showControllerText);
    showControllerText(_controller->text());
}

void InputTextFieldSecond::takeFocusNode(FocusNode* given) { _focus.take(given, this, [this] { return static_cast<QWidget*>(_line); }); }

void InputTextFieldSecond::releaseFocusNode() { _focus.release(this); }

void InputTextFieldSecond::showControllerText(const QString& text) {
    _lastText = text;
    if (_line->text() == text) return;
    // setText does not emit textEdited, so neither userEdited nor onChanged runs for a text that
    // comes from the holder.
    _syncing = true;
    _line->setText(text);
    _syncing = false;
}

void InputTextFieldSecond::userEdited(const QString& text) {
    _lastText = text;
    if (_controller) _controller->setText(text);
    if (_args.onChanged) _args.onChanged(text);
}

void InputTextFieldSecond::submitted() {
    // Copied before the focus goes: clearing it notifies the focus node, and whatever its
    // listeners do to the field, onSubmitted still gets the text as it was at Return.
    const QString text = _line->text();
    _line->clearFocus();
    if (_args.onSubmitted) _args.onSubmitted(text);
}

bool InputTextFieldSecond::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _line && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (_focus.node) _focus.node->setHasFocus(event->type() == QEvent::FocusIn);
        update();
    }
    return QWidget::eventFilter(watched, event);
}

FieldBorder InputTextFieldSecond::baseBorder() {
    // Scaled at each call, so this border follows a change of screen scale, while a border from
    // the caller is drawn with the numbers it gave.
    return {AppColors::color(kBaseBorderColor), su::w(kBaseBorderWidth), su::r(kBaseBorderRadius)};
}

FieldBorder InputTextFieldSecond::currentBorder() const {
    const bool focused = _focus.node && _focus.node->hasFocus();
    // Each state falls back on its own: with only focusedBorder given, the field shows the base
    // border until it gets the focus.
    const std::optional<FieldBorder>& chosen = focused ? _args.focusedBorder : _args.enabledBorder;
    return chosen.value_or(baseBorder());
}

TextStyle InputTextFieldSecond::textStyle() const {
    if (_args.textStyle) return *_args.textStyle;
    TextStyle style;
    style.color = AppColors::color(AppColors::kMainText);
    style.fontSize = su::sp(kHintFontSize);
    style.font = AppFonts::defaultFont(style.fontSize);
    return style;
}

QFont InputTextFieldSecond::hintFont() { return AppFonts::defaultFont(su::sp(kHintFontSize)); }

void InputTextFieldSecond::applyLook() {
    const TextStyle style = textStyle();
    _line->setFont(style.font);
    static_cast<HintLineEdit*>(_line)->hintFont = hintFont();
    QPalette palette = _line->palette();
    palette.setColor(QPalette::Text, style.color);
    palette.setColor(QPalette::PlaceholderText, AppColors::color(kHintColor));
    palette.setColor(QPalette::Base, Qt::transparent);
    _line->setPalette(palette);
    _line->setInputMethodHints(_args.keyboardType == KeyboardType::number ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    // The taller of text and hint decides, so that neither is clipped: a text of 16.2 and a hint
    // of 19.5 give 20. With insets of 6 above and below, the field is 32 high. The border adds
    // nothing, as it is drawn inside that height.
    const int lineHeight = qCeil(qMax(style.lineHeight(), QFontMetricsF(hintFont()).height()));
    _line->setFixedHeight(lineHeight);
    layout()->setContentsMargins(_args.textInset);
    setFixedHeight(lineHeight + _args.textInset.top() + _args.textInset.bottom());
    updateGeometry();
    update();
}

void InputTextFieldSecond::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FieldBorder border = currentBorder();
    // Half the width keeps the whole stroke inside the widget: a border of 3 is drawn in by 1.5. A
    // width of 0 still shows a thin line, because Qt draws such a pen one pixel wide.
    const double inset = border.width / 2;
    painter.setPen(QPen(border.color, border.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), border.radius, border.radius);
}
