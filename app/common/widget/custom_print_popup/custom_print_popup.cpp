/*
 * Builds the print popup, a preview beside a column of parameters, and binds it to a
 * `CustomPrintPopupState`. Taps go to the state; its observable values come back through
 * subscriptions that run the refresh methods for the header, the printer selector and the print
 * button. `openFor` serves a caller that has urls and names: it makes the job folder, wires the
 * cancel and done handlers and hands the overlay entry to an `Opening`. The controls must be built
 * before the refresh methods run, and the state is started when the popup is shown.
 */
#include "common/widget/custom_print_popup/custom_print_popup.h"

#include "common/widget/opening.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/custom_print_popup/copies_box.h"
#include "common/widget/custom_print_popup/print_popup_style.h"
#include "common/widget/custom_print_popup/print_preview_panel.h"
#include "common/widget/custom_toast.h"
#include "common/widget/divider_line.h"
#include "common/widget/filled_button.h"
#include "common/widget/tap_area.h"
#include "tools/download_util.h"
#include "tools/storage_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace print_popup_style;

namespace {

// A foot button drawn by a FilledButton. Taps stay with this widget, so the
// box shows no pressed or focused state; its size is fixed with the popup's.
class FootButton : public Tappable {
public:
    explicit FootButton(QRgb textColor, QWidget* parent = nullptr)
        : Tappable(parent),
          _box(new FilledButton(QString(),
                                {.text = textColor,
                                 .radius = kButton.radius.value,
                                 .fontSize = kTextFontSize.value},
                                this)) {
        setFixedSize(kButton.width.px(), kButton.height.px());
        setCursor(Qt::PointingHandCursor);
        _box->setFixedSize(size());
        _box->setAttribute(Qt::WA_TransparentForMouseEvents);
        _box->setFocusPolicy(Qt::NoFocus);
    }
    void showAs(const QString& label, QRgb fill) {
        _box->setText(label);
        _box->setFill(fill);
    }

private:
    FilledButton* _box;
};

// One radio option with its text. It keeps no selection of its own but asks `_selected` at each
// paint, so after a change of mode an `update` is all it needs.
class RadioChoice : public Tappable {
public:
    RadioChoice(const QString& text, std::function<bool()> selected, QWidget* parent = nullptr)
        : Tappable(parent), _text(text), _selected(std::move(selected)) {
        _font = AppFonts::font(AppFonts::kRegular, kTextFontSize.scaled());
        const int textWidth = QFontMetrics(_font).horizontalAdvance(_text);
        // Icon and gap are added up here just as in `paintEvent`, where the sum is the text's left
        // edge. Change both together, or the text no longer fits the measured width.
        setFixedSize((design::W{kRadio.icon.value} + kRadio.gap).px() + textWidth + 1, kColumn.rowHeight.px());
        setCursor(Qt::PointingHandCursor);
    }
    QString asset() const {
        return _selected() ? QStringLiteral("assets/images/icon_radio_select.png")
                           : QStringLiteral("assets/images/icon_radio_unselect.png");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int icon = kRadio.icon.px();
        const QRect iconRect(0, (height() - icon) / 2, icon, icon);
        painter.drawPixmap(iconRect, Assets::pixmap(asset(), iconRect.size(), devicePixelRatioF()));
        painter.setFont(_font);
        painter.setPen(QColor::fromRgba(kText));
        painter.drawText(rect().adjusted((design::W{kRadio.icon.value} + kRadio.gap).px(), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         _text);
    }

private:
    QString _text;
    std::function<bool()> _selected;
    QFont _font;
};

// A row of the parameter column, as tall as its content: the column's free
// space stays between the last row and the buttons.
QWidget* parameterRow() {
    auto* row = new QWidget;
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return row;
}

}

CustomPrintPopup::CustomPrintPopup(PrintPopupInput input, PrintPopupOptions options, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("CustomPrintPopup"));
    setFixedSize(kDialog.width.px(), kDialog.height.px());
    // Made before the columns, because the preview panel, the copies box and the printer selector
    // are given the state or read it while they are built.
    _state = new CustomPrintPopupState(std::move(input), std::move(options), this, this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _preview = new PrintPreviewPanel(_state);
    row->addWidget(_preview, 1);
    row->addWidget(buildParameterColumn());

    // The header depends on two values, so either change rewrites the whole text.
    _state->isLoading.subscribe(this, [this] { refreshHeader(); });
    _state->pageCount.subscribe(this, [this] { refreshHeader(); });
    _state->printerList.subscribe(this, [this] { refreshPrinters(); });
    _state->selectedPrinterIndex.subscribe(this, [this] { refreshPrinters(); });
    _state->duplexMode.subscribe(this, [this] {
        _single->update();
        _double->update();
    });
    // Three values decide the look of the print button, so their notifiers all lead to the one
    // method that works it out again.
    for (const auto* notifier : {_state->mergedPdfPath.notifier(), _state->isPrinting.notifier(),
                                 _state->isSubmitted.notifier()})
        connect(notifier, &ObservableNotifier::changed, this, &CustomPrintPopup::refreshPrintButton);
    // The first fill is done by hand: the header label is built with an empty text and the print
    // button with no label or fill.
    refreshHeader();
    refreshPrintButton();
    refreshPrinters();
}

CustomPrintPopup::~CustomPrintPopup() = default;

void CustomPrintPopup::showCentred(ItemOverlayDialog::EntryReceiver receiver, QWidget* context, PrintPopupInput input,
                            PrintPopupOptions options) {
    // Copied before the next line moves `input` away, because the overlay dialog needs the
    // callback as well as the popup.
    auto onCancel = input.onCancel;
    auto* popup = new CustomPrintPopup(std::move(input), std::move(options));
    ItemOverlayDialog().showCenterOverlyDialog(std::move(receiver), popup, context, [onCancel] {
        if (onCancel) onCancel();
    }, kDialog.height.px(), kDialog.width.px());
}

void CustomPrintPopup::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the popup is shown, so `start` can be called more than once
    // for one popup.
    _state->start();
}

