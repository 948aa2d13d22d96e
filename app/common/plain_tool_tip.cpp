#include "common/plain_tool_tip.h"

#include <QTextDocument>

QString plainToolTip(const QString& text) {
    // An empty tip stays empty, so that none is shown.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}
