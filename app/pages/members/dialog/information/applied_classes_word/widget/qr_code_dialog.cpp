/*
 * Puts a card for the stage test into the overlay layer above a given widget and fills it with one
 * of two views, chosen once from isDone. The code view sends its request while the dialog is being
 * built and gets its picture later, when the transfer finishes; until then the frame is empty.
 * Taps are passed on to the callbacks in the arguments, and the dialog does not remove itself: the
 * opener does that with the entry it was handed. Card, margins, code frame and save button are
 * sized by applySizes, at the end of construction and again when the screen scale changes.
 */
#include "pages/members/dialog/information/applied_classes_word/widget/qr_code_dialog.h"

#include "common/screen_util.h"
#include "common/widget/asset_image.h"
#include "common/widget/button_submit.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "core/base/network/http_client.h"
#include "core/base/utils/logger.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace WordTabStyle;

namespace {
const QString kDone = QStringLiteral("测试已完成");
const QString kGenerate = QStringLiteral("去生成学案");
const QString kSave = QStringLiteral("保存图片");
const QString kHint = QStringLiteral("完成全部学案后，再扫码测试哦~");
}

// Without an overlay layer for the context nothing is shown and entryReceiver is not called, so an
// opener can't count on having received an entry.
void showQRCodeDialog(const QRCodeDialogArgs& args) {
    OverlayLayer* layer = OverlayLayer::of(args.context);
    if (!layer) return;
    // The area is worked out from the layer's rectangle when the callback runs, not stored as a
    // fixed rectangle here.
    auto* entry = new OverlayEntryWidget([layer] {
        return layer->rect().adjusted(kTestInset.left.px(), kTestInset.top.px(), -kTestInset.right.px(),
                                      -kTestInset.bottom.px());
    });
    // A dimmed region without a tap action: the card's own controls close it.
    auto* scrim = new TapArea(entry);
    scrim->setObjectName(QStringLiteral("stageTestScrim"));
    scrim->setFill(QColor::fromRgba(kTestScrim), [] { return PageLooks::kCard.radius.scaled(); });
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(scrim);
    auto* centre = new QGridLayout(scrim);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new TapBlocker(new QRCodeDialog(args)), 0, 0, Qt::AlignCenter);
    // The entry is handed over before this function returns, so the opener already holds it when a
    // tap on the close icon reaches onClose.
    const OverlayEntry inserted = layer->insert(entry);
    if (args.entryReceiver) args.entryReceiver(inserted);
}

QRCodeDialog::QRCodeDialog(QRCodeDialogArgs args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("QRCodeDialog"));
    auto* column = new QVBoxLayout(this);
    _column = column;
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    // Made without a width; applySizes gives it that of the close icon. It has to exist before
    // applySizes runs, which uses it unchecked.
    _closeBalance = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    top->addSpacerItem(_closeBalance);
    top->addStretch(1);
    QLabel* title = word_tab_parts::text(_args.title, kText, kTestTitleSize, this, true);
    title->setObjectName(QStringLiteral("title"));
    top->addWidget(title);
    top->addStretch(1);
    auto* close = new AssetImage(QStringLiteral("assets/images/dialog_close.png"), kTestClose.value, 0, this);
    close->setObjectName(QStringLiteral("close"));
    close->setCursor(Qt::PointingHandCursor);
    close->setOnTap([this] {
        if (_args.onClose) _args.onClose();
    });
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addStretch(1);
    // A value other than 0 counts as done. In that case buildCode does not run and _code and _save
    // stay null, which is why applySizes checks both.
    column->addWidget(_args.isDone != 0 ? buildComplete() : buildCode(), 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Runs after the views are built, since it also sizes the code frame made by buildCode.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &QRCodeDialog::applySizes);
}

