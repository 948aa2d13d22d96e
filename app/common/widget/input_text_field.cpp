/*
 * Wraps a QLineEdit or a QPlainTextEdit in a drawn border and keeps its text in step with a text
 * holder. A user's edit is checked by InputFilter::apply against _lastText, the last text taken,
 * then goes through userEdited to the holder and to onChanged. Text set by the program comes the
 * other way, from the holder to showControllerText, without the check. _syncing marks the field's
 * own writes so that they are not taken for edits. buildEditor must run before applyLook, which
 * needs an editor.
 */
#include "common/widget/input_text_field.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/input_filter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

QFont fieldFont() { return AppFonts::defaultFont(su::sp(InputTextField::kFontSize)); }

// Modifiers are not looked at, so Shift+Return finishes the edit too.
bool isDoneKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}

InputTextField::InputTextField(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("InputTextField"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    buildEditor();
    takeController(_args.controller);
    takeFocusNode(_args.focusNode);
    // Taken out of _args because the QPointer _prefix tracks the widget from here; a plain pointer
    // left behind could outlive it.
    QWidget* prefix = std::exchange(_args.prefix, nullptr);
    takePrefix(prefix);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &InputTextField::applyLook);
    applyLook();
}

InputTextField::~InputTextField() {
    // The editor goes first, so that its last focus events find the field whole.
    if (QWidget* e = editor()) {
        e->removeEventFilter(this);
        e->disconnect(this);
        delete e;
    }
    releaseController();
    releaseFocusNode();
}

QWidget* InputTextField::editor() const {
    return _line ? static_cast<QWidget*>(_line) : static_cast<QWidget*>(_plain);
}

QString InputTextField::text() const { return _line ? _line->text() : (_plain ? _plain->toPlainText() : QString()); }

void InputTextField::buildEditor() {
    const bool oneLine = _args.maxLines <= 1;
    if (QWidget* old = editor()) {
        // An editor of the right kind stays, with its cursor and undo history: going from 2 lines
        // to 5 only changes the height in applyLook, going from 1 to 3 replaces the editor.
        if ((_line != nullptr) == oneLine) return;
        old->removeEventFilter(this);
        old->disconnect(this);
        delete old;
        _line = nullptr;
        _plain = nullptr;
    }
    QWidget* created;
    if (oneLine) {
        _line = new QLineEdit(this);
        _line->setFrame(false);
        _line->setTextMargins(0, 0, 0, 0);
        _line->setValidator(new EditRuleValidator(
            [this](QString& input, int& pos) {
                // QLineEdit runs its validator on setText as well, so text from the program has to
                // be let through here unfiltered.
                if (_syncing) return QValidator::Acceptable;
                const std::optional<QString> taken = InputFilter::apply(_lastText, input, _args.maxLength, _args.inputFormatters);
                if (!taken) return QValidator::Invalid;
                if (*taken != input) {
                    input = *taken;
                    pos = qMin(pos, int(input.size()));
                }
                return QValidator::Acceptable;
            },
            _line));
        connect(_line, &QLineEdit::textEdited, this, &InputTextField::userEdited);
        connect(_line, &QLineEdit::returnPressed, this, &InputTextField::done);
        created = _line;
    } else {
        _plain = new QPlainTextEdit(this);
        _plain->setFrameShape(QFrame::NoFrame);
        _plain->document()->setDocumentMargin(0);
        _plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _plain->setTabChangesFocus(true);
        connect(_plain, &QPlainTextEdit::textChanged, this, &InputTextField::onPlainTextChanged);
        created = _plain;
    }
    created->setObjectName(QStringLiteral("InputTextFieldEditor"));
    created->installEventFilter(this);
    static_cast<QHBoxLayout*>(layout())->addWidget(created, 1);
    // A replacement editor gets the text back from the holder. On the first call there is no
    // holder yet, and takeController fills the editor.
    if (_textController) showControllerText(_textController->text());
}

void InputTextField::setArgs(Args args) {
    QWidget* prefix = std::exchange(args.prefix, nullptr);
    TextEditingController* oldController = _args.controller;
    FocusNode* oldFocusNode = _args.focusNode;
    _args = std::move(args);
    buildEditor();
    // Compared with the previous argument, not with _textController: when neither call passes a
    // holder, the field keeps its own and the text in it.
    if (_args.controller != oldController) {
        releaseController();
        takeController(_args.controller);
    }
    if (_args.focusNode != oldFocusNode) {
        releaseFocusNode();
        takeFocusNode(_args.focusNode);
    }
    takePrefix(prefix);
    applyLook();
}

void InputTextField::takeController(TextEditingController* given) {
    _ownController = given == nullptr;
    _textController = given ? given : new TextEditingController({}, this);
    connect(_textController, &TextEditingController::textChanged, this, &InputTextField::showControllerText);
    showControllerText(_textController->text());
    update();
}

void InputTextField::releaseController() {
    if (!_textController) return;
    _textController->disconnect(this);
    if (_ownController) delete _textController.data();
    _textController = nullptr;
    _ownController = false;
}

