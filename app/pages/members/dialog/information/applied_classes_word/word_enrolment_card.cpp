/*
 * Builds the card of one word enrolment from its data: a date line, a header with progress, and,
 * when it has packages and is not refunded, a body with packages, plans or exercise sets, and
 * trainings. Selection, inner tab and scroll offset live on the package objects, not in the
 * widgets, so a tap changes the model first and then calls refresh to redraw from it. The build
 * methods call the same redraw helpers for the first fill, since refresh does nothing until the
 * body is set. Downloads and service calls go to the controller, scheduling and editing to the
 * callbacks in WordTabActions. That struct is held by plain pointer and must outlive the card.
 */
#include "pages/members/dialog/information/applied_classes_word/word_enrolment_card.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/asset_image.h"
#include "common/widget/bubble_dialog.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/widget/exercise_sets_widget.h"
#include "pages/members/dialog/information/applied_classes_word/widget/train_widget.h"
#include "pages/members/dialog/information/applied_classes_word/widget/word_plan_widget.h"
#include "pages/members/dialog/information/applied_classes_word/word_file_names.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"
#include "common/widget/elided_label.h"
#include "common/widget/trial_badge.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

using namespace WordTabStyle;
using model::applied_classes_word_model::MemberEnrollWordData;

namespace {
QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

bool refunded(const MemberEnrollWordData& e) { return e.type == kRefunded; }
// An absent list and an empty one count the same. A list holding only null entries still counts as
// having packages, so code that walks the list checks each entry.
bool hasPackages(const MemberEnrollWordData& e) { return e.packages && !e.packages->isEmpty(); }

// Any value the service sends, as text; none shows nothing.
QString refundTimeText(const Json& value) {
    if (value.is_null()) return {};
    // A string is taken as it is because dump would put quotes around it; other values go through
    // dump, so the number 5 becomes "5".
    return value.is_string() ? toQString(value) : QString::fromStdString(value.dump());
}

// Paints a translucent white over its parent and lets the pointer through.
class Veil : public QWidget {
public:
    // The veil has no size of its own: the card's eventFilter fits it to the header. As it takes
    // no mouse events, hovering the tips icon under it still works.
    explicit Veil(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("refundVeil"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(kVeil));
    }
};

// Changes only the text colour in a copy of the label's palette, so the font set earlier stays. It
// serves both plain and elided labels when a selection changes.
void setTextColor(QLabel* label, QRgb color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(palette);
}
}

// Joins "name：categories" pairs for the tips bubble. A package that is null, or lacks its name or
// its categories, is left out, so the result can be empty even when there are packages.
QString packageTips(const MemberEnrollWordData& enrolment) {
    QString text;
    if (enrolment.packages)
        for (const auto& p : *enrolment.packages)
            if (p && !orEmpty(p->name).isEmpty() && !orEmpty(p->categoryNames).isEmpty())
                text += *p->name + QStringLiteral("：") + *p->categoryNames + QLatin1Char(',');
    // Each pair was added with a comma behind it, so the last one is cut off: "A：x,B：y," becomes
    // "A：x,B：y".
    if (!text.isEmpty()) text.chop(1);
    return text;
}

// A refunded enrolment shows both times, as in "T1  报课    T2  退费", any other just "T1  报课". A
// missing time leaves its place blank while the word after it stays.
QString enrolmentDateLine(const MemberEnrollWordData& e) {
    if (refunded(e))
        return orEmpty(e.payTime) + QStringLiteral("  报课    ") + refundTimeText(e.refundTime) + QStringLiteral("  退费");
    return orEmpty(e.payTime) + QStringLiteral("  报课");
}

// Without packages the text is "-/-" whatever the counts say. With them, missing counts read as 0,
// so 30 done and no total gives "30/0".
QString enrolmentProgress(const MemberEnrollWordData& e) {
    if (!hasPackages(e)) return QStringLiteral("-/-");
    return QString::number(e.doneWords.value_or(0)) + QLatin1Char('/') + QString::number(e.total.value_or(0));
}

WordProgressBar::WordProgressBar(std::optional<qint64> done, std::optional<qint64> total, QWidget* parent)
    : QWidget(parent), _done(done), _total(total) {
    setObjectName(QStringLiteral("progressBar"));
    // The size is worked out once, from counts the initialiser list has already stored. New counts
    // would need a new bar, or this call again, because the size is fixed.
    setFixedSize(sizeHint());
}

