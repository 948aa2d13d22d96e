/*
 * Wraps the icon file from the program's Qt resources in a QIcon.
 */
#include "product_icon.h"

QIcon ProductIcon() { return QIcon(QStringLiteral(":/host/manager.ico")); }
