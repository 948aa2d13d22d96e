#pragma once
// Design units: sizes are written for a 1920 x 1080 window and scaled to the
// current one. w and sp use the width factor, h the height factor, r the
// smaller of the two. A resize recomputes the factors and announces it, and
// every view re-applies its sizes.

#include <QObject>
#include <QSize>

class ScreenUtil : public QObject {
    Q_OBJECT
public:
    static constexpr double kDesignWidth = 1920.0;
    static constexpr double kDesignHeight = 1080.0;

    static ScreenUtil& instance();

    void setWindowSize(QSize size);
    QSize windowSize() const { return _size; }

    double w(double v) const { return v * _scaleWidth; }
    double h(double v) const { return v * _scaleHeight; }
    double sp(double v) const { return v * _scaleWidth; }
    double r(double v) const { return v * std::min(_scaleWidth, _scaleHeight); }

Q_SIGNALS:
    void changed();

private:
    QSize _size{1920, 1080};
    double _scaleWidth = 1.0;
    double _scaleHeight = 1.0;
};

// Short forms for layout and paint code.
namespace su {
inline double w(double v) { return ScreenUtil::instance().w(v); }
inline double h(double v) { return ScreenUtil::instance().h(v); }
inline double sp(double v) { return ScreenUtil::instance().sp(v); }
inline double r(double v) { return ScreenUtil::instance().r(v); }
// Rounded to whole logical pixels, for widget geometry.
inline int wi(double v) { return qRound(w(v)); }
inline int hi(double v) { return qRound(h(v)); }
inline int ri(double v) { return qRound(r(v)); }
}
