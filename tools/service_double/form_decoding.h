#pragma once
// How a form decoder at the service reads an x-www-form-urlencoded body.

#include <QByteArray>
#include <QList>
#include <QPair>

namespace form_decoding {
// Splits at "&" and "=", turns "+" into a blank and decodes %XX.
QList<QPair<QByteArray, QByteArray>> decode(const QByteArray& body);
QByteArray value(const QByteArray& body, const QByteArray& name);
}
