/*
 * Shows a board of member cards in two sections, signed in (tag 0) and waiting (tag 1), under a
 * line of counts. The page draws from its controller: changes to the lists reach syncCards, which
 * refreshes or replaces the cards, and layoutCards then places them by hand. After a sign update
 * the matching signed-in card flashes, driven by one animation whose value each card reads through
 * its tint callback. Card taps go back to the controller or open a print panel, which the
 * controller keeps by key so that a second tap can close it.
 */
#include "pages/course_detail/course_detail_page.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/item_overlay_dialog.h"
#include "common/widget/tap_area.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_print_dialog.h"
#include "pages/course_detail/course_detail_style.h"
#include "pages/members/provider/member_dialog_manager.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace CourseDetailStyle;

namespace {
QString count(const model::OptInt& value) { return QString::number(value.value_or(0)); }

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kDark).name()));
    return label;
}
}

CourseDetailPage::CourseDetailPage(BoundController<CourseDetailController> controller, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller)) {
    _controller->setPageContext(this);
    auto* column = new QVBoxLayout(this);
    _column = column;
    _header = new QHBoxLayout;
    _title = new QLabel(QStringLiteral("课情"), this);
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kDark).name()));
    _counts = new QLabel(this);
    _counts->setTextFormat(Qt::RichText);  // outside-input: numbers and our own text
    _header->addWidget(_title);
    _header->addWidget(_counts);
    _header->addStretch(1);
    column->addLayout(_header);

    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _content = new QWidget;
    // The cards are in no layout, so the page watches for resizes of their parent and places them
    // again.
    _content->installEventFilter(this);
    _scroll->setWidget(_content);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(_scroll, 1);
    _signHeading = heading(QStringLiteral("已签到"), _content);
    _waitHeading = heading(QStringLiteral("待签到"), _content);

    _animationController = new QVariantAnimation(this);
    // This is the time of one direction only. A full flash runs forward and then backward, so it
    // takes twice as long.
    _animationController->setDuration(kFlashMs);
    _animationController->setStartValue(0.0);
    _animationController->setEndValue(1.0);
    // Only highlighted cards have a tint that depends on the animation, so the others are not
    // repainted at each tick.
    connect(_animationController, &QVariantAnimation::valueChanged, this, [this] {
        for (CourseDetailCard* card : _cards[0])
            if (isHighlighted(card->sign(), 0)) card->update();
    });
    connect(_animationController, &QAbstractAnimation::finished, this, &CourseDetailPage::onFlashFinished);

    _controller->statistic.subscribe(this, [this] { refreshCounts(); });
    _controller->signList.subscribe(this, [this] { syncCards(0); });
    _controller->noSignList.subscribe(this, [this] { syncCards(1); });
    // A sign update sets the highlight before the board reloads: the flash
    // starts with the reloaded cards (syncCards), not on the cards about to
    // go, whose two flashes would be spent before the new ones came.
    _controller->highlightMemberId.subscribe(this, [this] {
        for (CourseDetailCard* card : _cards[0]) card->update();
    });
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &CourseDetailPage::applySizes);
    // Draws whatever the controller already holds before the new load is asked for at the end.
    refreshCounts();
    syncCards(0);
    syncCards(1);
    _controller->getMemberSignList();
}

void CourseDetailPage::applySizes() {
    const int pad = kBoard.padding.px();
    _column->setContentsMargins(pad, pad, pad / 2, 0);
    _column->setSpacing(kBoard.rowGap.px());
    _header->setSpacing(kBoard.titleGap.px());
    _title->setFont(AppFonts::font(AppFonts::kBold, PageLooks::kTitleSize.scaled()));
    _counts->setFont(AppFonts::font(AppFonts::kRegular, kCountSize.scaled()));
    for (QLabel* heading : {_signHeading, _waitHeading})
        heading->setFont(AppFonts::font(AppFonts::kMedium, kHeadingSize.scaled()));
    layoutCards();
}

CourseDetailPage::~CourseDetailPage() {
    // Set first, so that list changes caused by closing dialogs and panels below do not build new
    // cards on a page that is going away.
    _disposing = true;
    _animationController->stop();
    MemberDialogManager::instance().dismissAllMemberDialog();
    if (_controller) _controller->closeEntries();
}

