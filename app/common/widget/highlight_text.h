#pragma once
// A one-line label in which every occurrence of a keyword is drawn in the
// theme blue; cut with an ellipsis when too long. Matches are exact and
// case-sensitive and never overlap.

#include "common/design_units.h"
#include "common/app_colors.h"

#include <QColor>
#include <QList>
#include <QWidget>

class HighlightText : public QWidget {
    Q_OBJECT
public:
    static constexpr design::Sp kDefaultFontSize{14};
    static constexpr QRgb kDefaultTextColor = AppColors::kMainText;

    struct Span {
        QString text;
        bool highlighted = false;
        bool operator==(const Span&) const = default;
    };
    struct Args {
        QString text;
        QString keyword;
        QColor textColor = QColor::fromRgba(kDefaultTextColor);
        double fontSize = 0;            // logical pixels; 0 = 14 sp
        double highlightFontSize = 0;   // logical pixels; 0 = 14 sp
    };

    explicit HighlightText(Args args, QWidget* parent = nullptr);
    void setArgs(Args args);

    static QList<Span> spans(const QString& text, const QString& keyword);
    QList<Span> spans() const { return spans(_args.text, _args.keyword); }
    // The text as drawn in the current width (with the ellipsis when cut).
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fontFor(bool highlighted) const;
    // Walks the spans as laid out in `width`; calls `draw` for each piece.
    template <class Draw>
    void layOut(double width, Draw draw) const;

    Args _args;
};
