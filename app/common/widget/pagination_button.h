#pragma once
// One button of the page bar: a page number or a chevron arrow, at least
// 36 x 36 with rounded corners and a thin grey border. The current page is
// filled blue with white text; a disabled arrow takes the toolkit's usual
// disabled look (grey fill, faint icon). Plain logical pixels throughout:
// the bar does not scale with the window.

#include <QAbstractButton>

class PaginationButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { page, previous, next };

    static constexpr int kMinSide = 36;
    static constexpr int kRadius = 6;
    static constexpr int kBorderWidth = 1;
    static constexpr int kIconSize = 16;
    static constexpr int kFontSize = 13;
    static constexpr int kTextPadding = 8;     // left and right of a long number
    static constexpr QRgb kBorderColor = 0xFFE5E6EB;
    static constexpr QRgb kCurrentFill = 0xFF357AFF;
    static constexpr QRgb kCurrentText = 0xFFFFFFFF;
    static constexpr QRgb kFill = 0xFFFFFFFF;
    static constexpr QRgb kText = 0xDD000000;
    static constexpr QRgb kIconColor = 0x61000000;
    static constexpr QRgb kDisabledFill = 0x1F000000;

    // A page number; `current` marks the page shown now.
    PaginationButton(int page, bool current, QWidget* parent = nullptr);
    // A chevron arrow.
    explicit PaginationButton(Kind arrow, QWidget* parent = nullptr);

    Kind kind() const { return _kind; }
    int page() const { return _page; }
    bool isCurrent() const { return _current; }
    QColor fillColor() const;
    QColor foregroundColor() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintChevron(QPainter& painter) const;

    Kind _kind;
    int _page = 0;
    bool _current = false;
};
