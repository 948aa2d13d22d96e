/*
 * Builds a side panel from a fixed title, a scrolling list and a fixed bottom bar, and draws it
 * from lists that the opener owns. A tap changes nothing here: it calls a function in Requests,
 * the opener alters its lists, and the subscriptions redraw. The list is rebuilt whole each time,
 * so rows hold no state that could go stale. The child widgets must exist before applySizes runs,
 * since it sizes them and triggers the first drawing.
 */
#include "pages/home_print_list/dialog/print_list_custom_dialog.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/border_line_button.h"
#include "common/widget/clear_layout.h"
#include "common/widget/filled_button.h"
#include "common/widget/panel_title_bar.h"
#include "common/widget/tap_area.h"
#include "core/base/utils/debug_line.h"
#include "pages/home_print_list/dialog/print_list_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace PrintListStyle;

namespace {

// Tall enough for any page area: the overlay's layout cuts it to the area.
constexpr int kFillHeight = 1 << 20;

// Makes a tick picture that ignores the mouse, so a press on it reaches the header or row around
// it. The parent's pixel ratio is used because the label itself is not shown yet.
QLabel* checkImage(bool ticked, QWidget* parent) {
    auto* image = new QLabel(parent);
    const QSize side(kList.checkSide.px(), kList.checkSide.px());
    image->setFixedSize(side);
    image->setPixmap(Assets::pixmap(ticked ? kTicked : kUnticked, side, parent->devicePixelRatioF()));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

const BorderLineButton::Look kDeleteLook{.text = kDelete,
                                         .color = kDeleteRed,
                                         .radius = kButton.radius,
                                         .fontSize = kButton.font,
                                         .family = AppFonts::kMedium};
const FilledButton::Look kPrintLook{.radius = kButton.radius.value,
                                    .fontSize = kButton.font.value,
                                    .family = AppFonts::kMedium,
                                    .size = {kButton.width.value, kButton.height.value}};

}  // namespace

PrintListCustomDialog::PrintListCustomDialog(Requests requests, std::function<void()> onBack,
                                             std::function<void()> onPrint, QWidget* parent)
    : QWidget(parent), _requests(std::move(requests)), _onBack(std::move(onBack)), _onPrint(std::move(onPrint)) {
    setObjectName(QStringLiteral("PrintListCustomDialog"));
    // The width is set in applySizes; the height takes what the surrounding layout gives, up to
    // the very tall sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitle());

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PrintListScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    _listBody = new QWidget;
    _listBody->setObjectName(QStringLiteral("PrintListBody"));
    _listLayout = new QVBoxLayout(_listBody);
    _listLayout->setSpacing(0);
    // Takes up the space left under a short list, so the rows stay at the top. refreshList inserts
    // from index 0, ahead of this stretch.
    _listLayout->addStretch();
    scroll->setWidget(_listBody);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the background fill on. With the viewport's fill off
    // too, the white panel from paintEvent shows through.
    _listBody->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    column->addWidget(buildBottom());

    subscribeRequests();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &PrintListCustomDialog::applySizes);
    applySizes();
}

// Ties redrawing to the opener's lists. Only `items` is tested for null: when it is set,
// selectedItems and selectedMemberIds must be set as well, since they are used without a check
// here and in the refreshes.
void PrintListCustomDialog::subscribeRequests() {
    if (!_requests.items) return;
    _subscriptions = {
        _requests.items->subscribe(this, [this] { refreshList(); refreshBottom(); }),
        _requests.selectedItems->subscribe(this, [this] { refreshList(); refreshBottom(); }),
        _requests.selectedMemberIds->subscribe(this, [this] { refreshList(); }),
    };
}

// The old subscriptions are cut before the new lists are taken over; otherwise a change in the
// former lists would go on redrawing this panel. Swapping the lists sends no notification by
// itself, hence the two explicit refreshes.
void PrintListCustomDialog::setRequests(Requests requests) {
    for (const QMetaObject::Connection& subscription : _subscriptions) disconnect(subscription);
    _subscriptions.clear();
    _requests = std::move(requests);
    subscribeRequests();
    refreshList();
    refreshBottom();
}

// Runs at construction and on every change of screen scale. Sizes held by long-lived widgets are
// set again in place, while list rows get theirs by being rebuilt.
void PrintListCustomDialog::applySizes() {
    setFixedWidth(PageLooks::kSidePanel.width.px());
    _listLayout->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    _bottom->setFixedHeight(kBottom.height.px());
    _bottomRow->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    _bottomRow->setSpacing(kBottom.buttonGap.px());
    _toggle->setSpacing(kList.checkGap.px());
    _selectAllIcon->setFixedSize(kList.checkSide.px(), kList.checkSide.px());
    StyleRes::make(AppColors::kMainText, kBottom.toggleFont.value, AppFonts::kRegular).applyTo(_selectAllLabel);
    _delete->setButtonSize(kButton.width.scaled(), kButton.height.scaled());
    // The rows are built at the sizes of the moment.
    refreshList();
    // Loads the select-all picture anew at the size just set, or the old pixmap would stay at the
    // former scale.
    refreshBottom();
}

