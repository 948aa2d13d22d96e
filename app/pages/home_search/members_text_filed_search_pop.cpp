/*
 * Runs a text input and its result menu around one number, _count; the row texts stay with the
 * owner and are asked for by index when rows are built. Typing goes through onTextChanged to the
 * owner's onSearch, and the answer comes back through refreshList, which rebuilds the rows before
 * the menu is shown. The event filter on the editor opens the menu again on focus or a press,
 * while losing the focus or picking a row hides it.
 */
#include "pages/home_search/members_text_filed_search_pop.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/asset_image.h"
#include "common/widget/clear_layout.h"
#include "common/widget/focus_node.h"
#include "common/widget/highlight_text.h"
#include "common/widget/input_text_field.h"
#include "common/widget/text_editing_controller.h"

#include <QLabel>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One result line; the press itself picks it, so a press that drags off
// the row still counts.
class SearchResultRow : public QWidget {
public:
    SearchResultRow(int row, std::function<void(int)> onPress, QWidget* parent)
        : QWidget(parent), _row(row), _onPress(std::move(onPress)) {
        setObjectName(QStringLiteral("SearchResultRow"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() != Qt::LeftButton || !_onPress) return;
        // Calls a copy, because picking may rebuild or close the menu and so delete this row, and
        // _onPress with it, while the function is still running.
        const auto onPress = _onPress;
        onPress(_row);
    }
    // Accepted like the press, so neither event travels on to the widgets behind the row.
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

private:
    int _row;
    std::function<void(int)> _onPress;
};

}  // namespace

MembersTextFiledSearchPop::MembersTextFiledSearchPop(Args args, QWidget* parent)
    : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("MembersTextFiledSearchPop"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kFieldBackground));
    setPalette(palette);

    _text = new TextEditingController(QString(), this);
    _focus = new FocusNode(this);
    _input = new InputTextField(
        {
            .maxLength = kMaxLength,
            .maxLines = 1,
            .hintText = _args.hintText,
            .controller = _text,
            .focusNode = _focus,
            .onChanged = [this](const QString& text) { onTextChanged(text); },
            .keyboardType = KeyboardType::text,
            .isError = false,
            .prefix = AssetImage::sized(kSearchIcon, kIconWidth.value, kIconHeight.value),
        },
        this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_input);
    _input->editor()->installEventFilter(this);
    connect(_focus, &FocusNode::focusChanged, this, &MembersTextFiledSearchPop::onFocusChanged);

    _menu = new AnchoredPopMenu(_input, [this] { return buildMenu(); }, [this] { return menuBoxSize(); }, this);
    _menu->setAnchorPressesInside(true);
    // Set before subscribing, so the starting count triggers no refill. _menu has to exist by the
    // time the subscription can fire, since fillMenu reads it.
    _count.set(_args.itemCount);
    _count.subscribe(this, [this] { fillMenu(); });
    // Row heights are turned into pixels when the rows are built, so a change of the screen scale
    // needs a refill, not just a new layout.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] { fillMenu(); });
    applyWidth();
}

// The child widgets are deleted by the QWidget destructor, after this class's members are gone.
// Cutting both links here keeps a late focus change or editor event from reaching a half-destroyed
// object.
MembersTextFiledSearchPop::~MembersTextFiledSearchPop() {
    _focus->disconnect(this);
    _input->editor()->removeEventFilter(this);
}

void MembersTextFiledSearchPop::setArgs(Args args) {
    const int count = _count.value();
    const QString hint = args.hintText;
    _args = std::move(args);
    // The live count wins over the one in the new args: itemCount matters only at construction,
    // later counts come through refreshList.
    _args.itemCount = count;
    if (hint != _input->args().hintText) {
        InputTextField::Args input = _input->args();
        input.hintText = hint;
        input.prefix = AssetImage::sized(kSearchIcon, kIconWidth.value, kIconHeight.value);
        _input->setArgs(std::move(input));
        // Qt keeps one entry per filter object, so installing it again on the same editor doesn't
        // deliver events twice.
        _input->editor()->installEventFilter(this);
    }
    applyWidth();
    // The new itemText may give other texts for the same count, so an open menu is filled again.
    fillMenu();
}

void MembersTextFiledSearchPop::applyWidth() {
    setFixedWidth(qMax(0, qRound(_args.fieldWidth)));
    if (_menu) _menu->relayout();
}

QString MembersTextFiledSearchPop::text() const { return _text->text(); }

bool MembersTextFiledSearchPop::isMenuShowing() const { return _menu->isShowing(); }

void MembersTextFiledSearchPop::onTextChanged(const QString& text) {
    if (text.isEmpty()) {
        // An open menu stays open, showing nothing.
        refreshList(0);
        return;
    }
    if (!_args.onSearch) return;
    // The answer may come after this field is deleted; the guarded pointer turns it into a no-op
    // then.
    QPointer<MembersTextFiledSearchPop> self(this);
    // Counts are applied in the order the searches complete.
    _args.onSearch(text, [self](std::optional<int> count) {
        if (!self) return;
        self->refreshList(count);
        // Shown after the refill, so it opens at the new height. A count of zero or no count opens
        // it too, to show the line that says there is nothing.
        if (!self->_menu->isShowing()) self->_menu->show();
    });
}

void MembersTextFiledSearchPop::refreshList(std::optional<int> count) {
    int n = count.value_or(0);
    // Covers an answer that arrives after the input was cleared: type a letter, clear it, and a
    // late count of 5 still becomes 0.
    if (text().isEmpty()) n = 0;
    if (n == _count.value()) {
        // The owner's rows may have changed while their number stayed.
        fillMenu();
        return;
    }
    // The subscription made in the constructor refills the menu from here.
    _count.set(n);
}

