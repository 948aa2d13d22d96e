#pragma once
// Tool tips take a text that looks like markup for markup. A tool tip that
// shows a name from the service or from staff goes through here, so that it
// shows the text exactly as stored.

#include <QString>

QString plainToolTip(const QString& text);
