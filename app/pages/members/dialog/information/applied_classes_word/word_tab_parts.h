#pragma once
// Small pieces the word tab's screens share: a text in one of the tab's
// looks, a tappable text, a thin line and the empty view.

#include "common/design_units.h"

#include <QColor>
#include <QString>
#include <functional>

class ButtonSubmit;
class QLabel;
class QWidget;
class TapArea;

namespace word_tab_parts {
// A one-line text, in the regular font or the medium one.
QLabel* text(const QString& content, QRgb color, design::Sp size, QWidget* parent, bool medium = false);
// A text that runs `onTap` when tapped; the label is its only child.
TapArea* link(const QString& content, QRgb color, design::Sp size, std::function<void()> onTap, QWidget* parent);
// The same with a thin bar under the text, as the links of the lesson tabs.
TapArea* underlinedLink(const QString& content, QRgb color, std::function<void()> onTap, QWidget* parent);
// A horizontal (or vertical) line one pixel thick.
QWidget* line(QWidget* parent, bool vertical = false);
// The empty picture with a grey text under it, centred.
QWidget* empty(const QString& content, QWidget* parent);
// The foot of a list: `content` centred in the action area's height.
QWidget* actionArea(QWidget* content, QWidget* parent);
// The one button of an action area.
ButtonSubmit* actionButton(const QString& text, std::function<void()> onTap);
}
