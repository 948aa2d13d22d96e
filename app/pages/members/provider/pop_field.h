#pragma once
// The one-line field of the pop-ups whose text the owner gives on every
// redraw (the two-column picker, the calendar field): blue text and a blue
// border while its menu shows, black text and a grey border while closed,
// the arrow after the text. A tap opens the menu, except for 300 ms after
// a press outside closed it; every close lowers the open flag first and then
// reports `menuClosed`.

#include "common/app_colors.h"
#include "common/widget/tap_area.h"
#include "core/state/observable.h"

#include <QPointer>

class AnchoredPopMenu;

class PopField : public Tappable {
    Q_OBJECT
public:
    static constexpr double kFontSize = 14;     // sp
    static constexpr double kHeight = 36;       // h
    static constexpr double kRadius = 4;        // r
    static constexpr double kPaddingX = 10;     // w
    static constexpr double kArrowGap = 4;      // w, between text and arrow
    static constexpr int kReopenGuardMs = 300;
    static constexpr QRgb kOpenColor = AppColors::kTheme;
    static constexpr QRgb kClosedTextColor = 0xFF000000;
    static constexpr QRgb kClosedBorderColor = AppColors::kFieldBorder;

    ~PopField() override;

    const Observable<bool>& open() const { return _open; }
    bool isOpen() const { return _open.value(); }
    QString shownText() const;
    QColor textColor() const;
    QColor borderColor() const;
    QString arrowImage() const;
    AnchoredPopMenu* menu() const { return _menu; }
    QSize sizeHint() const override;

protected:
    // `useDefaultFont`: the application's font instead of the regular family.
    PopField(double fieldWidth, bool useDefaultFont, QWidget* parent);

    void setFieldWidth(double fieldWidth);
    virtual QString fieldText() const = 0;
    virtual QWidget* buildMenu() = 0;
    virtual QSize menuBoxSize() const = 0;
    virtual void menuClosed() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFieldTap();
    void setArrow();
    void placeArrow();
    QRect textRect() const;
    QFont textFont() const;
    void applySize();

    double _fieldWidth;
    bool _useDefaultFont;
    Observable<bool> _open{false};
    AnchoredPopMenu* _menu = nullptr;
    QPointer<QWidget> _arrow;
};