// The editor is handed over as a function, since buildEditor can replace it while the node stays
// the same.
void InputTextField::takeFocusNode(FocusNode* given) { _focus.take(given, this, [this] { return editor(); }); }

void InputTextField::releaseFocusNode() { _focus.release(this); }

void InputTextField::takePrefix(QWidget* prefix) {
    // The same prefix passed again must stop here, or it would be deleted just before being put
    // back into the layout.
    if (prefix == _prefix) return;
    delete _prefix.data();
    _prefix = prefix;
    if (_prefix) static_cast<QHBoxLayout*>(layout())->insertWidget(0, _prefix, 0, Qt::AlignVCenter);
}

void InputTextField::showControllerText(const QString& text) {
    // A text set by the program is shown as it is: the length limit and the
    // filters hold for the user's edits.
    _lastText = text;
    // A signal that only echoes the user's own edit ends here; setting the text again would move
    // the cursor and clear the undo history.
    if (this->text() == text) return;
    _syncing = true;
    if (_line) _line->setText(text);
    if (_plain) _plain->setPlainText(text);
    _syncing = false;
    update();
}

// QPlainTextEdit takes no validator, so the edit is already made when it is checked, and a refusal
// has to put the old text back. Changes of format also emit this signal; the comparison with
// _lastText drops them.
void InputTextField::onPlainTextChanged() {
    if (_syncing) return;
    const QString now = _plain->toPlainText();
    if (now == _lastText) return;
    const std::optional<QString> taken = InputFilter::apply(_lastText, now, _args.maxLength, _args.inputFormatters);
    if (!taken || *taken != now) {
        // A refused insertion: "abcd" with the cursor at 2 became "abxcd" with the cursor at 3,
        // and 3 - (5 - 4) gives 2 again. A refused Backspace: "12" became "1" with the cursor at
        // 1, and 1 - (1 - 2) gives 2.
        const int cursor = _plain->textCursor().position();
        const QString shown = taken.value_or(_lastText);
        // A refused edit puts the cursor back where it stood before it; a cut
        // paste leaves it at the end of what was kept.
        const int position = taken ? qMin(cursor, int(shown.size())) : cursor - int(now.size() - shown.size());
        _syncing = true;
        _plain->setPlainText(shown);
        QTextCursor c = _plain->textCursor();
        c.setPosition(qBound(0, position, int(shown.size())));
        _plain->setTextCursor(c);
        _syncing = false;
        if (!taken) return;
    }
    userEdited(*taken);
}

// _lastText is the base for the next check. The holder is written before onChanged runs, so that
// the callback finds the new text in it.
void InputTextField::userEdited(const QString& text) {
    _lastText = text;
    if (_textController) {
        _syncing = true;
        _textController->setText(text);
        _syncing = false;
    }
    if (_args.onChanged) _args.onChanged(text);
}

void InputTextField::done() {
    if (QWidget* e = editor()) e->clearFocus();
}

// Focus events are only watched and still reach the editor. Return is swallowed for the multi-line
// editor alone; the one-line editor gets to done through returnPressed.
bool InputTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor()) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (_focus.node) _focus.node->setHasFocus(event->type() == QEvent::FocusIn);
            update();
        } else if (_plain && isDoneKey(event)) {
            // The action key finishes the edit; it does not start a new line.
            done();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InputTextField::applyLook() {
    const QFont font = fieldFont();
    const QFontMetricsF metrics(font);
    QWidget* e = editor();
    e->setFont(font);
    QPalette palette = e->palette();
    palette.setColor(QPalette::Text, _args.textColor);
    palette.setColor(QPalette::PlaceholderText, _args.hintColor);
    palette.setColor(QPalette::Base, Qt::transparent);
    e->setPalette(palette);
    e->setInputMethodHints(_args.keyboardType == KeyboardType::number ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    const int lines = qMax(1, _args.maxLines);
    // Rounded up so that the last line is not clipped: 3 lines of 16.4 make 49.2 and give 50. With
    // a padding of 10 above and below, the field is then 70 high.
    const int editorHeight = qCeil(metrics.lineSpacing() * lines);
    e->setFixedHeight(editorHeight);
    if (_line) {
        _line->setPlaceholderText(_args.hintText);
    } else {
        _plain->setPlaceholderText(_args.hintText);
    }
    layout()->setContentsMargins(su::wi(kPaddingX), su::hi(kPaddingY), su::wi(kPaddingX), su::hi(kPaddingY));
    setFixedHeight(editorHeight + 2 * su::hi(kPaddingY));
    updateGeometry();
    update();
}

QColor InputTextField::currentBorderColor() const {
    if (_args.isError) return QColor::fromRgba(kErrorColor);
    const bool focused = _focus.node ? _focus.node->hasFocus() : false;
    return focused ? _args.focusBorderColor : _args.borderColor;
}

QSize InputTextField::sizeHint() const { return QSize(layout()->sizeHint().width(), height()); }

void InputTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double stroke = su::w(kBorderWidth);
    const double radius = su::r(kRadius);
    // The pen runs along the middle of the outline, so the box is drawn in by half the stroke: at
    // width 1 it starts at 0.5 and the line covers 0 to 1.
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(currentBorderColor(), stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, radius, radius);
}