// Gives the fill in unscaled design units; sizeHint and paintEvent both scale it the same way, so
// the widget's width and the drawn fill agree. With 50 of 200 done it is a quarter of the track
// width, with 300 of 200 one and a half.
double WordProgressBar::fillLength() const {
    // A missing or zero total has no ratio, so the bar stays empty instead of dividing by zero.
    if (!_total || *_total == 0) return 0;
    return (kProgress.width * (double(_done.value_or(0)) / double(*_total))).value;
}

// A count above the total draws the fill past the end of the track, as far
// as it reaches, so the bar shows that more was learnt than planned.
QSize WordProgressBar::sizeHint() const {
    // Rounded up, so a fill ending within a pixel, say at 80.3, gets 81 pixels and its edge is not
    // cut off. The larger of this and the track width wins, so a small fill never narrows the bar.
    const int fill = qCeil(design::W{fillLength()}.scaled());
    return QSize(qMax(kProgress.width.px(), fill), kProgress.height.px());
}

void WordProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double radius = height() / 2.0;
    p.setBrush(QColor::fromRgba(kProgressTrack));
    // The track is drawn at its own width, not the widget's, which may be wider. The fill comes
    // second and lies over it, so an overshoot shows beyond the track's end.
    p.drawRoundedRect(QRectF(0, 0, kProgress.width.px(), height()), radius, radius);
    const double fill = design::W{fillLength()}.scaled();
    if (fill <= 0) return;
    p.setBrush(QColor::fromRgba(kProgressFill));
    p.drawRoundedRect(QRectF(0, 0, fill, height()), radius, radius);
}

// The enrolment must not be null, as it is dereferenced from the first label on. Whether a body is
// built is decided here once; an enrolment that gains packages or is refunded later needs a new
// card.
WordEnrolmentCard::WordEnrolmentCard(Enrolment enrolment, const WordTabActions* actions, QWidget* parent)
    : QWidget(parent), _enrolment(std::move(enrolment)), _actions(actions) {
    setObjectName(QStringLiteral("WordEnrolmentCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _date = word_tab_parts::text(enrolmentDateLine(*_enrolment), kGrey, kTextSize, this);
    _date->setObjectName(QStringLiteral("dateLine"));
    _date->setFixedHeight(kDateHeight.px());
    column->addWidget(_date);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("cardFrame"));
    // The selector names this one widget, so the border is not inherited by the widgets placed
    // inside it.
    frame->setStyleSheet(QStringLiteral("QWidget#cardFrame { border: 1px solid %1; border-radius: %2px; }")
                             .arg(QColor::fromRgba(kCardBorder).name(QColor::HexArgb))
                             .arg(kCardRadius.px()));
    frame->setAttribute(Qt::WA_StyledBackground);
    auto* inner = new QVBoxLayout(frame);
    // One pixel on each side, matching the border's width, keeps the header's filled ground from
    // covering the border.
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    _header = buildHeader();
    _header->setParent(frame);
    inner->addWidget(_header);
    if (hasPackages(*_enrolment) && !refunded(*_enrolment)) {
        inner->addWidget(word_tab_parts::line(frame));
        _body = buildBody();
        _body->setParent(frame);
        inner->addWidget(_body);
    }
    column->addWidget(frame);
}

// Builds the header row from left to right, in one of two shapes: a red note when there are no
// packages, or the trial badge, tips icon and package names when there are. The progress parts
// follow in both.
QWidget* WordEnrolmentCard::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("cardHeader"));
    header->setFixedHeight(kHeaderHeight.px());
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kHeaderGround));
    header->setPalette(palette);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kHeaderPaddingX.px(), 0, kHeaderPaddingX.px(), 0);
    row->setSpacing(kHeaderGap.px());
    row->addWidget(word_tab_parts::text(kWordTitle, kText, kTitleSize, header, true));
    const bool packages = hasPackages(*_enrolment);
    if (!packages) {
        QLabel* none = word_tab_parts::text(kNotScheduled, kRed, kTextSize, header);
        none->setObjectName(QStringLiteral("notScheduled"));
        row->addWidget(none);
        row->addStretch(1);
    } else {
        if (_enrolment->trial == 1) row->addWidget(new TrialBadge(header));
        _tips = new AssetImage(QStringLiteral("assets/images/tips_icon.png"), kTipsIcon.value, 0, header);
        _tips->setObjectName(QStringLiteral("tipsIcon"));
        // The icon reports no hover to the card by itself; its Enter and Leave events are caught
        // in eventFilter, which opens and closes the bubble.
        _tips->installEventFilter(this);
        row->addWidget(_tips);
        auto* names = new ElidedLabel(orEmpty(_enrolment->pnames), header);
        names->setObjectName(QStringLiteral("packageNames"));
        StyleRes::make(kText, kTextSize.value, AppFonts::kRegular).applyTo(names);
        // The names take the spare width and are elided when it runs out, so a long list does not
        // push the progress bar and its text out of the row. In the other branch a stretch does
        // this job.
        row->addWidget(names, 1);
    }
    row->addWidget(word_tab_parts::text(kLearnt, kText, kTextSize, header));
    _progress = new WordProgressBar(_enrolment->doneWords, _enrolment->total, header);
    row->addWidget(_progress, 0, Qt::AlignVCenter);
    _progressText = word_tab_parts::text(enrolmentProgress(*_enrolment), kText, kTextSize, header);
    _progressText->setObjectName(QStringLiteral("progressText"));
    row->addWidget(_progressText);
    const bool isRefunded = refunded(*_enrolment);
    // The link in the header is for an enrolment with nothing planned yet. One with packages has
    // the add row in the body instead, and a refunded one gets neither.
    if (!packages && !isRefunded) {
        // The callback keeps its own copies of the enrolment handle and the actions pointer, so it
        // does not reach through the card when tapped.
        const Enrolment enrolment = _enrolment;
        const WordTabActions* actions = _actions;
        _schedule = word_tab_parts::underlinedLink(kSchedule, kBlue, [actions, enrolment] {
            if (actions->schedule) actions->schedule(enrolment);
        }, header);
        _schedule->setObjectName(QStringLiteral("scheduleLink"));
        row->addWidget(_schedule);
    }
    if (isRefunded) {
        _veil = new Veil(header);
        // Created after the other header children and raised, so it covers them. It gets its
        // geometry from the header's Resize events, which is why the filter is installed just
        // below.
        _veil->raise();
        header->installEventFilter(this);
    }
    return header;
}

