#pragma once
// The textbook catalogue of the print page: the filter lists and choices
// (term, edition, subject, grade, class type), the chosen textbook and its
// lessons, and the hand-over of their documents to the print dialog. The
// last chosen term and edition are kept in the preferences, so a load
// without filters reopens the catalogue on them.

#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"

#include <QPointer>
#include <QStringList>

class LatestCall;
class Opening;
class PrintJobFolder;
class QWidget;

class PrintController : public Controller {
    Q_OBJECT
public:
    explicit PrintController(QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    ObservableList<Json> termList;
    Observable<qint64> termId{0};
    ObservableList<Json> editionList;
    Observable<qint64> editionId{0};
    Observable<int> editionIndex{0};
    ObservableList<Json> subjectList;
    Observable<qint64> subjectId{0};
    ObservableList<Json> gradeList;
    Observable<qint64> gradeId{0};
    ObservableList<Json> typeList;
    Observable<qint64> typeId{0};
    Observable<Json> textbookInfo{Json::object()};
    ObservableList<Json> lessonList;
    Observable<int> hoverIndex{-1};

    // Sends "printTextbook" with `param`, or with the stored term and
    // edition when it is empty; the reply fills the lists. A load asked
    // for while one is answered is sent after it, and only its reply counts.
    void loadPrintData(Json param);
    // The filter taps: a tap on the chosen entry does nothing.
    void selectTerm(qint64 id);
    void selectSubject(qint64 id);
    void selectGrade(qint64 id);
    void selectType(qint64 id);
    // The edition drop-down's choice; returns the text it shows for it.
    QString selectEdition(int index);

    void toPrintNew(QWidget* context, const QString& url, const QString& name);
    void printerToPrintPopup(QWidget* context, const QStringList& urls, const QStringList& names);
    void deleteExitFile(QWidget* context, const PrintJobFolder& files);

    // The parameters of a load without filters, from the preferences.
    static Json storedFilter();
    void applyReply(const Json& outcome);

private:
    LatestCall* _call;
    QPointer<Opening> _printDialog;
};
