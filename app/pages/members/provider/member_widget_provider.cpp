/*
 * Builds the icons and tags of the members area for callers that own them through the given
 * parent. The tags are only filled-in MemberTag::Look values, so measuring, scaling and painting
 * stay in MemberTag, while the arrows and the clear icon come from AssetImage and FilterField.
 */
#include "pages/members/provider/member_widget_provider.h"

#include "common/style_res.h"
#include "common/widget/asset_image.h"
#include "common/widget/table/filter_field.h"

namespace {

struct IntendLook {
    const char* intention;
    const char* text;
    // A function rather than a finished style, so that the tag can ask again for the font after a
    // change of scale.
    TextStyle (*style)();
    QRgb background;
};

// The alpha of 0x15 is 21 of 255, so these backgrounds tint what lies below at about 8 percent.
const IntendLook kIntendLooks[] = {
    {"高", "高意向", &StyleRes::c_4FDF5D_12_m, MemberWidgetProvider::kIntendHighBackground},
    {"中", "中意向", &StyleRes::c_FFC640_12_m, MemberWidgetProvider::kIntendMiddleBackground},
    {"低", "低意向", &StyleRes::c_FF607A_12_m, MemberWidgetProvider::kIntendLowBackground},
};

}  // namespace

QWidget* MemberWidgetProvider::obtainSelectImg(bool open, QWidget* parent) {
    auto* image = new AssetImage(open ? kSelectOpenImage : kSelectClosedImage, kIconSide, 0, parent);
    image->setObjectName(QStringLiteral("SelectImg"));
    return image;
}

QWidget* MemberWidgetProvider::obtainFilterImg(bool open, QWidget* parent) { return FilterField::arrowIcon(open, parent); }

QWidget* MemberWidgetProvider::obtainCloseFilterImg(std::function<void()> clear, QWidget* parent) {
    return FilterField::clearIcon(std::move(clear), parent);
}

QWidget* MemberWidgetProvider::obtainIntendView(const std::optional<QString>& intention, TagMargin margin,
                                                QWidget* parent) {
    // A widget of size zero instead of a null pointer lets callers place the result without a
    // check.
    if (!intention) {
        auto* nothing = new QWidget(parent);
        nothing->setObjectName(QStringLiteral("NoIntendView"));
        nothing->setFixedSize(0, 0);
        return nothing;
    }
    MemberTag::Look look{.radius = kTagRadius, .paddingX = kIntendPaddingX, .paddingY = kIntendPaddingY,
                         .margin = margin};
    // The keys differ, so at most one row matches. Without a match, text and style stay empty and
    // the box shrinks to its padding: 2 * 7 by 2 * 2, or 14 by 4 at a scale of 1.
    for (const IntendLook& known : kIntendLooks) {
        if (*intention != QString::fromUtf8(known.intention)) continue;
        look.text = QString::fromUtf8(known.text);
        look.style = known.style;
        look.background = QColor::fromRgba(known.background);
    }
    auto* tag = new MemberTag(std::move(look), parent);
    tag->setObjectName(QStringLiteral("IntendView"));
    return tag;
}

QWidget* MemberWidgetProvider::obtainGenderView(std::optional<bool> male, TagMargin margin, QWidget* parent) {
    const bool isMale = male.value_or(false);
    // Unlike the intention tag, this one sets a strut, so its line height doesn't come from the
    // text style.
    MemberTag::Look look{
        .text = isMale ? QStringLiteral("男") : QStringLiteral("女"),
        .style = isMale ? &StyleRes::c_4CC9FF_12_m : &StyleRes::c_FF4FA7_12_m,
        .strut = &StyleRes::f_12_strut,
        .background = QColor::fromRgba(isMale ? kMaleBackground : kFemaleBackground),
        .icon = isMale ? kMaleImage : kFemaleImage,
        .iconSide = kIconSide,
        .radius = kTagRadius,
        .paddingX = kGenderPaddingX,
        .paddingY = kGenderPaddingY,
        .margin = margin,
    };
    auto* tag = new MemberTag(std::move(look), parent);
    tag->setObjectName(QStringLiteral("GenderView"));
    return tag;
}
