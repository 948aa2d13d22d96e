#pragma once
// What a label puts on the screen, character for character: the text as it
// is for plain text, the document's text for what the label takes for
// markup (rich text, or automatic text that looks like markup). A text from
// the service or from staff must come out unchanged, tags and all.

#include <QLabel>
#include <QString>
#include <QTextDocument>

// Texts that markup would change: a line break, bold type.
inline const QString kMarkupLikeTexts[] = {QStringLiteral("家长说<br>下周再来"), QStringLiteral("<b>家长</b>已确认")};

inline bool readsAsMarkup(Qt::TextFormat format, const QString& text) {
    return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

inline QString shownText(const QLabel* label) {
    if (!readsAsMarkup(label->textFormat(), label->text())) return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// A tool tip goes through the same test: Qt reads it as markup when it looks like markup.
inline QString shownToolTip(const QWidget* widget) {
    const QString tip = widget->toolTip();
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// What every label under `root` shows.
inline QStringList shownTexts(const QWidget* root) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) out.append(shownText(label));
    return out;
}
