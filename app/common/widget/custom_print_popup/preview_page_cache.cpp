#include "common/widget/custom_print_popup/preview_page_cache.h"

const QImage* PreviewPageCache::find(int page, QSize size) const {
    const auto it = _images.constFind(page);
    return it != _images.cend() && it->size() == size ? &*it : nullptr;
}

QList<int> PreviewPageCache::insert(int page, QImage image, int first, int last) {
    if (const auto old = _images.constFind(page); old != _images.cend()) _bytes -= old->sizeInBytes();
    _bytes += image.sizeInBytes();
    _images.insert(page, std::move(image));
    const auto distance = [first, last](int p) { return p < first ? first - p : p > last ? p - last : 0; };
    QList<int> letGo;
    while (_bytes > _budget) {
        int farthest = -1;
        int farthestDistance = 0;
        for (auto it = _images.cbegin(); it != _images.cend(); ++it) {
            const int d = distance(it.key());
            // Of two pages as far from the view, the one kept before goes:
            // the new one is what the preview asked for just now.
            if (d > farthestDistance || (d > 0 && d == farthestDistance && farthest == page)) {
                farthestDistance = d;
                farthest = it.key();
            }
        }
        if (farthest < 0) break;  // every page kept is on the screen
        _bytes -= _images.value(farthest).sizeInBytes();
        _images.remove(farthest);
        letGo.append(farthest);
    }
    return letGo;
}

void PreviewPageCache::clear() {
    _images.clear();
    _bytes = 0;
}
