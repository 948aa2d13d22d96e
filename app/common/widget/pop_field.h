#pragma once
// The one-line field of the pop-ups that open an anchored menu under
// themselves (the select field, the two-column picker, the calendar field):
// the text, a rounded border, the arrow after the text (up while the menu
// shows), and the open flag that the menu's reports set. A tap opens the
// menu, except for 300 ms after a press outside closed it; every close lowers
// the open flag first and then reports `menuClosed`. By default the text and
// border are blue while open, the text black and the border grey while
// closed; a field with other looks says so in its overrides.

#include "common/app_colors.h"
#include "common/design_units.h"
#include "common/widget/tap_area.h"
#include "core/state/observable.h"

#include <QPointer>
#include <optional>

class AnchoredPopMenu;

class PopField : public Tappable {
    Q_OBJECT
public:
    static constexpr design::Sp kFontSize{14};
    static constexpr design::H kHeight{36};
    static constexpr design::R kRadius{4};
    static constexpr design::W kPaddingX{10};  // text and arrow from the sides
    static constexpr design::W kArrowGap{4};  // between text and arrow
    static constexpr int kReopenGuardMs = 300;
    static constexpr QRgb kOpenColor = AppColors::kTheme;
    static constexpr QRgb kClosedTextColor = 0xFF000000;
    static constexpr QRgb kClosedBorderColor = AppColors::kFieldBorder;
    static constexpr design::W kArrowSide{16};  // square
    static inline const QString kOpenArrowImage = QStringLiteral("assets/images/icon_pop_up.png");
    static inline const QString kClosedArrowImage = QStringLiteral("assets/images/icon_pop_down.png");

    ~PopField() override;

    const Observable<bool>& open() const { return _open; }
    bool isOpen() const { return _open.value(); }
    virtual QString shownText() const = 0;
    virtual QColor textColor() const;
    // The border drawn now; none for a field without one.
    virtual std::optional<QColor> borderColor() const;
    QString arrowImage() const;
    AnchoredPopMenu* menu() const { return _menu; }
    QSize sizeHint() const override;

protected:
    explicit PopField(QWidget* parent);

    // Logical pixels; none lets the parent's layout choose the width.
    void setFieldWidth(std::optional<double> width);
    std::optional<double> fieldWidth() const { return _fieldWidth; }
    // The fields are `kHeight` high unless their form says otherwise.
    void setFieldHeight(design::H height);
    // Sizes, arrow and text again (after the screen units or the looks changed).
    void relayoutField();
    virtual QFont textFont() const;
    virtual double paddingX() const;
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
    void applySize();

    std::optional<double> _fieldWidth;
    design::H _height = kHeight;
    Observable<bool> _open{false};
    AnchoredPopMenu* _menu = nullptr;
    QPointer<QWidget> _arrow;
};