// Besides laying out the rows, this and the row builders set the members that the refresh methods
// write to, such as `_header`, `_printers` and `_print`. The constructor therefore calls it before
// any refresh.
QWidget* CustomPrintPopup::buildParameterColumn() {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("PrintParameters"));
    column->setFixedWidth(kColumn.width.px());
    auto* layout = new QVBoxLayout(column);
    const int pad = kColumn.paddingX.px();
    layout->setContentsMargins(pad, kColumn.paddingTop.px(), pad, kColumn.paddingBottom.px());
    layout->setSpacing(kColumn.rowGap.px());

    auto* title = new QHBoxLayout;
    title->addWidget(StyleRes::label(QStringLiteral("打印"), kText, kTitleFontSize.value, AppFonts::kMedium));
    title->addStretch();
    _header = StyleRes::label(QString(), kGreyText, kSmallFontSize.value, AppFonts::kRegular);
    _header->setObjectName(QStringLiteral("PrintHeader"));
    title->addWidget(_header);
    layout->addLayout(title);
    layout->addWidget(new LineHorizontal({.color = QColor::fromRgba(kColumn.divider)}));
    layout->addWidget(buildPrinterRow());
    layout->addWidget(buildCopiesRow());
    layout->addWidget(buildDuplexRow());
    // Takes up the spare height, which keeps the buttons at the bottom and the rows together at
    // the top.
    layout->addStretch();
    layout->addWidget(buildButtons());
    return column;
}

QWidget* CustomPrintPopup::buildPrinterRow() {
    auto* row = parameterRow();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kColumn.labelGap.px());
    // The leading spaces push this shorter label to the right, towards the end of `打印方式：` two rows
    // below.
    layout->addWidget(StyleRes::label(QStringLiteral("    打印机："), kText, kTextFontSize.value, AppFonts::kRegular));
    // Starts from the state as it is now; `refreshPrinters` replaces these arguments whenever the
    // list or the selection changes.
    _printers = new MembersSelectPop(printerArgs());
    _printers->setObjectName(QStringLiteral("PrinterSelector"));
    layout->addWidget(_printers);
    layout->addStretch();
    return row;
}

