/*
 * Builds the update dialog, lays it out by hand and keeps it in step with a download's progress.
 * The constructor creates the children and subscribes to the progress, then applySizes sets fonts,
 * colours and positions, and runs again whenever the screen units change. Progress reaches the
 * widgets through showProgress, which also stores the value that install checks. The two ways out
 * share later, while install reports to its callback and leaves the dialog open.
 */
#include "common/widget/update_dialog/update_dialog.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/filled_button.h"
#include "common/widget/update_dialog/update_progress_bar.h"
#include "common/widget/update_dialog/update_texts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>

using namespace UpdateDialogLooks;

namespace {
const QString kBackground = QStringLiteral("assets/images/update_bg.png");
const QString kCloseIcon = QStringLiteral("assets/images/update_close.png");

QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    // Clicks on these labels go to the widget below them, as if the text were not there.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
}

UpdateDialog::UpdateDialog(UpdateDialogArgs args, QWidget* parent)
    : QWidget(parent), _args(std::move(args)) {
    setAttribute(Qt::WA_TranslucentBackground);
    _close = new QPushButton(this);
    _close->setFlat(true);
    _close->setCursor(Qt::PointingHandCursor);
    _close->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    _title = label(QStringLiteral("发现新版本"), this);
    _tag = label(update_texts::versionTag(_args.version), this);
    _remindBox = new QScrollArea(this);
    _remindBox->setFrameShape(QFrame::NoFrame);
    _remindBox->setWidgetResizable(true);
    _remindBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _remindBox->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
    _remind = new QLabel(_args.remindWord);
    _remind->setTextFormat(Qt::PlainText);
    _remind->setWordWrap(true);
    _remind->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of the label, which is why it was created without a parent.
    _remindBox->setWidget(_remind);
    _bar = new UpdateProgressBar(kTrack, kTheme, this);
    _bar->setAccessibleName(QStringLiteral("下载进度"));
    _percent = label(QString(), this);
    _install = new FilledButton(QStringLiteral("立即安装"), {.fill = kInstallIdle, .radius = kButtons.radius, .fontSize = 0},
                                this);
    _install->unsetCursor();
    _later = new QPushButton(QStringLiteral("稍后安装"), this);
    connect(_close, &QPushButton::clicked, this, &UpdateDialog::later);
    connect(_later, &QPushButton::clicked, this, &UpdateDialog::later);
    connect(_install, &QPushButton::clicked, this, &UpdateDialog::install);

    // Without a progress source the value stays 0, so the install button keeps its idle look and
    // does nothing.
    if (_args.progress) {
        const Observable<double>* progress = _args.progress;
        progress->subscribe(this, [this, progress] { showProgress(progress->value()); });
        // Takes over the value reached before the dialog opened; the applySizes call below shows
        // it.
        _progress = progress->value();
    }
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &UpdateDialog::applySizes);
    applySizes();
}

// Places the column from top to bottom. Each block starts from the geometry of the one above, so a
// label needs its font, style and adjustSize before the next block is placed. QRect::bottom() is
// the last row inside the rectangle, hence the + 1 before each gap.
void UpdateDialog::applySizes() {
    setFixedSize(kWidth.px(), kHeight.px());
    const int closeSide = kCloseSize.px();
    // With one pixel per design unit the icon's left edge is at 804 - 25 - 24 = 755. The top inset
    // takes the same number in height units.
    _close->setGeometry(width() - kCloseInset.px() - closeSide, design::H{kCloseInset.value}.px(), closeSide, closeSide);
    _close->setIcon(Assets::icon(kCloseIcon));
    _close->setIconSize(QSize(closeSide, closeSide));

    const int left = kLeft.px();
    _title->setFont(AppFonts::font(AppFonts::kBold, kTitleFont.scaled()));
    _title->setStyleSheet(QStringLiteral("color:%1;").arg(AppColors::css(kTitleColor)));
    _title->adjustSize();
    _title->move(left, kTitleTop.px());

    _tag->setFont(AppFonts::font(AppFonts::kRegular, kTag.font.scaled()));
    _tag->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:%3px;padding:%4px %5px;")
                            .arg(AppColors::css(kTheme), AppColors::css(kTagBackground))
                            .arg(kTag.radius.px())
                            .arg(kTag.padY.px())
                            .arg(kTag.padX.px()));
    _tag->adjustSize();
    _tag->move(left, _title->geometry().bottom() + 1 + kTag.gap.px());

    _remind->setFont(AppFonts::font(AppFonts::kRegular, kRemind.font.scaled()));
    _remind->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(AppColors::css(kRemindColor)));
    const int remindTop = _tag->geometry().bottom() + 1 + kRemind.gap.px();
    // The same margin is kept on both sides: 804 - 2 * 60 = 684 design units wide. Longer text
    // scrolls inside the fixed height, so the blocks below do not move.
    _remindBox->setGeometry(left, remindTop, width() - 2 * left, kRemindHeight.px());

    const int barTop = _remindBox->geometry().bottom() + 1 + kBar.gap.px();
    _bar->setGeometry(left, barTop, kBar.width.px(), kBar.height);
    _bar->setRadius(kBar.radius);

    _percent->setFont(AppFonts::font(AppFonts::kRegular, kPercent.font.scaled()));
    _percent->setStyleSheet(QStringLiteral("color:%1;").arg(AppColors::css(kPercentColor)));
    _percent->move(left, _bar->geometry().bottom() + 1 + kPercent.gap.px());

    const int buttonsTop = _percent->y() + _percent->sizeHint().height() + kButtons.gap.px();
    const QSize button(kButtons.width.px(), kButtons.height.px());
    const QFont buttonFont = AppFonts::font(AppFonts::kRegular, kButtons.font.scaled());
    _install->setFont(buttonFont);
    _install->setGeometry(QRect(QPoint(left, buttonsTop), button));
    _later->setFont(buttonFont);
    // At one pixel per unit the first button covers 60 to 210, so this one starts at 210 + 1 + 14
    // = 225.
    _later->setGeometry(QRect(QPoint(_install->geometry().right() + 1 + kButtons.spacing.px(), buttonsTop), button));
    _later->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;}").arg(AppColors::css(kTheme)));
    // Fits the percent label to its new font and sets the button's fill again for the stored
    // value.
    showProgress(_progress);
}

// The text drops fractions while the button wants exactly 1.0: at 0.999 the label reads 99 and the
// button is still idle.
void UpdateDialog::showProgress(double progress) {
    _progress = progress;
    _bar->setProgress(progress);
    _percent->setText(QStringLiteral("已下载%1% ").arg(update_texts::percent(progress)));
    // The label has no layout to resize it, so it must grow by itself when the number gains a
    // digit.
    _percent->adjustSize();
    const bool ready = progress == 1.0;
    _install->setFill(ready ? kTheme : kInstallIdle);
}

// The button is not disabled during the download; this check is what ignores early clicks. It
// relies on _progress, so each new value has to go through showProgress.
void UpdateDialog::install() {
    if (_progress != 1.0) return;
    if (_args.onInstall) _args.onInstall();
}

// Serves both the close icon and the later button. Either callback may be empty.
void UpdateDialog::later() {
    if (_args.onLater) _args.onLater();
    if (onDismiss) onDismiss();
}

// The picture is the dialog's whole ground; the children are painted over it. It is requested for
// the current size and pixel ratio, so it follows applySizes.
void UpdateDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect());
    p.drawPixmap(rect(), Assets::pixmap(kBackground, size(), devicePixelRatioF()));
}
