#pragma once
// The left side of the print dialog: a spinner and "获取资料中..." while
// loading, then the merged document's pages with the scroll thumb, the
// page badge and its arrow on the right edge.

#include <QWidget>

class CustomPrintPopupState;
class PdfPageList;
class QLabel;
class QStackedLayout;

class PrintPreviewPanel : public QWidget {
    Q_OBJECT
public:
    PrintPreviewPanel(CustomPrintPopupState* state, QWidget* parent = nullptr);

    PdfPageList* pageList() const { return _pages; }
    bool showsLoading() const;
    QWidget* thumb() const { return _thumb; }
    QLabel* badge() const { return _badge; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeMarkers();

    CustomPrintPopupState* _state;
    QStackedLayout* _stack;
    QWidget* _loading;
    QWidget* _preview;
    PdfPageList* _pages;
    QWidget* _thumb;
    QLabel* _badge;
    QLabel* _arrow;
};