QWidget* CustomPrintPopup::buildCopiesRow() {
    auto* row = parameterRow();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kColumn.labelGap.px());
    layout->addWidget(StyleRes::label(QStringLiteral("       份数："), kText, kTextFontSize.value, AppFonts::kRegular));
    _copies = new CopiesBox(_state);
    layout->addWidget(_copies);
    layout->addStretch();
    return row;
}

QWidget* CustomPrintPopup::buildDuplexRow() {
    auto* row = parameterRow();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(StyleRes::label(QStringLiteral("打印方式："), kText, kTextFontSize.value, AppFonts::kRegular));
    layout->addSpacing(kColumn.labelGap.px());
    // A local copy, since a lambda can capture a local variable by value but reaches a member only
    // through `this`.
    CustomPrintPopupState* state = _state;
    // Mode 0 is single-sided and mode 1 double-sided. With another value neither option shows as
    // selected.
    _single = new RadioChoice(QStringLiteral("单面打印"), [state] { return state->duplexMode() == 0; });
    _double = new RadioChoice(QStringLiteral("双面打印"), [state] { return state->duplexMode() == 1; });
    _single->setObjectName(QStringLiteral("SingleSided"));
    _double->setObjectName(QStringLiteral("DoubleSided"));
    _single->onTap = [state] { state->setDuplexMode(0); };
    _double->onTap = [state] { state->setDuplexMode(1); };
    layout->addWidget(_single);
    layout->addSpacing(kRadio.spacing.px());
    layout->addWidget(_double);
    layout->addStretch();
    return row;
}

QWidget* CustomPrintPopup::buildButtons() {
    auto* row = parameterRow();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kButton.gap.px());
    auto* cancel = new FootButton(kText);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->showAs(QStringLiteral("取消"), kButton.cancel);
    cancel->onTap = [state = _state] { state->tapCancel(); };
    // Left without label and fill here, as both depend on the state; `refreshPrintButton` sets
    // them.
    auto* print = new FootButton(kWhite);
    print->setObjectName(QStringLiteral("PrintButton"));
    print->onTap = [state = _state] { state->tapPrint(); };
    _cancel = cancel;
    _print = print;
    layout->addStretch();
    layout->addWidget(cancel);
    layout->addWidget(print);
    layout->addStretch();
    return row;
}

// The submitted flag counts only while printing is on: not printing gives `打印`, printing gives
// `正在提交...`, and printing with the job submitted gives `已提交...`.
QString CustomPrintPopup::printLabel() const {
    if (!_state->isPrinting()) return QStringLiteral("打印");
    return _state->isSubmitted() ? QStringLiteral("已提交...") : QStringLiteral("正在提交...");
}

// `canPrint` picks the colour only. A tap reaches `tapPrint` in either colour, so a tap at the
// wrong time is for the state to handle.
QColor CustomPrintPopup::printColor() const {
    return QColor::fromRgba(_state->canPrint() ? kButton.active : kButton.inactive);
}

void CustomPrintPopup::refreshPrintButton() {
    // The cast holds because `buildButtons` makes `_print` as a `FootButton`, a type known only in
    // this file.
    static_cast<FootButton*>(_print)->showAs(printLabel(), printColor().rgba());
}

QString CustomPrintPopup::headerText() const { return _header->text(); }

void CustomPrintPopup::refreshHeader() {
    // While loading, the counts are left out. Afterwards 3 documents with 12 pages read `总数：3份
    // 共12页`.
    _header->setText(_state->isLoading()
                         ? QStringLiteral("正在获取课程资料")
                         : QStringLiteral("总数：%1份  共%2页").arg(_state->documentCount()).arg(_state->pageCount()));
}

