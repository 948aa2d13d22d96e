/*
 * Keeps one pair of scale factors for the whole process; an empty or unchanged window size leaves
 * them alone and emits nothing.
 */
#include "common/screen_util.h"

ScreenUtil& ScreenUtil::instance() {
    static ScreenUtil util;
    return util;
}

void ScreenUtil::setWindowSize(QSize size) {
    if (size == _size || size.isEmpty()) return;
    _size = size;
    _scaleWidth = size.width() / kDesignWidth;
    _scaleHeight = size.height() / kDesignHeight;
    Q_EMIT changed();
}
