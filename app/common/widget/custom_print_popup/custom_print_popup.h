#pragma once
// The print dialog: given document URLs, their file names and two
// callbacks, it lists the printers, downloads and merges the documents,
// previews them, and prints them through the host or saves them for the
// virtual PDF printer. It never closes itself: the opener removes it.

#include "common/widget/custom_print_popup/custom_print_popup_state.h"
#include "common/widget/item_overlay_dialog.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/overlay_slot.h"

#include <QWidget>

class Opening;
class CopiesBox;
class PrintPreviewPanel;
class QLabel;
class Tappable;

class CustomPrintPopup : public QWidget {
    Q_OBJECT
public:
    explicit CustomPrintPopup(PrintPopupInput input, PrintPopupOptions options = {}, QWidget* parent = nullptr);
    ~CustomPrintPopup() override;

    // Shows a new dialog centred over `context` on the dimmed region, 894 x
    // 693 design units; a tap on the region cancels like "取消".
    static void showCentred(ItemOverlayDialog::EntryReceiver receiver, QWidget* context, PrintPopupInput input,
                     PrintPopupOptions options = {});
    // What every opener does around its dialog: the dialog gets a job
    // folder of its own and an opening, a child of `owner`, which it returns;
    // cancelled or done, it closes only itself (a late done must not close a
    // dialog opened after it) and its folder goes. Done, a toast over `context` names the
    // printer, the printer is kept for next time, `afterDone` runs with the
    // outcome (what stands behind a document left out of the job was not
    // printed), and for the PDF printer the saved copy's folder opens.
    static Opening* openFor(QObject* owner, QWidget* context, const QStringList& urls, const QStringList& names,
                            std::function<void(const PrintOutcome&)> afterDone = {});

    CustomPrintPopupState* state() const { return _state; }
    PrintPreviewPanel* preview() const { return _preview; }
    MembersSelectPop* printerSelector() const { return _printers; }
    CopiesBox* copiesBox() const { return _copies; }
    Tappable* radio(int mode) const { return mode == 0 ? _single : _double; }
    Tappable* cancelButton() const { return _cancel; }
    Tappable* printButton() const { return _print; }
    QString printLabel() const;
    QColor printColor() const;
    QString headerText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildParameterColumn();
    QWidget* buildPrinterRow();
    QWidget* buildCopiesRow();
    QWidget* buildDuplexRow();
    QWidget* buildButtons();
    void refreshHeader();
    void refreshPrinters();
    // The print button's label and fill follow the printing state.
    void refreshPrintButton();
    MembersSelectPop::Args printerArgs() const;

    CustomPrintPopupState* _state;
    PrintPreviewPanel* _preview = nullptr;
    QLabel* _header = nullptr;
    MembersSelectPop* _printers = nullptr;
    CopiesBox* _copies = nullptr;
    Tappable* _single = nullptr;
    Tappable* _double = nullptr;
    Tappable* _cancel = nullptr;
    Tappable* _print = nullptr;
};