// Serves two watched objects: the tips icon for hovering and a refunded header for fitting the
// veil. Both are observed without being consumed, since the result comes from the base class and
// the widgets still handle their events.
bool WordEnrolmentCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _tips) {
        if (event->type() == QEvent::Enter) showTips();
        else if (event->type() == QEvent::Leave) hideTips();
    } else if (watched == _header && _veil && event->type() == QEvent::Resize) {
        _veil->setGeometry(_header->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void WordEnrolmentCard::showTips() {
    // Closing first means entering the icon again replaces the bubble instead of stacking a second
    // one on it.
    hideTips();
    showBubbleDialog(_tipsBubble.receiver(), _actions->context, _tips, packageTips(*_enrolment));
}

void WordEnrolmentCard::hideTips() { _tipsBubble.close(); }

// Called only when there are packages, which lets the package column walk the list without testing
// it. The divider lines get no stretch, so the remaining widths are shared by the parts numbers:
// the package column and plan area split 4, the panel and trainings split 3.
QWidget* WordEnrolmentCard::buildBody() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("cardBody"));
    body->setFixedHeight(kBodyHeight.px());
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* panel = new QWidget(body);
    panel->setObjectName(QStringLiteral("wordPanel"));
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    panelRow->setSpacing(0);
    panelRow->addWidget(buildPackageColumn(panel), kPackageColumnParts);
    panelRow->addWidget(word_tab_parts::line(panel, true));
    panelRow->addWidget(buildPlanArea(panel), 4 - kPackageColumnParts);
    row->addWidget(panel, kWordPanelParts);
    row->addWidget(word_tab_parts::line(body, true));
    row->addWidget(buildTrainCard(body), 3 - kWordPanelParts);
    return body;
}

