#pragma once
// The cells the table tabs build their rows from.

#include <QColor>
#include <QString>
#include <functional>

class QWidget;

namespace record_cells {
// One line of text, cut with an ellipsis.
QWidget* text(const QString& text, QColor color);
// A course name cut with an ellipsis, with the "体验" badge after it for a trial.
QWidget* course(const QString& name, bool trial, QColor color);
// An underlined link at the cell's left; the tap runs `onTap` when given.
QWidget* link(const QString& text, QColor color, std::function<void()> onTap);
}
