/*
 * Decides what an edit leaves in a field: the length limit comes first, then each validator sees
 * the possibly shortened text.
 */
#include "common/widget/input_filter.h"

#include <QTextBoundaryFinder>

namespace InputFilter {

// Counts graphemes, so a letter with a combining accent is one character and is never cut in half.
int characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0) ++count;
    return count;
}

QString firstCharacters(const QString& text, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int end = 0;
    for (int i = 0; i < count; ++i) {
        const int next = finder.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return text.left(end);
}

// No value means the edit is refused. With a limit of 5, "abc" pasted up to "abcdefg" becomes
// "abcde".
std::optional<QString> apply(const QString& oldText, const QString& newText, int maxLength,
                             const QList<QValidator*>& filters) {
    QString text = newText;
    if (maxLength > 0 && characterCount(text) > maxLength) {
        // A full field takes no further keystroke; a paste into a field with
        // room left keeps what fits.
        if (characterCount(oldText) >= maxLength) return std::nullopt;
        text = firstCharacters(text, maxLength);
    }
    for (QValidator* filter : filters) {
        if (!filter) continue;
        int pos = int(text.size());
        // Intermediate input passes, since a half-typed value must stay possible.
        if (filter->validate(text, pos) == QValidator::Invalid) return std::nullopt;
    }
    return text;
}

}