void QRCodeDialog::applySizes() {
    setFixedSize(sizeHint());
    _column->setContentsMargins(kDialogPaddingX.px(), kTestTitleTop.px(), kDialogPaddingX.px(), kTestTitleTop.px());
    // Balances the close icon, so that the title stands in the middle.
    _closeBalance->changeSize(kTestClose.px(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A spacer already in a layout does not announce its new size, so the layout has to be told to
    // drop its cached measurements.
    _column->invalidate();
    if (_code) _code->setFixedSize(kQrFrame.px(), kQrFrame.px());
    // Width and height are fixed values inside the button's arguments, so a new scale needs a
    // fresh set.
    if (_save) _save->setArgs(saveArgs());
}

ButtonSubmit::Args QRCodeDialog::saveArgs() {
    return {.width = kSaveButton.width.scaled(),
            .height = kSaveButton.height.scaled(),
            .onTap = [this] {
                if (_args.onSave) _args.onSave();
            },
            .text = kSave};
}

QSize QRCodeDialog::sizeHint() const { return QSize(kTestCard.width.px(), kTestCard.height.px()); }

QWidget* QRCodeDialog::buildComplete() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("completeView"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(kTestStackGap.px());
    column->addWidget(new AssetImage(QStringLiteral("assets/images/test_complete.png"), kCompletePicture.value, 0, box), 0,
                      Qt::AlignHCenter);
    column->addWidget(word_tab_parts::text(kDone, kText, kTitleSize, box, true), 0, Qt::AlignHCenter);
    auto* go = new TapArea(box);
    go->setObjectName(QStringLiteral("generateLink"));
    go->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(go);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kLinkIconGap.px());
    QLabel* label = word_tab_parts::text(kGenerate, kBlue, kTextSize, go);
    // Lets the mouse events through to the TapArea beneath, so that text and arrow act as one
    // link.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    auto* arrow = new AssetImage(QStringLiteral("assets/images/icon_title_right.png"), kArrowIcon.value, 0, go);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    go->onTap = [this] {
        if (_args.onGenerate) _args.onGenerate();
    };
    column->addWidget(go, 0, Qt::AlignHCenter);
    return box;
}

QWidget* QRCodeDialog::buildCode() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("codeView"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(kTestStackGap.px());
    _code = new QLabel(box);
    _code->setObjectName(QStringLiteral("codePicture"));
    _code->setAlignment(Qt::AlignCenter);
    // The selector names the label by its object name, which therefore has to stay the same for
    // the border to show. HexArgb keeps the colour's alpha.
    _code->setStyleSheet(QStringLiteral("QLabel#codePicture { border: 1px solid %1; }")
                             .arg(QColor::fromRgba(kQrBorder).name(QColor::HexArgb)));
    column->addWidget(_code, 0, Qt::AlignHCenter);
    _save = new ButtonSubmit(saveArgs(), box);
    _save->setObjectName(QStringLiteral("saveButton"));
    column->addWidget(_save, 0, Qt::AlignHCenter);
    column->addWidget(word_tab_parts::text(kHint, kGrey, kSmallSize, box), 0, Qt::AlignHCenter);
    // Comes after _code is set, because fetchCode takes its guarded pointer from that field.
    fetchCode();
    return box;
}

// The host test turns away a bare file name, which parses as a valid relative URL but has neither
// scheme nor host.
bool QRCodeDialog::isFetchable(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void QRCodeDialog::fetchCode() {
    const QUrl url(_args.codeUrl);
    // Anything but a web address (a local file, another scheme) stays unread.
    if (!isFetchable(url)) return;
    QString why;
    _network = makeHttpClient(this, why);
    if (!_network) {
        // No client means no picture: the reason is logged and the dialog stays usable with an
        // empty frame.
        logger().error({why});
        return;
    }
    HttpTransfer* reply = _network->get(HttpRequest{url}, this);
    QPointer<QLabel> code = _code;
    // With this as context the handler is dropped when the dialog goes; the QPointer covers the
    // label by itself.
    connect(reply, &HttpTransfer::finished, this, [reply, code] {
        // Comes first so that the early returns below free the transfer too, and is deferred
        // because the transfer is still emitting its signal.
        reply->deleteLater();
        if (!code || reply->failure() != HttpTransfer::Failure::None) return;
        QPixmap picture;
        if (!picture.loadFromData(reply->readAll())) return;
        // Leaves room for the 1px border on both sides: a frame 200 wide takes a picture of at
        // most 198 by 198. The width is read here, not when the request is sent, because that
        // happens before applySizes has sized the frame.
        const int side = code->width() - 2;
        code->setPixmap(picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

void QRCodeDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), kTestCardRadius.scaled(), kTestCardRadius.scaled());
}
