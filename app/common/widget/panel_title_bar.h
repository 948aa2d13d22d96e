#pragma once
// The top row of a side panel drawn over the page: the back arrow, then the
// title. Sizes are design pixels; the row follows a change of the screen
// units.

#include "common/app_fonts.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class Tappable;

class PanelTitleBar : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBackIcon = QStringLiteral("assets/images/icon_back.png");

    struct Args {
        QString title;
        std::function<void()> onBack;
        double height = 60;        // h
        double paddingX = 20;      // w, on both sides
        double arrowSide = 20;     // w by h
        double gap = 10;           // w, between the arrow and the title
        double titleSize = 16;     // sp
        QString titleFamily = AppFonts::kBold;
    };
    explicit PanelTitleBar(Args args, QWidget* parent = nullptr);

    Tappable* backArrow() const { return _back; }
    QLabel* titleLabel() const { return _title; }
    void setTitle(const QString& title);

private:
    void applySizes();

    Args _args;
    QHBoxLayout* _row;
    Tappable* _back;
    QLabel* _arrow;
    QLabel* _title;
};