// Asks for 1 << 20, that is 1048576 pixels of height, which is meant to be cut down by the layout
// and never reached.
QSize PrintListCustomDialog::sizeHint() const { return QSize(PageLooks::kSidePanel.width.px(), kFillHeight); }

QWidget* PrintListCustomDialog::buildTitle() {
    auto* bar = new PanelTitleBar({.title = kTitle,
                                   .onBack =
                                       [this] {
                                           // The callback is optional: without one, a tap on the
                                           // arrow does nothing.
                                           if (_onBack) _onBack();
                                       },
                                   .height = kTitleBar.height.value,
                                   .paddingX = kPaddingX.value,
                                   .arrowSide = kTitleBar.backSide.value,
                                   .gap = kTitleBar.backGap.value,
                                   .titleSize = kTitleBar.font.value},
                                  this);
    bar->titleLabel()->setAttribute(Qt::WA_TransparentForMouseEvents);
    _back = bar->backArrow();
    _back->setObjectName(QStringLiteral("PrintListBack"));
    return bar;
}

// Creates the bar and fills the members that applySizes and refreshBottom use later, so it must
// run before either. Sizes and spacing are left to applySizes.
QWidget* PrintListCustomDialog::buildBottom() {
    auto* bar = _bottom = new QWidget(this);
    bar->setObjectName(QStringLiteral("PrintListBottom"));
    auto* row = _bottomRow = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    _selectAll = new TapArea(bar);
    _selectAll->setObjectName(QStringLiteral("PrintListSelectAll"));
    _selectAll->setCursor(Qt::PointingHandCursor);
    auto* toggle = _toggle = new QHBoxLayout(_selectAll);
    toggle->setContentsMargins(0, 0, 0, 0);
    _selectAllIcon = new QLabel(_selectAll);
    _selectAllIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    _selectAllLabel = new QLabel(kSelectAll, _selectAll);
    _selectAllLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    toggle->addWidget(_selectAllIcon);
    toggle->addWidget(_selectAllLabel);
    // Reads _requests at the moment of the tap, not when built, so after setRequests the same
    // button acts on the new session's requests. The delete button works the same way.
    _selectAll->onTap = [this] {
        if (_requests.toggleAll) _requests.toggleAll();
    };
    row->addWidget(_selectAll);
    row->addStretch();

    _delete = new BorderLineButton(kDeleteLook, kButton.width.scaled(), kButton.height.scaled(),
                                   [this] {
                                       if (_requests.deleteSelected) _requests.deleteSelected();
                                   },
                                   bar);
    _delete->setObjectName(QStringLiteral("PrintListDelete"));
    row->addWidget(_delete);
    _print = new FilledButton(kPrint, kPrintLook, bar);
    _print->setObjectName(QStringLiteral("PrintListPrint"));
    connect(_print, &QPushButton::clicked, this, [this] {
        if (_onPrint) _onPrint();
    });
    row->addWidget(_print);
    return bar;
}

// Builds one member line. The id is captured by value, so the tap does not depend on where the
// header stands in the list.
Tappable* PrintListCustomDialog::buildHeader(const QString& member, bool ticked, qint64 memberId) {
    auto* header = new TapArea(_listBody);
    header->setObjectName(QStringLiteral("PrintListHeader"));
    // Exposes the drawn state as a dynamic property, readable from outside without comparing
    // pictures; rows and the select-all icon do likewise.
    header->setProperty("ticked", ticked);
    header->setCursor(Qt::PointingHandCursor);
    header->setFixedHeight(kList.headerHeight.px());
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kList.checkGap.px());
    row->addWidget(checkImage(ticked, header));
    QLabel* name = StyleRes::label(member, AppColors::kMainText, kList.memberFont.value, AppFonts::kMedium, header);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(name, 1);
    header->onTap = [this, memberId] {
        if (_requests.toggleMember) _requests.toggleMember(memberId);
    };
    return header;
}