// Takes a snapshot of the printer list for the selector. The lambdas capture `names` by value, so
// the open list keeps its own entries even if the state's list changes meanwhile.
MembersSelectPop::Args CustomPrintPopup::printerArgs() const {
    const QStringList& names = _state->printerList();
    const int index = _state->selectedPrinterIndex();
    // An index outside the list counts as no choice: with two printers, index 2 or -1 gives the
    // text `请选择` and a select index of -1. An empty list has no valid index at all.
    const bool chosen = index >= 0 && index < names.size();
    // The queued call in `onSelect` may run after the state is gone, so the pointer is checked
    // when the call is posted and again when it runs.
    QPointer<CustomPrintPopupState> state = _state;
    MembersSelectPop::Args args;
    args.itemCount = int(names.size());
    args.itemText = [names](int i) { return names.value(i); };
    args.text = chosen ? names[index] : QStringLiteral("请选择");
    args.selectIndex = chosen ? index : -1;
    args.maxWidth = kSelector.maxWidth.scaled();
    args.itemFontSize = int(kSelector.itemFont.value);
    args.onSelect = [state, names](int i) {
        // Queued: the choice redraws this field, whose select handler is
        // still running.
        if (state) QMetaObject::invokeMethod(state, [state, i] { if (state) state->selectPrinter(i); }, Qt::QueuedConnection);
        // Returned at once, before the queued `selectPrinter` has run. `value` gives an empty
        // string for a bad index, where the subscript operator requires a valid one.
        return names.value(i);
    };
    return args;
}

void CustomPrintPopup::refreshPrinters() {
    if (!_printers) return;
    _printers->setArgs(printerArgs());
    const int index = _state->selectedPrinterIndex();
    // Set apart from the arguments. With no valid selection `value` yields an empty string here,
    // while the arguments carry the `请选择` text.
    _printers->setPickedText(_state->printerList().value(index));
}

void CustomPrintPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kDialog.fill));
    const double radius = kDialog.radius.scaled();
    painter.drawRoundedRect(rect(), radius, radius);
    // The thin line on the left of the parameter column.
    const int x = width() - kColumn.width.px();
    // The column is the last item of a row without margins, so its left edge is the popup's width
    // less its own: 1000 and 300 would put the line at x 700. It is drawn after the fill, which
    // would otherwise cover it.
    painter.fillRect(QRect(x, 0, 1, height()), QColor::fromRgba(kColumn.line));
}

// Shows the popup for one print job and returns an `Opening` through which it is closed. The
// cancel and done handlers are built first, because they travel into the popup inside its input.
Opening* CustomPrintPopup::openFor(QObject* owner, QWidget* context, const QStringList& urls, const QStringList& names,
                                   std::function<void(const PrintOutcome&)> afterDone) {
    // The context widget may be destroyed while the popup is open; the guarded pointer lets the
    // done handler skip the toast then.
    QPointer<QWidget> area(context);
    const PrintJobFolder files = PrintJobFolder::create();
    auto* opening = new Opening(owner);
    // Shared by both handlers. The guarded pointer makes it do nothing when the opening is already
    // gone.
    const auto close = [own = QPointer<Opening>(opening)] {
        if (own) own->close();
    };
    // Closes first and then calls `deleteExitFile` with the job's folder. The done handler repeats
    // these two steps, so a change to the clean-up belongs in both.
    auto onCancel = [close, area, files] {
        close();
        deleteExitFile(area, files);
    };
    auto onDone = [close, area, files, afterDone = std::move(afterDone)](const PrintOutcome& outcome) {
        close();
        deleteExitFile(area, files);
        if (area) showCustomToast(area, QStringLiteral("已提交打印机:") + outcome.printer);
        // Keeps the printer's name under `kSelectPrinter`, but only when the storage service
        // exists.
        if (StorageService::sp) StorageService::sp->setString(StorageService::kSelectPrinter, outcome.printer);
        if (afterDone) afterDone(outcome);
        // Needs both the mark in the printer's name and a path in the outcome; with either one
        // lacking, no folder is opened. It comes after `afterDone`, so the caller hears of the
        // outcome first.
        if (outcome.printer.contains(CustomPrintPopupState::kPdfPrinterMark) && outcome.openPath)
            DownloadUtil::openWindowsDisk(*outcome.openPath);
    };
    // The receiver takes this local by reference, so it has to run before `showCentred` returns.
    bool shown = false;
    showCentred(
        [opening, &shown](const OverlayEntry& entry) {
            shown = true;
            opening->own(entry);
        },
        context, PrintPopupInput{.urls = urls, .names = names, .onCancel = onCancel, .onDone = onDone, .files = files});
    // When no entry was delivered the opening is given an empty one, so `own` is called on this
    // path too and the caller still gets an `Opening`, not null.
    if (!shown) opening->own(OverlayEntry());
    return opening;
}
