#pragma once
// The entries of the enrolment form while it is open: course mode, trial
// choice, subject rows, validity period, channel and staff, with the two
// inline error flags. The texts of the amount, hours and note fields stay
// with their inputs and are handed in. Confirming checks the entries in the
// order the user is told about them and gives either the values to send or
// the one message that stops it.

#include "data/model/enroll_filter_data.h"
#include "data/model/members.h"
#include "pages/members/members_controller.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

class ApplyClassesState {
public:
    using Subject = model::enroll_filter_data::Subject;
    using Grade = model::enroll_filter_data::Grade;
    using ClassType = model::enroll_filter_data::ClassType;
    using Staffs = model::members::Staffs;

    static inline const QStringList kModes{QStringLiteral("Brellin书房"), QStringLiteral("Brellin单词"),
                                           QStringLiteral("Brellin双师")};
    static inline const QStringList kChannels{QStringLiteral("微信"), QStringLiteral("支付宝"), QStringLiteral("其它")};
    static inline const QString kNoPricePerHour = QStringLiteral("--元/课时");
    // Word learning names no subjects: its rows are neither checked nor sent.
    static constexpr int kWordMode = 1;

    struct EnrollItem {
        int subjectIndex = -1;
        int gradeIndex = -1;
        int typeIndex = -1;
        model::List<Grade> grades;
    };

    // `staffs`: the staff of the members controller's last list reply.
    ApplyClassesState(model::List<Staffs> staffs, model::Ptr<model::members::Members> member);

    int courseMode = 0;
    int trial = -1;
    QList<EnrollItem> enrollItems{EnrollItem{}};
    model::List<Subject> subjects;
    model::List<ClassType> classTypes;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    int channelIndex = -1;
    model::List<Staffs> staffs;
    int staffIndex = -1;
    bool amountError = false;
    bool dateError = false;

    const model::Ptr<model::members::Members>& member() const { return _member; }

    // Takes the lists of a filter reply and preselects the first row: a
    // mathematics subject, its first year (七年级, else 初一), an innovation
    // class type; each only when the lists offer one.
    void applyFilter(const model::enroll_filter_data::EnrollFilterData& data);
    // The row's subject changes: its grades follow, its grade is cleared, its
    // class type stays.
    void updateGrades(int row, int subjectIndex);
    void addRow();
    // The first row always stays.
    void removeRow(int row);
    // A new start clears the end, which may now lie before it.
    void pickStart(const QDate& day);
    void pickEnd(const QDate& day);
    // The first day the end calendar offers.
    QDate endFirstDay(const QDate& today) const;

    // The tab of the member panel that shows an enrolment of the mode.
    int tabOfMode() const { return courseMode + 1; }

    static QString pricePerHourText(const QString& amount, const QString& hours);
    // An amount that may be sent: it reads as a number and is not 0.
    static bool amountValid(const QString& amount);

    struct ConfirmOutcome {
        std::optional<MembersController::EnrollValues> values;  // set when the enrolment may be sent
        QString toast;                                          // the message that stops it, empty for inline errors
    };
    // Recomputes the inline errors on the way, unless the trial choice is missing.
    ConfirmOutcome confirm(const QString& amount, const QString& hours, const QString& note);

private:
    model::Ptr<model::members::Members> _member;
};
