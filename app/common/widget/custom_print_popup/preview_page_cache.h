#pragma once
// The preview's rendered pages, kept within a budget of bytes. A book of
// hundreds of pages would otherwise hold every page it has shown (a few MB
// each) for as long as the dialog is open. The pages nearest to the view
// stay; the farthest go first.

#include <QHash>
#include <QImage>
#include <QList>

class PreviewPageCache {
public:
    explicit PreviewPageCache(qsizetype budgetBytes) : _budget(budgetBytes) {}

    // What a rendered page of that size takes: Qt PDF renders 32 bits a
    // pixel.
    static qsizetype bytesFor(QSize size) { return size.isEmpty() ? 0 : qsizetype(size.width()) * size.height() * 4; }

    // The page's image at that size, or null.
    const QImage* find(int page, QSize size) const;
    // Keeps the image, then lets pages go, farthest from [first, last]
    // first, until the rest fits the budget; pages of that range stay even
    // over it, since they are on the screen. Of pages as far from the range
    // as the one just kept, the others go before it. Returns the pages let
    // go, `page` among them when it went itself.
    QList<int> insert(int page, QImage image, int first, int last);
    void clear();

    qsizetype bytes() const { return _bytes; }
    int count() const { return int(_images.size()); }
    qsizetype budget() const { return _budget; }

private:
    qsizetype _budget;
    qsizetype _bytes = 0;
    QHash<int, QImage> _images;
};
