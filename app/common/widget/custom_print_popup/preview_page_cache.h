#pragma once
// The preview's rendered pages, kept within a budget of bytes. A book of
// hundreds of pages would otherwise hold every page it has shown (a few MB
// each) for as long as the dialog is open. The pages nearest to the view
// stay; the farthest go first.

#include <QHash>
#include <QImage>

class PreviewPageCache {
public:
    explicit PreviewPageCache(qsizetype budgetBytes) : _budget(budgetBytes) {}

    // The page's image at that size, or null.
    const QImage* find(int page, QSize size) const;
    // Keeps the image, then lets pages go, farthest from [first, last]
    // first, until the rest fits the budget; pages of that range stay even
    // over it, since they are on the screen.
    void insert(int page, QImage image, int first, int last);
    void clear();

    qsizetype bytes() const { return _bytes; }
    int count() const { return int(_images.size()); }
    qsizetype budget() const { return _budget; }

private:
    qsizetype _budget;
    qsizetype _bytes = 0;
    QHash<int, QImage> _images;
};
