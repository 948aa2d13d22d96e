/*
 * Turns the option lists of the service's replies into options and reads off which of them are on.
 * A missing on state counts as off throughout.
 */
#include "pages/members/dialog/schedule_classes_word/word_option.h"

#include "data/model/decode.h"

namespace WordOption {

QList<WordModel> listOf(const Json& list, std::optional<bool> isSelect) {
    QList<WordModel> out;
    if (!list.is_array()) return out;
    for (const Json& element : list) {
        // Skipped elements take no position: [7, {"id": 3}] gives one option, at index 0, so
        // indices need not match the reply's.
        if (!element.is_object()) continue;
        out.append({model::decode::tolerantInt(element, "id"), model::decode::tolerantText(element, "name"),
                    model::decode::tolerantInt(element, "total"), isSelect});
    }
    return out;
}

QList<qint64> selectedIds(const QList<WordModel>& options) {
    QList<qint64> ids;
    // An option that is on but has no id is dropped here, yet still counts in selectedTotal().
    for (const WordModel& option : options)
        if (option.isSelect.value_or(false) && option.id) ids.append(*option.id);
    return ids;
}

qint64 selectedTotal(const QList<WordModel>& options) {
    qint64 total = 0;
    for (const WordModel& option : options)
        if (option.isSelect.value_or(false)) total += option.total.value_or(0);
    return total;
}

QList<bool> onFlags(const QList<WordModel>& options) {
    QList<bool> flags;
    for (const WordModel& option : options) flags.append(option.isSelect.value_or(false));
    return flags;
}

}  // namespace WordOption
