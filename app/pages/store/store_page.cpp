/*
 * Builds the page from widgets and keeps it in step with three values of the controller: partner,
 * subhead and accounts. applySizes() creates the whole widget tree and fills it; afterwards a
 * change of partner or subhead only rewrites label texts, while a change of accounts rebuilds the
 * row of tiles. The pointers to labels and layouts are replaced at each rebuild, so applySizes()
 * has to run before the update methods and the reading accessors. Taps on the tiles go through
 * openDialog() to the controller.
 */
#include "pages/store/store_page.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/clear_layout.h"
#include "common/widget/dashed_border_painter.h"
#include "common/widget/page_card.h"
#include "common/widget/tap_area.h"
#include "pages/store/store_controller.h"
#include "pages/store/store_rules.h"
#include "pages/store/store_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace StoreStyle;

namespace {
// The values index _info, and _buildInfoWidget() appends its labels in this order, so it is also
// the order on screen and in infoTexts(). kInfoCount stays last because it serves as the number of
// labels.
enum Info { kContact, kPhone, kAddress, kLevel, kJoined, kInfoCount };

// A white box with a faint border and rounded corners.
class InfoBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(PageLooks::kLine), 1));
        painter.setBrush(Qt::white);
        // A pen of width 1 is centred on its path, so the half-pixel inset keeps the whole line
        // inside the widget: a box 100 wide is outlined from 0.5 to 99.5 and the line covers 0 to
        // 1 and 99 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBox.radius.scaled(), kBox.radius.scaled());
    }
};

// A filled, rounded tile without a border; as there is no pen to make room for, it uses the full
// rectangle without the inset of InfoBox.
class AccountTile : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(PageLooks::kHeaderGround));
        painter.drawRoundedRect(QRectF(rect()), kTile.radius.scaled(), kTile.radius.scaled());
    }
};

QString orEmpty(const std::optional<QString>& value) { return value.value_or(QString()); }
}

StorePage::StorePage(BoundController<StoreController> controller, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller)) {
    setObjectName(QStringLiteral("StorePage"));
    _column = new QVBoxLayout(this);
    // Creates the labels and layouts that the callbacks below write to, so it comes before the
    // subscriptions: a callback run earlier would meet null pointers.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &StorePage::applySizes);
    // The callbacks are given no value and read the controller themselves, so running one again
    // merely shows the current state again.
    _controller->partner.subscribe(this, [this] { showPartner(); });
    _controller->subhead.subscribe(this, [this] { _subhead->setText(_controller->subhead()); });
    _controller->accounts.subscribe(this, [this] { _buildPrepareLessonSetWidget(); });
}

// The page holds nothing but what it draws from the controller, so its
// content is built anew at the new sizes.
void StorePage::applySizes() {
    clearLayout(_column);
    // Without this the new labels would be appended after the old five, and showPartner(), which
    // uses indexes 0 to 4, would go on writing to the old ones.
    _info.clear();
    _column->setContentsMargins(kCardPadding.px(), kSectionGap.px(), kCardPadding.px(), kSectionGap.px());
    _column->setSpacing(kLineGap.px());
    _column->addWidget(
        StyleRes::label(QStringLiteral("门店"), AppColors::kMainText, PageLooks::kTitleSize.value, AppFonts::kBold, this));
    _column->addSpacing(kLineGap.px());
    _column->addWidget(_buildTitleWidget(QStringLiteral("基本信息")));
    _column->addWidget(_buildInfoWidget());
    _column->addSpacing(kLineGap.px());
    _column->addWidget(_buildTitleWidget(QStringLiteral("教学设置")));
    _column->addWidget(_buildTechSetWidget());
    _column->addStretch(1);
    // The new labels start empty and the new row has no tiles, so the current values are filled in
    // here rather than left to the next notification.
    showPartner();
    _subhead->setText(_controller->subhead());
    _buildPrepareLessonSetWidget();
}

// The dialog was opened with this page as an argument, so it is closed while the page still
// exists; _controller is destroyed only after this body has run.
StorePage::~StorePage() { closeDialog(); }

QWidget* StorePage::_buildTitleWidget(const QString& title) {
    return StyleRes::label(title, AppColors::kMainText, kSectionTitleSize.value, AppFonts::kMedium, this);
}

