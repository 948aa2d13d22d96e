/*
 * Builds a fixed-width side panel for one member's day and keeps it in step with the controller.
 * The constructor lays out a title bar, a scrolling body and a row of two arrows, subscribes to
 * the controller's observables, then asks the controller to load the member. When a loaded value
 * changes, the body is thrown away and rebuilt whole from the controller, through one queued call
 * however many values changed together; the arrows are only redrawn. Stepping moves currentIndex,
 * works out the two arrow flags again and loads the member at the new place, and the changed
 * values rebuild the body in turn.
 */
#include "pages/course_detail/course_detail_dialog.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/clear_layout.h"
#include "common/widget/divider_line.h"
#include "common/widget/elided_label.h"
#include "common/widget/node_line/connectors.h"
#include "common/widget/node_line/node_line.h"
#include "common/widget/panel_title_bar.h"
#include "common/widget/tap_area.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_dialog_texts.h"
#include "pages/course_detail/course_detail_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>

using namespace CourseDetailStyle;
using su::h;
using su::w;
namespace texts = CourseDetailDialogTexts;

namespace {
// The title row: the side panel's back arrow and title, as high as its
// 16 h insets around the title's line.
PanelTitleBar::Args titleBar(std::function<void()> onBack) {
    return {.onBack = std::move(onBack), .height = 56, .gap = 8, .titleFamily = AppFonts::kMedium};
}

// Plain text is the default here, so markup inside a record's text shows as typed. A caller that
// wants markup switches the format afterwards and must escape outside text itself.
QLabel* label(const QString& text, QRgb color, design::Sp size, const QString& family = AppFonts::kRegular) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(AppFonts::font(family, size.scaled()));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::css(color)));
    return l;
}

// One line of outside text, cut with an ellipsis where its room ends.
QLabel* elided(const QString& text, QRgb color, design::Sp size) {
    auto* l = new ElidedLabel(text);
    // Asks for its whole text, so a box that hugs its contents grows with it
    // up to its room, and gives way from there.
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    l->setFont(AppFonts::font(AppFonts::kRegular, size.scaled()));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColors::css(color)));
    return l;
}

QLabel* icon(const QString& path, int size, bool mirrored = false) {
    auto* l = new QLabel;
    QPixmap pm = Assets::pixmap(path, {size, size});
    if (mirrored) pm = pm.transformed(QTransform().scale(-1, 1));
    l->setPixmap(pm);
    l->setFixedSize(size, size);
    return l;
}

// A tappable picture or text.
class TapBox : public Tappable {
public:
    // Without margins the tap area is exactly the content's size. The layout makes the content a
    // child of the box, which drawArrows relies on to find it.
    explicit TapBox(QWidget* content, QWidget* parent = nullptr) : Tappable(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(content);
    }
};

}

