#pragma once
// The preview: the pages of an opened PDF one under another in a vertical
// scroll list, each rendered at the list's width when it first comes into
// view. Reports the document loaded, the page shown and every scroll.

#include <QHash>
#include <QImage>
#include <QScrollArea>

class QPdfDocument;

class PdfPageList : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double kPageGap = 10;  // design units, between pages

    explicit PdfPageList(QWidget* parent = nullptr);

    void setDocument(QPdfDocument* document);
    QPdfDocument* document() const { return _document; }
    int currentPage() const { return _currentPage; }
    // Top of page `page` (from 1) in the list, in logical pixels.
    int pageTop(int page) const;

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
    QImage pageImage(int index, QSize size);

    QPdfDocument* _document = nullptr;
    Canvas* _canvas;
    QList<QRect> _pageRects;
    QHash<int, QImage> _images;
    int _currentPage = 1;
};
