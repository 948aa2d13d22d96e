#pragma once
// The image check box: ticked only when the value is exactly true. A tap
// runs `onTap`; the parent flips the value and sets it again.

#include "common/design_units.h"
#include "common/widget/tap_area.h"

#include <optional>

class CustomCheckbox : public Tappable {
    Q_OBJECT
public:
    static constexpr design::W kWidth{16};
    static constexpr design::H kHeight{16};
    static inline const QString kCheckedImage = QStringLiteral("assets/images/checked.png");
    static inline const QString kUncheckedImage = QStringLiteral("assets/images/unchecked.png");

    // A value that is not set counts as not ticked.
    CustomCheckbox(std::optional<bool> value, std::function<void()> onTap, QWidget* parent = nullptr);

    void setValue(std::optional<bool> value);
    bool isChecked() const { return _value == true; }
    QString image() const { return isChecked() ? kCheckedImage : kUncheckedImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    std::optional<bool> _value;
};