// _args is declared before _controller, so it is already filled when _controller is read from it;
// swapping the two members would break this. The controller pointer is used without a null check,
// so it has to be set.
CourseDetailDialog::CourseDetailDialog(Args args, QWidget* parent)
    : QWidget(parent), _args(std::move(args)), _controller(_args.controller) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _titleBar = new PanelTitleBar(titleBar([this] {
                                      if (_args.onBack) _args.onBack();
                                  }),
                                  this);
    column->addWidget(_titleBar);
    column->addWidget(new LineHorizontal);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area and its inner widgets stay transparent so that the white rounded panel from
    // paintEvent shows through.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _body = new QWidget;
    _bodyLayout = new QVBoxLayout(_body);
    scroll->setWidget(_body);
    column->addWidget(scroll, 1);

    column->addWidget(new LineHorizontal);
    auto* bottom = new QHBoxLayout;
    _bottom = bottom;
    _previous = new TapBox(new QLabel);
    _next = new TapBox(new QLabel);
    // The flag is asked at each tap, since step() itself would move the index past either end.
    _previous->onTap = [this] {
        if (_controller->hasPrevious()) toPreIndexMember();
    };
    _next->onTap = [this] {
        if (_controller->hasNext()) toNextIndexMember();
    };
    bottom->addStretch(1);
    bottom->addWidget(_previous);
    bottom->addWidget(_next);
    bottom->addStretch(1);
    column->addLayout(bottom);

    _controller->hasPrevious.subscribe(this, [this] { drawArrows(); });
    _controller->hasNext.subscribe(this, [this] { drawArrows(); });
    // A load can change several of these values in a row. They share one queued rebuild instead of
    // building the body once for each.
    auto queue = [this] { queueRebuild(); };
    _controller->member.subscribe(this, queue);
    _controller->mistakeCount.subscribe(this, queue);
    _controller->totalMinutes.subscribe(this, queue);
    _controller->enrollList.subscribe(this, queue);
    _controller->learnList.subscribe(this, queue);
    _controller->signDetailList.subscribe(this, queue);

    // The arrows and subscriptions must exist by now: this load and the flags set below can call
    // drawArrows and queueRebuild at once.
    _controller->getMemberSignDetail(_args.memberId);
    const auto& ids = _controller->memberIdList.items();
    if (!ids.isEmpty()) {
        // indexOf gives -1 for a member who is not in the list. The back flag is then false, and
        // the forward arrow steps to index 0, the first member. With an empty list the index stays
        // 0 and the flags stay as the controller has them.
        currentIndex = int(ids.indexOf(model::OptInt(_args.memberId)));
        chargeIsAllow();
    }
    // Needs the body layout, the bottom row and both arrows, so it comes after all of them are
    // made.
    applySizes();
    // applySizes covers the lasting parts only. The rows inside the body take their scaled sizes
    // when they are built, so a new scale needs a rebuild as well.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        applySizes();
        queueRebuild();
    });
    // Called directly so that the body has content as soon as the dialog is constructed, without
    // waiting for the event loop.
    rebuildBody();
}

// Sets the sizes of everything that outlives a rebuild. It ends with drawArrows because the arrow
// pictures are fetched at a pixel size and have to be fetched again when that changes.
void CourseDetailDialog::applySizes() {
    setFixedWidth(kWidth.px());
    const int pad = kDetail.padding.px();
    const int inset = kDetail.inset.px();
    _bodyLayout->setContentsMargins(pad, inset, pad, inset);
    _bodyLayout->setSpacing(kDetail.rowGap.px());
    _bottom->setContentsMargins(0, kDetail.footInset.px(), 0, kDetail.footInset.px());
    _bottom->setSpacing(kDetail.arrowGap.px());
    drawArrows();
}

void CourseDetailDialog::drawArrows() {
    const int size = kDetail.arrow.px();
    // Each entry pairs an arrow with its direction and whether it can step; texts::arrow turns the
    // last two into a picture and a mirror flag.
    for (auto [arrow, next, can] : {std::tuple{_previous, false, _controller->hasPrevious()},
                                    std::tuple{_next, true, _controller->hasNext()}}) {
        const auto look = texts::arrow(next, can);
        QPixmap pm = Assets::pixmap(look.image, {size, size});
        if (look.mirrored) pm = pm.transformed(QTransform().scale(-1, 1));
        // The only label in each TapBox is the empty one given to it in the constructor.
        arrow->findChild<QLabel*>()->setPixmap(pm);
    }
}

// The zero timer fires once control is back in the event loop, so further changes made before then
// find the flag set and add nothing. With the dialog as the timer's context, a call still pending
// when the dialog is destroyed is dropped.
void CourseDetailDialog::queueRebuild() {
    if (_rebuildQueued) return;
    _rebuildQueued = true;
    QTimer::singleShot(0, this, [this] { rebuildBody(); });
}

// With three members, index 0 gives false and true, index 1 gives true twice, and index 2 gives
// true and false. A single member turns both arrows off. Setting the flags redraws the arrows
// through their subscriptions.
void CourseDetailDialog::chargeIsAllow() {
    _controller->hasPrevious = currentIndex() > 0;
    _controller->hasNext = currentIndex() < _controller->memberIdList.size() - 1;
}

