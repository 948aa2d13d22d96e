#pragma once
// The preview: the pages of an opened PDF one under another in a vertical
// scroll list, each rendered at the list's width when it comes into view.
// The pages next to the view are rendered ahead while the list is idle, so
// scrolling finds them ready, and only the images near the view are kept.
// Reports the document loaded, the page shown and every scroll.

#include "common/widget/custom_print_popup/preview_page_cache.h"

#include <QImage>
#include <QScrollArea>

class QPdfDocument;
class QTimer;

class PdfPageList : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double kPageGap = 10;  // design units, between pages
    // Some 20 pages at the dialog's width; a 300-page book stays in it.
    static constexpr qsizetype kImageBudgetBytes = 64 * 1024 * 1024;
    // Pages rendered ahead on either side of the view.
    static constexpr int kPagesAhead = 2;

    explicit PdfPageList(QWidget* parent = nullptr);

    void setDocument(QPdfDocument* document);
    QPdfDocument* document() const { return _document; }
    int currentPage() const { return _currentPage; }
    // Top of page `page` (from 1) in the list, in logical pixels.
    int pageTop(int page) const;
    const PreviewPageCache& cache() const { return _cache; }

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

    QPdfDocument* _document = nullptr;
    Canvas* _canvas;
    QList<QRect> _pageRects;
    PreviewPageCache _cache{kImageBudgetBytes};
    QTimer* _ahead;
    int _currentPage = 1;
};