// Makes a row per package that is not null and an add row at the bottom. The rows get their text
// here but their selected look from refreshPackageRows, so both the first fill and later taps use
// one rule.
QWidget* WordEnrolmentCard::buildPackageColumn(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("packageColumn"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins((kPackageRow.paddingX * 0.5).px(), kPackageRow.gap.px(), (kPackageRow.paddingX * 0.5).px(), 0);
    column->setSpacing(kPackageRow.gap.px());
    const Enrolment enrolment = _enrolment;
    const WordTabActions* actions = _actions;
    for (const Package& package : *_enrolment->packages) {
        // refreshPackageRows matches rows to packages by counting and skips nulls in the same way.
        // If just one of the two skipped them, highlights would land on the wrong rows.
        if (!package) continue;
        auto* row = new TapArea(box);
        row->setObjectName(QStringLiteral("packageRow"));
        row->setCursor(Qt::PointingHandCursor);
        row->setFixedHeight(kPackageRow.height.px());
        auto* lines = new QVBoxLayout(row);
        lines->setContentsMargins(kPackageRow.paddingX.px(), 0, kPackageRow.paddingX.px(), 0);
        lines->setSpacing(0);
        auto* top = new QHBoxLayout;
        auto* name = new ElidedLabel(orEmpty(package->name), row);
        name->setObjectName(QStringLiteral("packageName"));
        StyleRes::make(kText, kTextSize.value, AppFonts::kMedium).applyTo(name);
        // The labels let the mouse through so that a tap on the text reaches the row. The edit
        // icon does not, because it has an action of its own.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        top->addWidget(name, 1);
        // Starts without a picture; refreshPackageRows picks the plain or the selected one before
        // this column is returned.
        auto* edit = new AssetImage(QString(), kEditIcon.value, 0, row);
        edit->setObjectName(QStringLiteral("editIcon"));
        edit->setCursor(Qt::PointingHandCursor);
        edit->setOnTap([actions, package] {
            if (actions->edit) actions->edit(package);
        });
        top->addWidget(edit);
        lines->addLayout(top);
        QLabel* progress = word_tab_parts::text(QStringLiteral("进度") + QString::number(package->doneWords.value_or(0)) +
                                                    QLatin1Char('/') + QString::number(package->total.value_or(0)) +
                                                    QStringLiteral("词"),
                                                kGrey, kSmallSize, row);
        progress->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(progress);
        // Tapping replaces the plan area's content but leaves these rows in place, so the row
        // whose callback is running is not deleted under it.
        row->onTap = [this, package] { select(package); };
        _packageRows.append(row);
        column->addWidget(row);
    }
    column->addStretch(1);
    column->addWidget(word_tab_parts::line(box));
    auto* add = new TapArea(box);
    add->setObjectName(QStringLiteral("addPlan"));
    add->setCursor(Qt::PointingHandCursor);
    add->setFixedHeight(kAddPlanHeight.px());
    auto* addRow = new QHBoxLayout(add);
    addRow->setSpacing(kLinkIconGap.px());
    addRow->addStretch(1);
    auto* plus = new AssetImage(QStringLiteral("assets/images/icon_add.png"), kAddIcon.value, 0, add);
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    addRow->addWidget(plus);
    QLabel* addText = word_tab_parts::text(kAddPlan, kBlue, kTextSize, add);
    addText->setAttribute(Qt::WA_TransparentForMouseEvents);
    addRow->addWidget(addText);
    addRow->addStretch(1);
    add->onTap = [actions, enrolment] {
        if (actions->schedule) actions->schedule(enrolment);
    };
    _addPlan = add;
    column->addWidget(add);
    // Called directly because refresh would return at once: the body pointer is set only after
    // buildBody has finished.
    refreshPackageRows();
    return box;
}

// Sets up the two inner tabs and an empty holder, then lets showPlanContent fill the holder. Later
// switches replace what is in the holder and leave the tabs standing.
QWidget* WordEnrolmentCard::buildPlanArea(QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("planArea"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* tabs = new QWidget(area);
    tabs->setFixedHeight(kInnerTabHeight.px());
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(kPlanRow.paddingX.px(), 0, kPlanRow.paddingX.px(), 0);
    tabRow->setSpacing(kInnerTabGap.px());
    // The order here fixes the meaning of tabIndex: 0 is plans and 1 is exercises, and
    // showPlanContent branches on the same numbers.
    const QString titles[] = {kPlansTab, kExercisesTab};
    for (int i = 0; i < 2; ++i) {
        auto* tab = new TapArea(tabs);
        tab->setObjectName(QStringLiteral("innerTab"));
        tab->setCursor(Qt::PointingHandCursor);
        auto* tabColumn = new QVBoxLayout(tab);
        tabColumn->setContentsMargins(0, 0, 0, 0);
        tabColumn->setSpacing(0);
        tabColumn->addStretch(1);
        QLabel* label = word_tab_parts::text(titles[i], kInnerTabIdle, kTextSize, tab, true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        tabColumn->addWidget(label, 0, Qt::AlignHCenter);
        tabColumn->addStretch(1);
        auto* underline = new QWidget(tab);
        underline->setFixedSize(kInnerTabLine.width.px(), kInnerTabLine.height.px());
        underline->setAutoFillBackground(true);
        QPalette palette = underline->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(kBlue));
        underline->setPalette(palette);
        tabColumn->addWidget(underline, 0, Qt::AlignHCenter);
        // The choice is written to the selected package and the redraw reads it from there. With
        // no package selected there is nowhere to keep it, so the tap does nothing.
        tab->onTap = [this, i] {
            const Package package = selectedPackage();
            if (!package) return;
            package->tabIndex = i;
            refresh();
        };
        _innerTabs.append(tab);
        _tabLines.append(underline);
        tabRow->addWidget(tab);
    }
    tabRow->addStretch(1);
    column->addWidget(tabs);
    column->addWidget(word_tab_parts::line(area));
    _planHolder = new QVBoxLayout;
    _planHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_planHolder, 1);
    showPlanContent();
    return area;
}

QWidget* WordEnrolmentCard::buildTrainCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("trainCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* title = word_tab_parts::text(kTrainTitle, kText, kTitleSize, card, true);
    title->setFixedHeight(kInnerTabHeight.px());
    title->setContentsMargins(kTrainPaddingX.px(), 0, 0, 0);
    column->addWidget(title);
    column->addWidget(word_tab_parts::line(card));
    AppliedClassesWordController* controller = _actions->controller;
    const WordTabActions* actions = _actions;
    // The callbacks may run after the controller has gone, so they hold a guarded pointer and test
    // it at each tap. The context is read from the actions at that moment too.
    QPointer<AppliedClassesWordController> guard = controller;
    _train = new TrainWidget({.trainings = controller ? &controller->trainings : nullptr,
                              .onExercise = [guard, actions](int i) {
                                  // The type number tells the service which file is wanted: 1 here
                                  // for the exercise, 2 below for the answer.
                                  if (guard) guard->getTrainDownloadUrl(i, 1, actions->context);
                              },
                              .onAnswer = [guard, actions](int i) {
                                  if (guard) guard->getTrainDownloadUrl(i, 2, actions->context);
                              },
                              .onGenerate = [actions] {
                                  if (actions->generateTrain) actions->generateTrain();
                              }},
                             card);
    column->addWidget(_train, 1);
    return card;
}

// Returns null when nothing is selected, which callers must handle. If several packages are
// marked, the last one in the list wins.
WordEnrolmentCard::Package WordEnrolmentCard::selectedPackage() const {
    Package chosen;
    if (_enrolment->packages)
        for (const Package& package : *_enrolment->packages)
            if (package && package->isSelect) chosen = package;
    return chosen;
}

// Clears the mark on the other packages while setting this one, so a single selection remains. The
// package must not be null. It goes back to the plans tab even if it was selected already, but its
// scroll offset is kept.
void WordEnrolmentCard::select(const Package& package) {
    for (const Package& p : *_enrolment->packages)
        if (p) p->isSelect = p == package;
    package->tabIndex = 0;
    refresh();
}

void WordEnrolmentCard::refreshPackageRows() {
    int i = 0;
    for (const Package& package : *_enrolment->packages) {
        if (!package) continue;
        // The cast holds because buildPackageColumn appends only TapArea rows. The index moves on
        // for non-null packages alone, and value gives null past the end, which stops the loop.
        auto* row = static_cast<TapArea*>(_packageRows.value(i++));
        if (!row) break;
        const bool selected = package->isSelect;
        row->setFill(selected ? QColor::fromRgba(kSelectedGround) : QColor(Qt::transparent),
                     [] { return kCardRadius.scaled(); });
        row->update();
        if (auto* name = row->findChild<ElidedLabel*>(QStringLiteral("packageName"))) setTextColor(name, selected ? kBlue : kText);
        if (auto* edit = row->findChild<AssetImage*>(QStringLiteral("editIcon")))
            edit->setAsset(selected ? QStringLiteral("assets/images/edit_select.png")
                                    : QStringLiteral("assets/images/edit.png"));
    }
}

// Colours the titles and shows the underline of the current tab. With no package selected the
// first tab looks current, matching the default in showPlanContent.
void WordEnrolmentCard::refreshInnerTabs() {
    const Package package = selectedPackage();
    const int shown = package ? package->tabIndex : 0;
    for (int i = 0; i < _innerTabs.size(); ++i) {
        if (auto* label = _innerTabs[i]->findChild<QLabel*>()) setTextColor(label, i == shown ? kBlue : kInnerTabIdle);
        _tabLines[i]->setVisible(i == shown);
    }
}

// Brings the plan area in line with the selected package and its tab. The same package and tab are
// refreshed in place, which keeps the scroll position and the row under the pointer; a change of
// either deletes the content and builds new.
void WordEnrolmentCard::showPlanContent() {
    const Package package = selectedPackage();
    const int tab = package ? package->tabIndex : 0;
    refreshInnerTabs();
    if (package == _shownPackage && tab == _shownTab && _planContent) {
        if (_plan) _plan->refresh();
        return;
    }
    // Deleted at once, so this path must not be reached from a callback inside the content.
    // Package rows and inner tabs lie outside it. The pointers are cleared next, so nothing refers
    // to the old widgets if no package is selected.
    delete _planContent;
    _planContent = nullptr;
    _plan = nullptr;
    _sets = nullptr;
    _shownPackage = package;
    _shownTab = tab;
    if (!package) return;
    QPointer<AppliedClassesWordController> controller = _actions->controller;
    QWidget* context = _actions->context;
    const QString memberName = controller && controller->member ? controller->member->name.value_or(QString()) : QString();
    if (tab == 0) {
        // The list is copied into the callbacks, so positions reported by the widget keep fitting
        // it even if the package later receives another list.
        const QList<WordPlanWidget::Plan> plans = package->xuean.value_or(QList<WordPlanWidget::Plan>{});
        const qint64 testStatus = package->testStatus.value_or(0);
        _plan = new WordPlanWidget(
            {.plans = plans,
             .scrollOffset = package->planScroll,
             .onScrolled = [package](int offset) { package->planScroll = offset; },
             .mayGenerate = plans.isEmpty() || testStatus == 1,
             .testStatus = testStatus,
             .willCount = package->xueAnWillCount.value_or(0),
             .onStatus =
                 [this, controller, package, plans, context](int i, int current) {
                     // 0 and 1 swap; any other status stays, and is sent as it is.
                     if (current == 0 || current == 1) plans[i]->status = current == 0 ? 1 : 0;
                     // Read after the swap, so a tap on 0 sends 1 along with the previous 0, while
                     // a plan at 2 sends 2 for both.
                     const int status = int(plans[i]->status.value_or(0));
                     // Redraws before the service is called, so the tap shows at once. With
                     // package and tab unchanged this takes the in-place path, which keeps the
                     // widget that owns this callback alive for the next line.
                     refresh();
                     if (controller) controller->modifyLearnPlanStatus(package, plans[i], status, current, context);
                 },
             .onDownload =
                 [controller, plans, memberName](int i) {
                     if (controller)
                         controller->processPickDirectory({plans[i]->url.value_or(QString())},
                                                          {word_file_names::studyPlan(memberName, *plans[i])});
                 },
             .onButton =
                 [controller, package, context](int which) {
                     if (!controller) return;
                     if (which == 0) controller->getLearnPlan(context, package);
                     else controller->checkLearnPlanTest(context, package);
                 }});
        _planContent = _plan;
    } else {
        const auto groups = package->list.value_or(QList<ExerciseSetsWidget::Group>{});
        if (groups.isEmpty()) {
            // A blank widget stands in for an empty list, so the content pointer is set and the
            // next refresh of this tab takes the early return.
            _planContent = new QWidget;
        } else {
            const QString packageName = package->name.value_or(QString());
            _sets = new ExerciseSetsWidget(
                {.groups = groups,
                 .onDownload =
                     [controller, packageName](const ExerciseSetsWidget::Group& group, int i) {
                         const auto sets = group->info.value_or(QList<ExerciseSetsWidget::Set>{});
                         // The sets are read from the group at the tap, so the position is checked
                         // against the list as it is now.
                         if (!controller || i >= sets.size()) return;
                         controller->processPickDirectory(
                             {sets[i]->url.value_or(QString())},
                             {word_file_names::exerciseSet(packageName, group->name.value_or(QString()), i + 1)});
                     }});
            _planContent = _sets;
        }
    }
    // The content was created without a parent; adding it to the layout gives it one, and with it
    // an owner.
    _planHolder->addWidget(_planContent);
}

// Safe to call on a card without a body, where there is nothing to redraw. The date line and
// header are left alone, so changed progress counts do not show through this call.
void WordEnrolmentCard::refresh() {
    if (!_body) return;
    refreshPackageRows();
    showPlanContent();
}