QList<CourseDetailCard*> CourseDetailPage::cards(int tag) const { return _cards[tag == 0 ? 0 : 1]; }

// Looks through the signed-in cards first, then the waiting ones, and gives null when the member
// has no card.
CourseDetailCard* CourseDetailPage::cardOf(qint64 memberId) const {
    for (const auto& list : _cards)
        for (CourseDetailCard* card : list)
            if (card->sign()->memberId == memberId) return card;
    return nullptr;
}

QString CourseDetailPage::countsText() const {
    const auto& s = _controller->statistic();
    return QStringLiteral("所有会员 %1  今日预约 %2  签到人数 %3").arg(count(s.memberCount), count(s.enrollCount), count(s.signCount));
}

double CourseDetailPage::flashValue() const { return _animationController->currentValue().toDouble(); }

void CourseDetailPage::refreshCounts() {
    const auto& s = _controller->statistic();
    auto piece = [](const QString& label, const model::OptInt& value) {
        return QStringLiteral("<span style='color:%1'>%2</span><span style='color:%3'>%4</span>")
            .arg(QColor::fromRgba(kDark).name(), label, QColor::fromRgba(kBlue).name(), count(value));
    };
    // Rich text folds ordinary runs of spaces into one, so the gaps between the counts are
    // non-breaking spaces.
    _counts->setText(piece(QStringLiteral("所有会员 "), s.memberCount) + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") +
                     piece(QStringLiteral("今日预约 "), s.enrollCount) + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") +
                     piece(QStringLiteral("签到人数 "), s.signCount));
}

// -1 stands for no highlight. Waiting cards are never highlighted, even when the id matches.
bool CourseDetailPage::isHighlighted(const SignPtr& sign, int tag) const {
    const qint64 id = _controller->highlightMemberId();
    return tag == 0 && id != -1 && sign->memberId == id;
}

QColor CourseDetailPage::tintOf(const SignPtr& sign, int tag) const {
    if (!isHighlighted(sign, tag)) return Qt::transparent;
    QColor tint = QColor::fromRgba(sign->isSign == 1 ? kSignedInTint : kSignedOutTint);
    // Scales the tint's own alpha by the animation value: at 0.5 the card shows half the tint, and
    // at 0 none.
    tint.setAlphaF(tint.alphaF() * flashValue());
    return tint;
}

void CourseDetailPage::syncCards(int tag) {
    if (_disposing) return;
    const auto& records = _controller->listOf(tag).items();
    auto& shown = _cards[tag];
    bool same = shown.size() == records.size();
    // The size check comes first, which keeps shown[i] in range. Records are compared by position,
    // so the same records in a new order count as a change.
    for (qsizetype i = 0; same && i < records.size(); ++i) same = shown[i]->sign() == records[i];
    if (same) {
        // The same records: redraw in place, so hover and anchors stay.
        for (CourseDetailCard* card : shown) card->refresh();
    } else {
        // Deletion waits for the event loop because a card's own tap callback can lead here, and
        // that card must survive until its callback returns.
        for (CourseDetailCard* card : shown) card->deleteLater();
        shown.clear();
        for (const SignPtr& sign : records) {
            auto* card = new CourseDetailCard(
                {.sign = sign,
                 .tag = tag,
                 .tint = [this, sign, tag] { return tintOf(sign, tag); },
                 .onSign = [this, sign] { _controller->signInOrSignOut(sign); },
                 .onPrint = [this, sign, tag] { togglePrintDialog(sign, tag); },
                 .onDetail = [this, sign, tag] { openDetail(sign, tag); }},
                _content);
            // A child added to a parent that is already visible stays hidden until it is shown.
            card->show();
            shown.append(card);
        }
        layoutCards();
    }
    // Runs after the cards are in place, since the flash looks for its card among them.
    if (tag == 0) startFlashIfDue();
}