// Leaves _storeName and five entries in _info behind, all without text until showPartner() runs.
QWidget* StorePage::_buildInfoWidget() {
    auto* box = new InfoBox(this);
    auto* column = new QVBoxLayout(box);
    const int pad = kBox.padding.px();
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(kLineGap.px());
    _storeName = StyleRes::label(QString(), AppColors::kMainText, kStoreNameSize.value, AppFonts::kBold, box);
    _storeName->setObjectName(QStringLiteral("storeName"));
    column->addWidget(_storeName);
    auto* line = new QHBoxLayout;
    line->setSpacing(kInfoGap.px());
    for (int i = 0; i < kInfoCount; ++i) {
        QLabel* label = StyleRes::label(QString(), AppColors::kMainText, kInfoTextSize.value, AppFonts::kRegular, box);
        _info.append(label);
        // Only the last label has a stretch factor, so it takes the spare width and the other four
        // stay together at the left.
        line->addWidget(label, i == kJoined ? 1 : 0);
    }
    column->addLayout(line);
    return box;
}

// Makes _tilesHost and its layout but no tiles. _buildPrepareLessonSetWidget() adds those, and can
// redo the row without touching the title or the subhead.
QWidget* StorePage::_buildTechSetWidget() {
    auto* box = new InfoBox(this);
    auto* column = new QVBoxLayout(box);
    const int pad = kBox.padding.px();
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(kLineGap.px());
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(kPartGap.px());
    titleRow->addWidget(StyleRes::label(QStringLiteral("备课设置"), AppColors::kMainText, 14, AppFonts::kMedium, box));
    _subhead = StyleRes::label(QString(), AppColors::kSecondaryText, 12, AppFonts::kRegular, box);
    _subhead->setObjectName(QStringLiteral("subhead"));
    titleRow->addWidget(_subhead);
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    _tilesHost = new QWidget(box);
    _tilesLayout = new QHBoxLayout(_tilesHost);
    _tilesLayout->setContentsMargins(0, 0, 0, 0);
    _tilesLayout->setSpacing(kTile.gap.px());
    column->addWidget(_tilesHost);
    return box;
}

// Sets every text on each call, to an empty one where the value is absent, so nothing of an
// earlier partner stays visible. A caption such as "电话：" is left out together with its absent
// value.
void StorePage::showPartner() {
    const auto& p = _controller->partner();
    _storeName->setText(orEmpty(p.partnerName));
    // A role "店长" with the name "A" gives "店长：A"; without a role the name stands alone, and a role
    // without a name still shows the role and its colon.
    _info[kContact]->setText(p.role ? *p.role + QStringLiteral("：") + orEmpty(p.name) : orEmpty(p.name));
    _info[kPhone]->setText(p.mobile ? QStringLiteral("电话：") + StoreRules::maskedPhone(*p.mobile) : QString());
    _info[kAddress]->setText(p.address ? QStringLiteral("地址：") + *p.address : QString());
    _info[kLevel]->setText(p.area ? QStringLiteral("门店等级：") + *p.area : QString());
    _info[kJoined]->setText(p.createTime ? QStringLiteral("加入时间：") + StoreRules::datePart(*p.createTime) : QString());
}

// Rebuilds the row from the accounts: none gives the add tile alone, one gives its tile and the
// add tile, two give account tiles only. The limit governs just the add tile, so a longer list is
// still shown in full.
void StorePage::_buildPrepareLessonSetWidget() {
    clearLayout(_tilesLayout);
    for (int i = 0; i < int(_controller->accounts.size()); ++i) _tilesLayout->addWidget(_buildAccountWidget(i));
    if (_controller->accounts.size() < kMaxAccounts) _tilesLayout->addWidget(buildAddTile());
    _tilesLayout->addStretch(1);
}

