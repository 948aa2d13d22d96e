/*
 * Holds the filter state of the print page and keeps it in step with the replies to one request. A
 * select method sets its own id and sends it with the ids of the levels above it; applyReply then
 * overwrites lists, ids, textbook and lessons, and whoever subscribed to them redraws. Levels
 * below the changed one are left out of the request, so their choice comes from the reply. Term
 * and edition are also written to the preferences, from which a load with no filters starts.
 */
#include "pages/print/print_controller.h"

#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "common/widget/custom_toast.h"
#include "common/widget/opening.h"
#include "core/base/network/latest_call.h"
#include "core/base/network/service_outcome.h"
#include "core/base/utils/debug_line.h"
#include "tools/download_util.h"
#include "tools/storage_service.h"

#include <QPointer>

namespace {

// No storage, no entry and an empty entry all count as "nothing stored", so the caller can leave
// the key out of the request.
std::optional<qint64> storedId(const QString& key) {
    if (!StorageService::sp) return std::nullopt;
    const std::optional<QString> text = StorageService::sp->getString(key);
    if (!text || text->isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 id = text->toLongLong(&ok);
    // A value that is not a whole number would fail every load: leave it out.
    if (!ok) return std::nullopt;
    return id;
}

void storeId(const QString& key, qint64 id) {
    if (StorageService::sp) StorageService::sp->setString(key, QString::number(id));
}

// Only an integer is accepted: a missing key, a string or a number such as 3.0 gives the fallback.
qint64 idOf(const Json& reply, const char* key, qint64 fallback) {
    auto it = reply.find(key);
    return it != reply.end() && it->is_number_integer() ? it->get<qint64>() : fallback;
}

QList<Json> listOf(const Json& value) { return QList<Json>(value.begin(), value.end()); }

// One filter level of a reply: no list empties the controller's and keeps
// its id; an empty list also sets the id to 0.
void applyLevel(const Json& reply, const char* listKey, const char* idKey, ObservableList<Json>& list,
                Observable<qint64>& id) {
    auto it = reply.find(listKey);
    if (it == reply.end() || !it->is_array()) {
        list.clear();
        return;
    }
    // The id is set before the list, so a redraw caused by the list already marks the new choice.
    // A list with entries but no usable id in the reply keeps the current id.
    id = it->empty() ? 0 : idOf(reply, idKey, id());
    list.assign(listOf(*it));
}

}  // namespace

PrintController::PrintController(QObject* parent)
    : Controller(parent), _call(new LatestCall(QStringLiteral("printTextbook"), this)) {}

void PrintController::onInit() {
    // The empty object makes loadPrintData take the stored term and edition.
    loadPrintData(Json::object());
    hoverIndex = -1;
}

void PrintController::onClose() {
    // The pointer clears itself when the dialog is destroyed, so a dialog already gone is skipped.
    if (_printDialog) _printDialog->close();
}

// Each key is added only if it has a stored number; with neither stored, the result is an empty
// object and the request carries no filter.
Json PrintController::storedFilter() {
    Json param = Json::object();
    if (const auto term = storedId(StorageService::kTermId)) param["term_id"] = *term;
    if (const auto edition = storedId(StorageService::kEditionId)) param["edition_id"] = *edition;
    return param;
}

void PrintController::loadPrintData(Json param) {
    if (!param.is_object() || param.empty()) param = storedFilter();
    _call->send(std::move(param), [this](const Json& outcome) { applyReply(outcome); });
}

void PrintController::applyReply(const Json& outcome) {
    debugLine(QStringLiteral("data===1===="), outcome);
    // A failed load changes nothing: lists, ids and lessons stay as they were.
    if (!outcome.is_object() || isErrorOutcome(outcome)) return;

    // Without an edition list only the list is emptied; `editionId` and `editionIndex` keep their
    // values.
    if (auto it = outcome.find("editions"); it == outcome.end() || !it->is_array()) {
        editionList.clear();
    } else {
        editionId = idOf(outcome, "edition_id", editionId());
        // Looks up the position of the current edition: ids 3, 8, 9 with `editionId` 8 give index
        // 1, and no match gives -1.
        int index = -1;
        for (int i = 0; i < int(it->size()); ++i)
            if ((*it)[i].is_object() && (*it)[i].contains("id") && idOf((*it)[i], "id", -1) == editionId()) {
                index = i;
                break;
            }
        // Until the list is assigned, this index may lie outside the old one, so subscribers have
        // to check the range before using it.
        editionIndex = index;
        editionList.assign(listOf(*it));
    }
    applyLevel(outcome, "subjects", "subject_id", subjectList, subjectId);
    applyLevel(outcome, "grades", "grade_id", gradeList, gradeId);
    applyLevel(outcome, "types", "type_id", typeList, typeId);
    applyLevel(outcome, "terms", "term_id", termList, termId);

    // A reply without a textbook or lessons belongs to other filters than
    // the ones shown: keeping the old ones would print another textbook.
    auto textbook = outcome.find("textbook");
    textbookInfo = textbook != outcome.end() && textbook->is_object() ? *textbook : Json::object();
    auto lessons = outcome.find("lessons");
    if (lessons != outcome.end() && lessons->is_array()) lessonList.assign(listOf(*lessons));
    else lessonList.clear();
}

void PrintController::selectTerm(qint64 id) {
    if (id == termId()) return;
    termId = id;
    storeId(StorageService::kTermId, id);
    loadPrintData(Json{{"term_id", id}});
}

// Unlike the other select methods, this one does not skip the current entry: choosing the same
// edition loads again. An index out of range changes nothing and returns "--", while an edition
// without a name is selected all the same and only its text is "--".
QString PrintController::selectEdition(int index) {
    if (index < 0 || index >= editionList.size()) return QStringLiteral("--");
    const Json& edition = editionList.at(index);
    editionIndex = index;
    editionId = idOf(edition, "id", editionId());
    loadPrintData(Json{{"term_id", termId()}, {"edition_id", editionId()}});
    storeId(StorageService::kEditionId, editionId());
    auto name = edition.find("name");
    return name != edition.end() && name->is_string() ? toQString(*name) : QStringLiteral("--");
}

// Grade and type are not sent, since the old ones may not exist under the new subject; the reply
// sets them.
void PrintController::selectSubject(qint64 id) {
    if (id == subjectId()) return;
    subjectId = id;
    loadPrintData(Json{{"term_id", termId()}, {"edition_id", editionId()}, {"subject_id", id}});
}

void PrintController::selectGrade(qint64 id) {
    if (id == gradeId()) return;
    gradeId = id;
    loadPrintData(Json{{"term_id", termId()}, {"edition_id", editionId()}, {"subject_id", subjectId()}, {"grade_id", id}});
}

void PrintController::selectType(qint64 id) {
    if (id == typeId()) return;
    typeId = id;
    loadPrintData(Json{{"term_id", termId()},
                       {"edition_id", editionId()},
                       {"subject_id", subjectId()},
                       {"grade_id", gradeId()},
                       {"type_id", id}});
}

void PrintController::toPrintNew(QWidget* context, const QString& url, const QString& name) {
    const QStringList urls{url};
    const QStringList names{name};
    debugLine(QStringLiteral("//////------"), urls.join(QStringLiteral(",")) + QStringLiteral("----") + names.join(QStringLiteral(",")));
    printerToPrintPopup(context, urls, names);
}

void PrintController::printerToPrintPopup(QWidget* context, const QStringList& urls, const QStringList& names) {
    // The dialog is remembered so that onClose can close it.
    _printDialog = CustomPrintPopup::openFor(this, context, urls, names);
}

// The leading :: is needed: without it the name would find this method, which would call itself.
void PrintController::deleteExitFile(QWidget* context, const PrintJobFolder& files) { ::deleteExitFile(context, files); }