void CourseDetailPage::layoutCards() {
    const int gap = kCard.gap.px();
    const int cardW = kCard.width.px();
    const int cardH = kCard.height.px();
    // A row of n cards has n - 1 gaps, so one gap is added to the width before dividing. With
    // cards of 100 and gaps of 10, a width of 430 gives 440 / 110 = 4. At least 1 is kept for a
    // very narrow page, which also avoids dividing by zero below.
    const int perRow = std::max(1, (_content->width() + gap) / (cardW + gap));
    int y = 0;
    for (int tag : {0, 1}) {
        QLabel* title = tag == 0 ? _signHeading : _waitHeading;
        title->setVisible(!_cards[tag].isEmpty());
        // An empty section hides its heading and takes up no height.
        if (_cards[tag].isEmpty()) continue;
        title->adjustSize();
        title->move(0, y);
        y += title->height() + kBoard.headingGap.px();
        for (qsizetype i = 0; i < _cards[tag].size(); ++i)
            _cards[tag][i]->move(int(i % perRow) * (cardW + gap), y + int(i / perRow) * (cardH + gap));
        // Rounds the number of rows up: 9 cards at 4 per row give (9 + 3) / 4 = 3 rows.
        y += int((_cards[tag].size() + perRow - 1) / perRow) * (cardH + gap) + kBoard.sectionGap.px();
    }
    // With no layout to report a height, this minimum is what makes the scroll area scroll.
    _content->setMinimumHeight(y);
}

bool CourseDetailPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _content && event->type() == QEvent::Resize) layoutCards();
    return QWidget::eventFilter(watched, event);
}

// Does nothing once the flashes are used up, or while the highlighted member has no signed-in card
// yet; a later syncCards(0) tries again.
void CourseDetailPage::startFlashIfDue() {
    if (_controller->flashCount >= kFlashes) return;
    for (CourseDetailCard* card : _cards[0])
        if (isHighlighted(card->sign(), 0)) {
            startAnimation();
            return;
        }
}

void CourseDetailPage::startAnimation() {
    _animationController->setDirection(QAbstractAnimation::Forward);
    // An animation that is already running is not restarted; it only turns forward from where it
    // stands.
    if (_animationController->state() != QAbstractAnimation::Running) _animationController->start();
}

// The end of a forward run starts the fade back, and only the end of that counts as one flash. For
// two flashes the runs go up, down, up, down. After the last one the highlight is cleared, which
// repaints the signed-in cards.
void CourseDetailPage::onFlashFinished() {
    if (_animationController->direction() == QAbstractAnimation::Forward) {
        _animationController->setDirection(QAbstractAnimation::Backward);
        _animationController->start();
        return;
    }
    ++_controller->flashCount;
    if (_controller->flashCount < kFlashes) {
        startAnimation();
        return;
    }
    _controller->highlightMemberId = -1;
}

void CourseDetailPage::togglePrintDialog(const SignPtr& sign, int tag) {
    // Each press selects everything again, including the press that closes the panel, and the
    // refresh redraws the cards.
    sign->isSelectAll = true;
    _controller->listOf(tag).refresh();
    // The print button closes its own panel.
    const QString key = CourseDetailController::entryKey(sign);
    if (Opening* shown = _controller->printPanels.value(key); Opening::isOpen(shown)) {
        shown->close();
        _controller->listOf(tag).refresh();
        return;
    }
    auto* opening = new Opening(_controller.get());
    _controller->printPanels.insert(key, opening);
    // The callbacks below can be called after the page is gone, so they hold it weakly and check
    // it before use.
    QPointer<CourseDetailPage> self(this);
    auto* dialog = new CourseDetailPrintDialog({
        .controller = _controller.get(),
        .sign = sign,
        .tag = tag,
        .onPrint =
            [self, sign, tag] {
                if (self) self->_controller->toPrintNew(sign, self, tag);
            },
        .onSelectAllChanged =
            [self, tag] {
                if (self) self->_controller->listOf(tag).refresh();
            },
    });
    // The opening takes the overlay entry as its own, so closing the opening is how both this
    // callback and a second tap end the panel. It is held weakly below because it too may be gone
    // by then.
    ItemOverlayDialog().showItemOverlyDialog(
        [opening](OverlayEntry entry) { opening->own(entry); }, dialog, this, sign->printKey,
        [self, opening = QPointer<Opening>(opening), tag] {
            if (opening) opening->close();
            if (self) self->_controller->listOf(tag).refresh();
        },
        kPrintPanel.height.px(), kPrintPanel.width.px());
}

void CourseDetailPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(PageLooks::kCard.fill));
    const double radius = PageLooks::kCard.radius.scaled();
    p.drawRoundedRect(rect(), radius, radius);
}

void CourseDetailPage::openDetail(const SignPtr& sign, int tag) { _controller->showCardDetail(this, sign, tag); }
