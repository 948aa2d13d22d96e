#pragma once
// A small PDF file of the given objects (numbered from 1, the first is the
// catalogue) with a correct cross-reference table.

#include <QByteArray>
#include <QList>

QByteArray pdfFile(const QList<QByteArray>& objects);
// A stream object of `data`, unfiltered; `entries` go into its dictionary.
QByteArray pdfStream(const QByteArray& data, const QByteArray& entries = {});
