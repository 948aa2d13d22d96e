#pragma once
// The preview: the pages of an opened PDF one under another in a vertical
// scroll list, each rendered at the list's width when it comes into view.
// The pages next to the view are rendered ahead while the list is idle, so
// scrolling finds them ready, and only the images near the view are kept.
// Only as many are rendered ahead as fit in the budget beside the pages on
// the screen: a wide preview (pages of some 1420 px and more) holds fewer,
// or none, and then rests until the view moves. Reports the document
// loaded, the page shown and every scroll.

#include "common/widget/custom_print_popup/preview_page_cache.h"

#include <QImage>
#include <QScrollArea>
#include <QSet>

class PdfRenderDocument;
class QTimer;

class PdfPageList : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double kPageGap = 10;  // design units, between pages
    // Some 20 pages at the dialog's width; a 300-page book stays in it.
    static constexpr qsizetype kImageBudgetBytes = 64 * 1024 * 1024;
    // Pages rendered ahead on either side of the view, at most: fewer when
    // they do not all fit in the budget beside the pages on the screen.
    static constexpr int kPagesAhead = 2;

    explicit PdfPageList(QWidget* parent = nullptr);

    // A document of the PDF page renderer; the list does not own it.
    void setDocument(PdfRenderDocument* document);
    PdfRenderDocument* document() const { return _document; }
    int currentPage() const { return _currentPage; }
    // Top of page `page` (from 1) in the list, in logical pixels.
    int pageTop(int page) const;
    const PreviewPageCache& cache() const { return _cache; }
    // Whether pages are still to be rendered ahead on a coming turn of the
    // event loop; false once the preview rests.
    bool rendersAhead() const;

Q_SIGNALS:
    void documentLoaded(int pageCount);
    void pageChanged(int page);
    void scrolled(double offset, double extent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    void relayout();
    void updateCurrentPage();
    QImage pageImage(int index);
    QSize imageSize(int index) const;
    // Indexes of the first and last page the viewport shows.
    std::pair<int, int> shownPages() const;
    void renderAhead();

    PdfRenderDocument* _document = nullptr;
    Canvas* _canvas;
    QList<QRect> _pageRects;
    PreviewPageCache _cache{kImageBudgetBytes};
    QTimer* _ahead;
    // Pages that the cache let go when a page was rendered ahead, since the
    // view last moved, and pages rendered ahead that gave no image: none is
    // rendered ahead again until the view moves, or the preview would render
    // the same page every turn of the event loop.
    QSet<int> _letGo;
    int _currentPage = 1;
};
