#include "common/widget/custom_print_popup/preview_page_cache.h"

const QImage* PreviewPageCache::find(int page, QSize size) const {
    const auto it = _images.constFind(page);
    return it != _images.cend() && it->size() == size ? &*it : nullptr;
}

void PreviewPageCache::insert(int page, QImage image, int first, int last) {
    if (const auto old = _images.constFind(page); old != _images.cend()) _bytes -= old->sizeInBytes();
    _bytes += image.sizeInBytes();
    _images.insert(page, std::move(image));
    const auto distance = [first, last](int p) { return p < first ? first - p : p > last ? p - last : 0; };
    while (_bytes > _budget) {
        int farthest = -1;
        int farthestDistance = 0;
        for (auto it = _images.cbegin(); it != _images.cend(); ++it) {
            if (distance(it.key()) > farthestDistance) {
                farthestDistance = distance(it.key());
                farthest = it.key();
            }
        }
        if (farthest < 0) return;  // every page kept is on the screen
        _bytes -= _images.value(farthest).sizeInBytes();
        _images.remove(farthest);
    }
}

void PreviewPageCache::clear() {
    _images.clear();
    _bytes = 0;
}
