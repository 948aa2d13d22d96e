#pragma once
// What a board card shows in its status bar and under it, from the card's
// record and its live status: which icon, which text in which colour, the
// trailing minutes or booking time, and the sign times of a signed card.

#include "data/model/member_sign_list_model.h"

#include <QColor>
#include <QString>
#include <optional>

struct CardStatus {
    QString icon;  // asset name, without folder and extension
    QString text;
    QRgb color;
    std::optional<QString> trailing;
    QRgb trailingColor = 0x70222222;

    bool operator==(const CardStatus&) const = default;
};

namespace CourseDetailCardStatus {
inline constexpr QRgb kGreen = 0xFF73CC33;
inline constexpr QRgb kRed = 0xFFFF3657;
inline constexpr QRgb kGrey = 0x70222222;

// `tag` 0 for the signed list, 1 for the to-be-signed list.
CardStatus of(const model::member_sign_list_model::Sign& sign, int tag);
// "签到 08:52" then "待签退" or "签退 11:02".
QString signTimes(const model::member_sign_list_model::Sign& sign);
// The first five characters; a shorter time whole, none as empty.
QString shortTime(const std::optional<QString>& time);
// "assets/images/<name>.png"
QString imagePath(const QString& name);
}