QWidget* StorePage::_buildAccountWidget(int index) {
    const auto& account = _controller->accounts.at(index);
    auto* tile = new AccountTile(_tilesHost);
    tile->setObjectName(QStringLiteral("accountTile"));
    tile->setFixedSize(kTile.width.px(), kTile.height.px());
    auto* column = new QVBoxLayout(tile);
    const int pad = kPartGap.px();
    column->setContentsMargins(pad, pad, pad, pad);
    column->addWidget(StyleRes::label(orEmpty(account.name), AppColors::kMainText, 14, AppFonts::kMedium, tile));
    column->addWidget(StyleRes::label(orEmpty(account.mobile), AppColors::kSecondaryText, 12, AppFonts::kRegular, tile));

    auto* edit = new TapArea(tile);
    edit->setObjectName(QStringLiteral("editIcon"));
    edit->setCursor(Qt::PointingHandCursor);
    const QSize icon(kTile.editIconWidth.px(), kTile.editIconHeight.px());
    // The icon is placed by hand, outside the column layout, so it takes no room from the texts.
    // Its left edge is the tile's width less its own, 153 - 20 = 133 before scaling, which relies
    // on setFixedSize() having already resized the tile.
    edit->setGeometry(QRect(QPoint(tile->width() - icon.width(), 0), icon));
    auto* image = new QLabel(edit);
    image->setFixedSize(icon);
    image->setPixmap(Assets::pixmap(QStringLiteral("assets/images/edit.png"), icon, devicePixelRatioF()));
    // The picture covers the whole tap area, so it has to let the mouse through to it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tap comes after this method has returned, so the closure keeps its own copies of the id
    // and the phone; a reference into accounts could dangle once the list changes.
    const std::optional<qint64> id = account.id;
    const QString phone = orEmpty(account.mobile);
    edit->onTap = [this, id, phone] { openDialog(true, id, phone); };
    // Keeps the icon above the text labels where they overlap, whatever order the children are
    // made in.
    edit->raise();
    return tile;
}

QWidget* StorePage::buildAddTile() {
    auto* frame = new DashedBorderFrame(_tilesHost);
    frame->setObjectName(QStringLiteral("addTile"));
    frame->setFixedSize(kTile.width.px(), kTile.height.px());
    frame->setCornerRadius(kTile.radius.value);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* tap = new TapArea(frame);
    tap->setCursor(Qt::PointingHandCursor);
    // A new account has neither an id nor a phone yet, so both are passed as absent.
    tap->onTap = [this] { openDialog(false, std::nullopt, std::nullopt); };
    frameLayout->addWidget(tap);
    auto* row = new QHBoxLayout(tap);
    row->setSpacing(kPartGap.px() / 2);
    // This stretch and the equal one at the end centre the icon and the text.
    row->addStretch(1);
    auto* icon = new QLabel(tap);
    const QSize iconSize(kTile.addIcon.px(), kTile.addIcon.px());
    icon->setFixedSize(iconSize);
    icon->setPixmap(Assets::pixmap(QStringLiteral("assets/images/icon_add.png"), iconSize, devicePixelRatioF()));
    row->addWidget(icon);
    row->addWidget(StyleRes::label(QStringLiteral("添加账号"), AppColors::kTheme, 14, AppFonts::kRegular, tap));
    row->addStretch(1);
    // findChildren() sees only the labels that exist by now, so this comes after both are made; a
    // label added below it would not let the mouse through.
    for (QLabel* l : tap->findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

// Both kinds of tap end here: the edit icon passes the account's id and phone, the add tile passes
// neither. With an empty _controller the tap does nothing.
void StorePage::openDialog(bool isEdit, std::optional<qint64> accountId, std::optional<QString> phone) {
    if (_controller) _controller->showPreparationAccountDialog(this, isEdit, accountId, phone);
}

void StorePage::closeDialog() {
    if (_controller) _controller->accountDialogEntry.close();
}

QList<QWidget*> StorePage::tiles() const {
    QList<QWidget*> out;
    // The stretch at the end of the row is a layout item without a widget, so widget() gives null
    // for it and it is left out.
    for (int i = 0; i < _tilesLayout->count(); ++i)
        if (QWidget* w = _tilesLayout->itemAt(i)->widget()) out.append(w);
    return out;
}

// Gives null once the row shows kMaxAccounts accounts or more, as no add tile is built then.
QWidget* StorePage::addTile() const {
    for (QWidget* w : tiles())
        if (w->objectName() == QLatin1String("addTile")) return w;
    return nullptr;
}

// The add tile has no child named "editIcon" and is skipped, so an index in this list is also the
// account's index.
QList<Tappable*> StorePage::editIcons() const {
    QList<Tappable*> out;
    for (QWidget* w : tiles())
        if (auto* icon = w->findChild<Tappable*>(QStringLiteral("editIcon"))) out.append(icon);
    return out;
}

// Absent values give empty strings rather than being dropped, so the positions in the list stay
// fixed.
QStringList StorePage::infoTexts() const {
    QStringList out;
    for (QLabel* l : _info) out.append(l->text());
    return out;
}

QString StorePage::storeName() const { return _storeName->text(); }
QString StorePage::subheadText() const { return _subhead->text(); }

void StorePage::paintEvent(QPaintEvent*) { paintPageCard(this); }
