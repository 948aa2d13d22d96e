#pragma once
// Small pieces shared by the members area: the arrow and clear icons of
// the select, filter and calendar fields, and a member's intention and
// gender tags. Each call builds a new widget from its arguments.

#include "pages/members/provider/member_tag.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

class MemberWidgetProvider {
public:
    static inline const QString kSelectOpenImage = QStringLiteral("assets/images/icon_pop_up.png");
    static inline const QString kSelectClosedImage = QStringLiteral("assets/images/icon_pop_down.png");
    static inline const QString kMaleImage = QStringLiteral("assets/images/icon_male.png");
    static inline const QString kFemaleImage = QStringLiteral("assets/images/icon_female.png");

    static constexpr double kIconSide = 16;        // w, square

    static constexpr double kTagRadius = 3;             // r
    static constexpr double kIntendPaddingX = 7;        // w
    static constexpr double kIntendPaddingY = 2;        // h
    static constexpr double kGenderPaddingX = 6;        // w
    static constexpr double kGenderPaddingY = 1;        // h
    static constexpr QRgb kIntendHighBackground = 0x154FDF5D;
    static constexpr QRgb kIntendMiddleBackground = 0x15FFC640;
    static constexpr QRgb kIntendLowBackground = 0x15FF607A;
    static constexpr QRgb kMaleBackground = 0x104CC9FF;
    static constexpr QRgb kFemaleBackground = 0x10FF4FA7;

    // The select field's arrow: up while open, down while closed.
    static QWidget* obtainSelectImg(bool open, QWidget* parent = nullptr);
    // The filter field's arrow, with room on its left.
    static QWidget* obtainFilterImg(bool open, QWidget* parent = nullptr);
    // The filter field's clear icon; a tap calls `clear` and stays on the icon.
    static QWidget* obtainCloseFilterImg(std::function<void()> clear, QWidget* parent = nullptr);
    // "高" / "中" / "低" give their tag; none gives an empty piece that takes
    // no room; any other text an empty tag of padding and margin only.
    static QWidget* obtainIntendView(const std::optional<QString>& intention, TagMargin margin = {},
                                     QWidget* parent = nullptr);
    // Male, or female when false or unknown.
    static QWidget* obtainGenderView(std::optional<bool> male, TagMargin margin = {}, QWidget* parent = nullptr);
};