void MembersTextFiledSearchPop::onFocusChanged(bool focused) {
    if (!focused) _menu->hide();
}

namespace {
// The focus the user gives: a press, Tab or Backtab. What code hands back (an
// overlay that closes, the window active again) leaves the box idle. Qt also
// hands on the focus of a panel that hides as if by Tab; the focus guard of
// the home window lets that focus go before it can arrive here.
bool givenByUser(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}
}  // namespace

bool MembersTextFiledSearchPop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _input->editor()) {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Qt delivers the focus change before the press that caused it. This flag lets the
            // press handler below recognise that first press and skip it once.
            _focusedByPress = reason == Qt::MouseFocusReason;
            // Focus alone opens the menu only when there is text; a press on an already focused
            // input opens it even when empty.
            if (givenByUser(reason) && !text().isEmpty()) _menu->show();
        } else if (event->type() == QEvent::FocusOut)
            _focusedByPress = false;
        else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // The press that brought the focus is not a press on a focused
            // input: gaining the focus has decided already. The second press
            // of a quick pair arrives as a double click and is a press too.
            const bool wasFocused = _focus->hasFocus() && !_focusedByPress;
            _focusedByPress = false;
            if (wasFocused) _menu->show();
        }
    }
    // The events are only observed: the base filter returns false, so the editor still handles
    // them.
    return QWidget::eventFilter(watched, event);
}

// Builds the menu content and fills it at once, which also sets _contentHeight, the value
// menuBoxSize depends on. The column gets its layout before fillColumn runs, as that method adds
// the rows to it.
QWidget* MembersTextFiledSearchPop::buildMenu() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("SearchMenuScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("SearchMenuRows"));
    column->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Keeps the rows together at the top instead of spreading them when the viewport is taller
    // than they are.
    layout->setAlignment(Qt::AlignTop);
    scroll->setWidget(column);
    fillColumn(column);
    return scroll;
}

QSize MembersTextFiledSearchPop::menuBoxSize() const {
    // The menu grows with its rows up to the maximum. At a scale of 1, 5 rows give 5 * 36 = 180,
    // while 10 rows would need 360 and are held at 300, the rest being reached by scrolling.
    return QSize(qRound(_args.fieldWidth), qMin(_contentHeight, kMenuMaxHeight.px()));
}

void MembersTextFiledSearchPop::fillMenu() {
    auto* scroll = qobject_cast<QScrollArea*>(_menu->content());
    // Without content there is nothing to refill; buildMenu reads the count and the texts afresh.
    if (!scroll || !scroll->widget()) return;
    fillColumn(scroll->widget());
    _menu->relayout();
}

// Rebuilds all rows from the current count and text and records their total height. Callers that
// change an open menu must relayout it afterwards, as fillMenu does.
void MembersTextFiledSearchPop::fillColumn(QWidget* column) {
    QLayout* layout = column->layout();
    clearLayout(layout);
    const int count = _count.value();
    const QString keyword = text();
    if (count < 1) {
        _contentHeight = 0;
        // Only blanks typed, or nothing: the menu stays empty with a height of 0.
        if (keyword.trimmed().isEmpty()) return;
        auto* none = new QLabel(kNoneText, column);
        none->setObjectName(QStringLiteral("SearchNoneLine"));
        none->setAlignment(Qt::AlignCenter);
        none->setFont(AppFonts::font(AppFonts::kRegular, kNoneFontSize.scaled()));
        QPalette palette = none->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(kNoneColor));
        none->setPalette(palette);
        none->setFixedHeight(kNoneHeight.px());
        layout->addWidget(none);
        _contentHeight = none->height();
        return;
    }
    const int rowHeight = kRowHeight.px();
    for (int row = 0; row < count; ++row) {
        auto* line = new SearchResultRow(row, [this](int picked) { pick(picked); }, column);
        line->setFixedHeight(rowHeight);
        auto* rowLayout = new QHBoxLayout(line);
        rowLayout->setContentsMargins(kRowPaddingX.px(), 0, kRowPaddingX.px(), 0);
        auto* label = new HighlightText({.text = _args.itemText ? _args.itemText(row) : QString(), .keyword = keyword},
                                        line);
        // Lets a press on the text fall through to the row, which is the widget that handles it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        rowLayout->addWidget(label);
        layout->addWidget(line);
    }
    // Exact because the layout has no margins or spacing; either would have to be added here.
    _contentHeight = count * rowHeight;
}

void MembersTextFiledSearchPop::pick(int row) {
    QPointer<MembersTextFiledSearchPop> self(this);
    // Copied because the owner may call setArgs, or delete this field, from inside its own
    // callback; the check after the call covers the deletion.
    const auto onSelect = _args.onSelect;
    if (onSelect) onSelect(row);
    if (!self) return;
    _focus->unfocus();
    // Closed also when the input did not hold the focus.
    _menu->hide();
}

QList<QWidget*> MembersTextFiledSearchPop::resultRows() const {
    QWidget* content = _menu->content();
    if (!content) return {};
    // Found by object name, the one set in the row's constructor; renaming it there would leave
    // this list empty.
    return content->findChildren<QWidget*>(QStringLiteral("SearchResultRow"));
}

bool MembersTextFiledSearchPop::showsNone() const {
    QWidget* content = _menu->content();
    return content && content->findChild<QLabel*>(QStringLiteral("SearchNoneLine"));
}
