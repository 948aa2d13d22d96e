#pragma once
// One word enrolment of the tab: the date line, the header with the order's
// state, packages and learning progress, and, for an order with packages
// that is not refunded, the body: the package column, the selected package's
// study plans or exercise sets, and the member's special trainings.
//
// Selecting a package and switching its inner tab change view state in the
// models and redraw this card in place (`refresh`); only a reload of the
// enrolments makes new cards.

#include "common/widget/overlay_slot.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class ExerciseSetsWidget;
class TapArea;
class TrainWidget;
class WordPlanWidget;

// What the cards do beyond showing: the controller's operations and the
// opener's callbacks.
struct WordTabActions {
    QPointer<AppliedClassesWordController> controller;
    QWidget* context = nullptr;  // the tab, for the stage-test overlay
    std::function<void(const AppliedClassesWordController::Enrolment&)> schedule;
    std::function<void(const AppliedClassesWordController::Package&)> edit;
    std::function<void()> generateTrain;
};

// The tips text of an enrolment's packages: "name：categories" of each that
// has both, joined by commas.
QString packageTips(const model::applied_classes_word_model::MemberEnrollWordData& enrolment);
// The date line above a card.
QString enrolmentDateLine(const model::applied_classes_word_model::MemberEnrollWordData& enrolment);
// "done/total" of an enrolment with packages, "-/-" without.
QString enrolmentProgress(const model::applied_classes_word_model::MemberEnrollWordData& enrolment);

class WordProgressBar : public QWidget {
    Q_OBJECT
public:
    WordProgressBar(std::optional<qint64> done, std::optional<qint64> total, QWidget* parent);
    // The fill's length in design units: done ÷ total × 200, not clamped; the
    // widget is as wide as the track or the fill, whichever is longer.
    double fillLength() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<qint64> _done;
    std::optional<qint64> _total;
};

class WordEnrolmentCard : public QWidget {
    Q_OBJECT
public:
    using Enrolment = AppliedClassesWordController::Enrolment;
    using Package = AppliedClassesWordController::Package;

    WordEnrolmentCard(Enrolment enrolment, const WordTabActions* actions, QWidget* parent);
    // A tips bubble still up goes with the card: nothing else could close it.
    ~WordEnrolmentCard() override { _tipsBubble.close(); }

    const Enrolment& enrolment() const { return _enrolment; }
    void refresh();

    // For tests: what the card shows now.
    QWidget* body() const { return _body; }
    QWidget* veil() const { return _veil; }
    QWidget* scheduleLink() const { return _schedule; }
    QWidget* tipsIcon() const { return _tips; }
    const OverlaySlot& tipsBubble() const { return _tipsBubble; }
    WordProgressBar* progressBar() const { return _progress; }
    QLabel* progressText() const { return _progressText; }
    QLabel* dateLine() const { return _date; }
    QList<QWidget*> packageRows() const { return _packageRows; }
    QWidget* addPlanLink() const { return _addPlan; }
    QList<TapArea*> innerTabs() const { return _innerTabs; }
    WordPlanWidget* planWidget() const { return _plan; }
    ExerciseSetsWidget* exerciseSets() const { return _sets; }
    TrainWidget* trainWidget() const { return _train; }
    Package shownPackage() const { return _shownPackage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildBody();
    QWidget* buildPackageColumn(QWidget* parent);
    QWidget* buildPlanArea(QWidget* parent);
    QWidget* buildTrainCard(QWidget* parent);
    void showPlanContent();
    void refreshPackageRows();
    void refreshInnerTabs();
    Package selectedPackage() const;
    void select(const Package& package);
    void showTips();
    void hideTips();

    Enrolment _enrolment;
    const WordTabActions* _actions;
    QLabel* _date = nullptr;
    QWidget* _header = nullptr;
    QWidget* _veil = nullptr;
    QWidget* _schedule = nullptr;
    QWidget* _tips = nullptr;
    OverlaySlot _tipsBubble;
    WordProgressBar* _progress = nullptr;
    QLabel* _progressText = nullptr;
    QWidget* _body = nullptr;
    QList<QWidget*> _packageRows;
    QWidget* _addPlan = nullptr;
    QList<TapArea*> _innerTabs;
    QList<QWidget*> _tabLines;
    QVBoxLayout* _planHolder = nullptr;
    QWidget* _planContent = nullptr;
    WordPlanWidget* _plan = nullptr;
    ExerciseSetsWidget* _sets = nullptr;
    TrainWidget* _train = nullptr;
    Package _shownPackage;
    int _shownTab = -1;
};