// Builds the line for one request; `position` must be a valid index into items. The tap sends back
// this index, which stays right because any change to items rebuilds all rows.
Tappable* PrintListCustomDialog::buildRow(int position, bool ticked) {
    const auto& item = _requests.items->at(position);
    auto* rowWidget = new TapArea(_listBody);
    rowWidget->setObjectName(QStringLiteral("PrintListRow"));
    rowWidget->setProperty("ticked", ticked);
    rowWidget->setCursor(Qt::PointingHandCursor);
    rowWidget->setFixedHeight(kList.rowHeight.px());
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(kList.rowIndent.px(), 0, 0, 0);
    row->setSpacing(kList.checkGap.px());
    row->addWidget(checkImage(ticked, rowWidget));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(kList.textGap.px());
    // This stretch and the one after the detail line centre the two texts vertically in the fixed
    // row height.
    texts->addStretch();
    QLabel* name = StyleRes::label(item.name, AppColors::kMainText, kList.nameFont.value, AppFonts::kRegular, rowWidget);
    name->setObjectName(QStringLiteral("PrintListName"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    // A subject of 数学 and a time of 10:00 give "数学·10:00提交".
    const QString detail = item.subject + QStringLiteral("·") + item.time + QStringLiteral("提交");
    QLabel* detailLabel =
        StyleRes::label(detail, AppColors::kSecondaryText, kList.detailFont.value, AppFonts::kRegular, rowWidget);
    detailLabel->setObjectName(QStringLiteral("PrintListDetail"));
    detailLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(detailLabel);
    texts->addStretch();
    row->addLayout(texts, 1);
    rowWidget->onTap = [this, position] {
        if (_requests.toggle) _requests.toggle(position);
    };
    return rowWidget;
}

// Rebuilds headers, rows and dividers from the current lists. `position` counts requests while
// `at` counts inserted widgets: members A, A, B give header, row, divider, row, divider, header,
// row, divider, so three requests end with `at` at 8. Without items the list is left empty.
void PrintListCustomDialog::refreshList() {
    clearLayout(_listLayout, 1);
    if (!_requests.items) return;
    int at = 0;
    for (int position = 0; position < _requests.items->size(); ++position) {
        const auto& item = _requests.items->at(position);
        // Compares with the row directly before only, so the order of items decides the grouping:
        // A, A, B gives two headers, but A, B, A gives three. The test for position 0 also keeps
        // at(position - 1) in range.
        const bool hasHeader = position == 0 || item.member != _requests.items->at(position - 1).member;
        debugLine(QStringLiteral("head==="), hasHeader ? QStringLiteral("false") : QStringLiteral("true"));
        if (hasHeader) {
            // A request without a member id never ticks its header, and a tap on that header
            // passes 0 as the id.
            const bool ticked = item.memberId && _requests.selectedMemberIds->items().contains(*item.memberId);
            _listLayout->insertWidget(at++, buildHeader(item.member, ticked, item.memberId.value_or(0)));
        }
        _listLayout->insertWidget(at++, buildRow(position, _requests.isSelected(position)));
        auto* divider = new QWidget(_listBody);
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        QPalette palette = divider->palette();
        // fromRgba keeps the alpha of the colour, which QColor's constructor from a QRgb would
        // ignore.
        palette.setColor(QPalette::Window, QColor::fromRgba(kList.divider));
        divider->setPalette(palette);
        _listLayout->insertWidget(at++, divider);
    }
}

// Decides by count alone: 3 selected of 3 shows the tick and the cancel text, 2 of 3 the plain
// one. An empty list with an empty selection also matches, 0 to 0, while missing items count as
// not all selected.
void PrintListCustomDialog::refreshBottom() {
    const bool all = _requests.items && _requests.selectedItems->size() == _requests.items->size();
    const QSize side(kList.checkSide.px(), kList.checkSide.px());
    _selectAllIcon->setPixmap(Assets::pixmap(all ? kTicked : kUnticked, side, devicePixelRatioF()));
    _selectAllIcon->setProperty("ticked", all);
    _selectAllLabel->setText(all ? kCancelAll : kSelectAll);
}

// Reads the headers back from the layout, so the order is the one on screen. Dividers fail the
// cast and the stretch has no widget; the object name then tells headers from rows, which are
// Tappable too.
QList<Tappable*> PrintListCustomDialog::headers() const {
    QList<Tappable*> out;
    for (int i = 0; i < _listLayout->count(); ++i)
        if (auto* t = qobject_cast<Tappable*>(_listLayout->itemAt(i)->widget());
            t && t->objectName() == QStringLiteral("PrintListHeader"))
            out.append(t);
    return out;
}

// Same walk for the request rows. As refreshList adds exactly one row per request in order, index
// i here is request i in items.
QList<Tappable*> PrintListCustomDialog::rows() const {
    QList<Tappable*> out;
    for (int i = 0; i < _listLayout->count(); ++i)
        if (auto* t = qobject_cast<Tappable*>(_listLayout->itemAt(i)->widget());
            t && t->objectName() == QStringLiteral("PrintListRow"))
            out.append(t);
    return out;
}

// Paints the white rounded background that the transparent scroll area lets through. The corners
// outside the path stay unpainted, so what lies behind the panel can show there.
void PrintListCustomDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), PageLooks::kSidePanel.radius.scaled(), PageLooks::kSidePanel.radius.scaled());
    painter.fillPath(panel, Qt::white);
}
