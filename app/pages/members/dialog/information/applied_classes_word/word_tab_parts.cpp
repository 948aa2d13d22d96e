/*
 * Builds small widgets with the tab's sizes and colours and hands them back ready to be placed.
 * The two tappable builders wrap a display widget in a TapArea that receives the mouse and holds
 * the callback. Builders whose sizes depend on the screen units apply them once and again on
 * ScreenUtil::changed, with the built widget as the connection's context, so the connection ends
 * with the widget.
 */
#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"

#include "common/widget/underline_text.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/asset_image.h"
#include "common/widget/button_submit.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace WordTabStyle;

namespace word_tab_parts {

// The lambda keeps its own copies of size and family, since it runs long after this call has
// returned.
QLabel* text(const QString& content, QRgb color, design::Sp size, QWidget* parent, bool medium) {
    const QString& family = medium ? AppFonts::kMedium : AppFonts::kRegular;
    QLabel* label = StyleRes::label(content, color, size.value, family, parent);
    // Only the font follows a change of the screen units: the colour may
    // have changed with a choice since.
    QObject::connect(&ScreenUtil::instance(), &ScreenUtil::changed, label, [label, color, size, family] {
        label->setFont(StyleRes::make(color, size.value, family).font);
    });
    return label;
}

TapArea* link(const QString& content, QRgb color, design::Sp size, std::function<void()> onTap, QWidget* parent) {
    auto* area = new TapArea(parent);
    area->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    QLabel* label = text(content, color, size, area);
    // The label covers the area, so it must let mouse events through for the tap to reach the
    // TapArea.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    area->onTap = std::move(onTap);
    return area;
}

TapArea* underlinedLink(const QString& content, QRgb color, std::function<void()> onTap, QWidget* parent) {
    auto* area = new TapArea(parent);
    area->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new UnderlineText(
        {.text = content, .lineColor = QColor::fromRgba(color), .textColor = QColor::fromRgba(color), .isCenter = true}, area);
    // As in link(), the text lets the mouse through to the area that holds onTap.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text);
    area->onTap = std::move(onTap);
    return area;
}

QWidget* line(QWidget* parent, bool vertical) {
    auto* bar = new QWidget(parent);
    // A plain QWidget paints no ground of its own accord; with auto-fill on, the palette's Window
    // colour becomes the line.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kDivider));
    bar->setPalette(palette);
    // The thickness is a fixed 1 and does not follow the screen units; the other dimension is left
    // to the layout.
    if (vertical) bar->setFixedWidth(1);
    else bar->setFixedHeight(1);
    return bar;
}

QWidget* empty(const QString& content, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("emptyView"));
    auto* column = new QVBoxLayout(box);
    // This stretch and the equal one at the end share the spare height, which keeps picture and
    // text in the middle.
    column->addStretch(1);
    column->addWidget(AssetImage::sized(QStringLiteral("assets/images/icon_empty_page.png"), kEmptyPicture.width.value,
                                        kEmptyPicture.height.value, box),
                      0, Qt::AlignHCenter);
    QLabel* label = text(content, kGrey, kTextSize, box);
    label->setObjectName(QStringLiteral("emptyText"));
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget* actionArea(QWidget* content, QWidget* parent) {
    auto* area = new QWidget(parent);
    const auto applySizes = [area] { area->setFixedHeight(kActionHeight.px()); };
    applySizes();
    QObject::connect(&ScreenUtil::instance(), &ScreenUtil::changed, area, applySizes);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // The area takes ownership here, so content may arrive without a parent, as actionButton()
    // returns it, and is deleted with the area.
    content->setParent(area);
    row->addWidget(content, 0, Qt::AlignCenter);
    return area;
}

ButtonSubmit* actionButton(const QString& text, std::function<void()> onTap) {
    // Kept as a closure because scaled() must be read anew after each change of the units. onTap
    // is copied into every Args, not moved, so later calls still have it.
    const auto args = [text, onTap = std::move(onTap)] {
        return ButtonSubmit::Args{.width = kActionButton.width.scaled(),
                                  .height = kActionButton.height.scaled(),
                                  .onTap = onTap,
                                  .text = text};
    };
    // Created without a parent: the caller has to put it into a widget, for example through
    // actionArea().
    auto* button = new ButtonSubmit(args());
    QObject::connect(&ScreenUtil::instance(), &ScreenUtil::changed, button, [button, args] { button->setArgs(args()); });
    return button;
}
}