void CourseDetailDialog::toNextIndexMember() { step(1); }
void CourseDetailDialog::toPreIndexMember() { step(-1); }

// The index and flags change first, then the load starts. An index outside the list, or an entry
// without an id, loads nothing, so the body keeps the member it shows.
void CourseDetailDialog::step(int delta) {
    currentIndex = currentIndex() + delta;
    chargeIsAllow();
    const auto& ids = _controller->memberIdList.items();
    if (currentIndex() >= 0 && currentIndex() < ids.size() && ids.at(currentIndex()))
        _controller->getMemberSignDetail(*ids.at(currentIndex()));
}

QString CourseDetailDialog::titleText() const { return _titleBar->titleLabel()->text(); }

Tappable* CourseDetailDialog::backButton() const { return _titleBar->backArrow(); }

// Icon labels have no text and drop out. Labels in rich text, such as the mistake count and the
// study time, come back with their markup.
QStringList CourseDetailDialog::shownTexts() const {
    QStringList out;
    for (QLabel* l : _body->findChildren<QLabel*>())
        if (!l->text().isEmpty()) out.append(l->text());
    return out;
}

void CourseDetailDialog::rebuildBody() {
    // Cleared before the work starts, so a change that arrives during the rebuild can queue
    // another one.
    _rebuildQueued = false;
    clearLayout(_bodyLayout);
    // The old link goes with the cleared layout, so memberHomeLink() must not hand out its address
    // before the new one is set below.
    _home = nullptr;
    const Member& m = _controller->member();
    const QString name = m.name.value_or(QString());
    _titleBar->setTitle(name + QStringLiteral("上课详情"));

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(qRound(w(8)));
    nameRow->addWidget(label(name, kDark, kDetail.nameFont, AppFonts::kBold));
    // No chip is shown for a missing or empty gender. Any value other than 男 takes the second
    // colour and picture.
    if (!m.gender.value_or(QString()).isEmpty()) {
        const bool male = *m.gender == QStringLiteral("男");
        auto* chip = new QWidget;
        chip->setAttribute(Qt::WA_StyledBackground);
        // The leading 0x10 is the alpha byte of a QRgb, 16 of 255: a faint wash of the colour that
        // the chip's text uses at full strength.
        chip->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                .arg(AppColors::css(male ? 0x104CC9FF : 0x10FF4FA7))
                                .arg(qRound(h(4))));
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(qRound(w(6)), qRound(h(2)), qRound(w(6)), qRound(h(2)));
        chipRow->setSpacing(qRound(w(2)));
        chipRow->addWidget(icon(male ? QStringLiteral("assets/images/icon_male.png")
                                     : QStringLiteral("assets/images/icon_female.png"),
                                qRound(h(12))));
        chipRow->addWidget(label(*m.gender, male ? 0xFF4CC9FF : 0xFFFF4FA7, kDetail.smallFont));
        nameRow->addWidget(chip);
    }
    nameRow->addStretch(1);
    auto* link = label(QStringLiteral("<u>会员主页</u>"), kBlue, kDetail.linkFont);
    link->setTextFormat(Qt::RichText);  // outside-input: our own text alone
    // Mouse events pass by the label to the TapBox around it, which carries the tap handler.
    link->setAttribute(Qt::WA_TransparentForMouseEvents);
    _home = new TapBox(link);
    _home->onTap = [this] {
        if (_args.onMemberHome) _args.onMemberHome(_controller->member());
    };
    nameRow->addWidget(_home);
    _bodyLayout->addLayout(nameRow);

    auto* gradeRow = new QHBoxLayout;
    gradeRow->addWidget(label(QStringLiteral("年级：") + m.gradeName.value_or(QStringLiteral("-")), kGrey, kDetail.textFont));
    gradeRow->addSpacing(qRound(w(24)));
    gradeRow->addWidget(label(QStringLiteral("督导：") + m.staffName.value_or(QStringLiteral("-")), kGrey, kDetail.textFont));
    gradeRow->addStretch(1);
    _bodyLayout->addLayout(gradeRow);

    auto* today = new QWidget;
    today->setAttribute(Qt::WA_StyledBackground);
    today->setStyleSheet(QStringLiteral("background: #F8F8F8; border-radius: %1px;").arg(qRound(h(8))));
    auto* todayRow = new QHBoxLayout(today);
    todayRow->setContentsMargins(0, qRound(h(12)), 0, qRound(h(12)));
    // Stacks a centred heading over a centred value. Both halves are added with a stretch of 1, so
    // they share the width evenly around the vertical line.
    auto half = [](const QString& heading, QLabel* value) {
        auto* box = new QVBoxLayout;
        box->setAlignment(Qt::AlignCenter);
        auto* top = label(heading, kGrey, kDetail.textFont);
        top->setAlignment(Qt::AlignCenter);
        value->setAlignment(Qt::AlignCenter);
        box->addWidget(top);
        box->addWidget(value);
        return box;
    };
    auto* mistakes = label(QStringLiteral("<span style='font-size:%1px;font-weight:700'>%2</span>"
                                          "<span style='font-size:%3px'>道</span>")
                               .arg(kDetail.figureFont.px())
                               .arg(_controller->mistakeCount())
                               .arg(kDetail.smallFont.px()),
                           kRed, kDetail.smallFont);
    mistakes->setTextFormat(Qt::RichText);  // outside-input: a number and our own text
    const QString study = CourseDetailController::studyTimeText(_controller->totalMinutes());
    // The service's text, not markup: only our own spans around its numbers.
    QString studyRich = study.toHtmlEscaped();
    static const QRegularExpression number(QStringLiteral("(\\d+)"));
    // Enlarges each run of digits and leaves the words between them small: a text like 2小时30分钟
    // would get two large figures, 2 and 30. The entities that toHtmlEscaped writes contain no
    // digits, so this cannot cut into one.
    studyRich.replace(number, QStringLiteral("<span style='font-size:%1px;font-weight:700'>\\1</span>").arg(kDetail.figureFont.px()));
    auto* studyLabel = label(studyRich, kGreen, kDetail.smallFont);
    studyLabel->setTextFormat(Qt::RichText);  // outside-input: the service's text escaped above
    // Gives assistive tools the plain wording in place of the markup.
    studyLabel->setAccessibleName(study);
    todayRow->addLayout(half(QStringLiteral("今日错题"), mistakes), 1);
    todayRow->addWidget(new LineVertical({}));
    todayRow->addLayout(half(QStringLiteral("学习时长"), studyLabel), 1);
    _bodyLayout->addWidget(today);

    auto empty = [this](const QString& kind) {
        auto* l = label(texts::noRecord(kind), kGrey, kDetail.textFont);
        l->setAlignment(Qt::AlignCenter);
        _bodyLayout->addWidget(l);
    };
    _bodyLayout->addWidget(label(QStringLiteral("预约记录"), kDark, kDetail.headingFont, AppFonts::kMedium));
    if (_controller->enrollList.isEmpty()) empty(QStringLiteral("预约"));
    for (const auto& e : _controller->enrollList.items()) {
        auto* row = new QHBoxLayout;
        // The stretch gives the booking line all the room left over, so a long line is cut while
        // the time beside it stays whole.
        row->addWidget(elided(texts::bookingLine(e), kDark, kDetail.textFont), 1);
        row->addWidget(label(texts::bookingTime(e), kAmber, kDetail.textFont));
        _bodyLayout->addLayout(row);
        _bodyLayout->addWidget(new LineHorizontal);
    }
    _bodyLayout->addWidget(label(QStringLiteral("学习记录"), kDark, kDetail.headingFont, AppFonts::kMedium));
    if (_controller->learnList.isEmpty()) empty(QStringLiteral("学习"));
    else {
        // A copy that the contents builder captures, so the tiles and the item count below come
        // from the same list even if the controller's changes.
        const auto records = _controller->learnList.items();
        auto* timeline = NodeLine::tileBuilder(NodeLineTileBuilder::connected({
            .connectorBuilder = [](QWidget*, int, ConnectorType) -> QWidget* {
                return new DashedLineConnector({.color = QColor::fromRgba(kBlue), .dash = 3, .gap = 3});
            },
            .contentsBuilder = [records](QWidget*, int i) -> QWidget* {
                const auto& r = records.at(i);
                const auto look = texts::learnLook(r.type);
                auto* tile = new QWidget;
                auto* col = new QVBoxLayout(tile);
                col->setContentsMargins(qRound(w(8)), 0, 0, qRound(h(10)));
                col->setSpacing(qRound(h(6)));
                col->addWidget(label(r.time.value_or(QString()), kGrey, kDetail.smallFont));
                const QString minutes = r.minute ? QString::number(*r.minute) + QStringLiteral("分钟") : QString();
                // A record's content is a comma-separated list with one box for each part, and
                // each box repeats the record's minutes: "a,b" with 20 gives two boxes that both
                // say 20分钟. Missing content splits into one empty part, so the record still gets a
                // box. A missing minute leaves that label empty.
                for (const QString& part : r.content.value_or(QString()).split(QLatin1Char(','))) {
                    auto* box = new QWidget;
                    box->setAttribute(Qt::WA_StyledBackground);
                    box->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(AppColors::css(look.box)).arg(qRound(h(4))));
                    auto* row = new QHBoxLayout(box);
                    row->setContentsMargins(qRound(w(8)), qRound(h(6)), qRound(w(8)), qRound(h(6)));
                    QLabel* mark = icon(QStringLiteral("assets/images/%1.png").arg(look.icon), qRound(h(14)));
                    if (look.icon == QStringLiteral("print_list")) {
                        // The printing icon is drawn in the grey of its minutes.
                        QPixmap pm = mark->pixmap();
                        QPainter tint(&pm);
                        // SourceIn keeps the alpha of the picture and takes the colour from the
                        // fill, so only the drawn shape turns grey.
                        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                        tint.fillRect(pm.rect(), QColor::fromRgba(kGrey));
                        // The painter has to let go of the pixmap before the label takes it.
                        tint.end();
                        mark->setPixmap(pm);
                    }
                    row->addWidget(mark);
                    row->addWidget(elided(part, look.text, kDetail.textFont), 1);
                    row->addWidget(label(minutes, look.minutes, kDetail.textFont));
                    col->addWidget(box);
                }
                return tile;
            },
            .indicatorBuilder = [](QWidget*, int) -> QWidget* {
                return icon(QStringLiteral("assets/images/icon_line_node.png"), qRound(h(12)));
            },
            .indicatorPositionBuilder = [](QWidget*, int) { return 0.0; },
            .itemCount = int(records.size()),
            .nodePositionBuilder = [](QWidget*, int) { return 0.0; },
            .oppositeContentsBuilder = [](QWidget*, int) -> QWidget* { return nullptr; },
        }));
        _bodyLayout->addWidget(timeline);
    }
    _bodyLayout->addWidget(label(QStringLiteral("签到记录"), kDark, kDetail.headingFont, AppFonts::kMedium));
    if (_controller->signDetailList.isEmpty()) empty(QStringLiteral("签到"));
    for (const auto& s : _controller->signDetailList.items()) _bodyLayout->addWidget(label(texts::signRow(s), kDark, kDetail.textFont));
    // Takes up the spare height, so a short body stays at the top instead of spreading out.
    _bodyLayout->addStretch(1);
}

// Paints the white panel under the transparent scroll area, with the radius scaled on each paint
// so that it follows the screen scale.
void CourseDetailDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double radius = PageLooks::kSidePanel.radius.scaled();
    p.drawRoundedRect(rect(), radius, radius);
}
