/*
 * The text is split into plain and highlighted spans, which one shared walk places from left to
 * right, each measured in its own font. Painting and shownText() both use that walk, so the
 * reported text matches what is drawn. Nothing is cached: spans and fonts are worked out again
 * from the arguments on each call.
 */
#include "common/widget/highlight_text.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"

#include <QPainter>

HighlightText::HighlightText(Args args, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HighlightText"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        updateGeometry();
        update();
    });
    setArgs(std::move(args));
}

void HighlightText::setArgs(Args args) {
    _args = std::move(args);
    updateGeometry();
    update();
}

QList<HighlightText::Span> HighlightText::spans(const QString& text, const QString& keyword) {
    // An empty keyword must stop here: it would match at every position without moving on, and the
    // loop below would not end. Empty text also gives one span, so the size hint keeps a line's
    // height.
    if (keyword.isEmpty() || !text.contains(keyword, Qt::CaseSensitive)) return {Span{text, false}};
    QList<Span> out;
    qsizetype pos = 0;
    while (true) {
        const qsizetype found = text.indexOf(keyword, pos, Qt::CaseSensitive);
        if (found < 0) break;
        if (found > pos) out.append(Span{text.mid(pos, found - pos), false});
        out.append(Span{keyword, true});
        // Continues after the whole match, so matches cannot overlap: "banana" with "ana" gives
        // "b", "ana" highlighted, then "a".
        pos = found + keyword.size();
    }
    if (pos < text.size()) out.append(Span{text.mid(pos), false});
    return out;
}

QFont HighlightText::fontFor(bool highlighted) const {
    const double size = highlighted ? _args.highlightFontSize : _args.fontSize;
    return AppFonts::defaultFont(size > 0 ? size : kDefaultFontSize.scaled());
}

// With a width of 100 and pieces of 60, 30 and 40, the first two are drawn at 0 and 60, and the
// third is cut to the 10 left at 90. Later pieces are dropped.
template <class Draw>
void HighlightText::layOut(double width, Draw draw) const {
    double x = 0;
    const QList<Span> pieces = spans();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Span& span = pieces[i];
        const QFontMetricsF metrics(fontFor(span.highlighted));
        const double advance = metrics.horizontalAdvance(span.text);
        if (x + advance <= width) {
            draw(span, span.text, x);
            x += advance;
            continue;
        }
        // The first piece that does not fit ends the line with the ellipsis.
        draw(span, metrics.elidedText(span.text, Qt::ElideRight, width - x), x);
        return;
    }
}

QString HighlightText::shownText() const {
    QString shown;
    layOut(width(), [&](const Span&, const QString& piece, double) { shown += piece; });
    return shown;
}

QSize HighlightText::sizeHint() const {
    double width = 0, height = 0;
    for (const Span& span : spans()) {
        const QFontMetricsF metrics(fontFor(span.highlighted));
        width += metrics.horizontalAdvance(span.text);
        height = qMax(height, metrics.height());
    }
    return QSize(qCeil(width), qCeil(height));
}

void HighlightText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    double ascent = 0;
    // The two fonts may differ in size, so the largest ascent gives all pieces a common baseline.
    for (const Span& span : spans()) ascent = qMax(ascent, QFontMetricsF(fontFor(span.highlighted)).ascent());
    // Centres the line in the widget: a height of 30, a hint of 20 and an ascent of 15 put the
    // baseline at 20.
    const double baseline = (height() - sizeHint().height()) / 2.0 + ascent;
    layOut(width(), [&](const Span& span, const QString& piece, double x) {
        painter.setFont(fontFor(span.highlighted));
        painter.setPen(span.highlighted ? AppColors::color(AppColors::kTheme) : _args.textColor);
        painter.drawText(QPointF(x, baseline), piece);
    });
}
