#pragma once
// Reading the options of the word-plan replies: every element of a list
// that is an object becomes one option, its "id", "name" and "total" taken
// when they have the right kind and left empty otherwise.

#include "core/base/json.h"
#include "data/model/word_model.h"

#include <QList>

namespace WordOption {
using WordModel = model::word_model::WordModel;

// The objects of `list`, in order; anything but a list gives none. Each
// option gets `isSelect`.
QList<WordModel> listOf(const Json& list, std::optional<bool> isSelect);

// The ids of the options that are on, in list order; options without an id
// are left out.
QList<qint64> selectedIds(const QList<WordModel>& options);

// The totals of the options that are on; a missing total counts 0.
qint64 selectedTotal(const QList<WordModel>& options);

QList<bool> onFlags(const QList<WordModel>& options);
}
