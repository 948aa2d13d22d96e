/*
 * Keeps the choices of the enrolment form as indexes into the lists it was given, with -1 for
 * nothing chosen, and turns them into the values to send. applyFilter stores the subject and class
 * type lists that the rows point into, while each row carries the grades of its own subject. The
 * row and date setters keep dependent entries consistent as the user edits. confirm reads all of
 * it, changes nothing but the two error flags, and checks every index against its list before
 * using it.
 */
#include "pages/members/dialog/apply_classes_dialog/apply_classes_state.h"

namespace {
// Matches on part of the name, so a longer name containing `part` counts; null entries are passed
// over, and -1 doubles as the unchosen index.
template <class T> int firstNamed(const model::List<T>& list, const QString& part) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->name.contains(part)) return i;
    return -1;
}

QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }
}

// A null member becomes an empty one, so later reads of _member need no null check. With no staff
// name on the member, or none that matches exactly, staffIndex stays -1.
ApplyClassesState::ApplyClassesState(model::List<Staffs> staffList, model::Ptr<model::members::Members> member)
    : staffs(std::move(staffList)), _member(member ? std::move(member) : std::make_shared<model::members::Members>()) {
    const QString own = _member->staffName.value_or(QString());
    if (own.isEmpty()) return;
    for (int i = 0; i < staffs.size(); ++i) {
        if (staffs[i] && staffs[i]->name == own) {
            staffIndex = i;
            return;
        }
    }
}

void ApplyClassesState::applyFilter(const model::enroll_filter_data::EnrollFilterData& data) {
    subjects = data.subjects;
    classTypes = data.types;
    // first() needs at least one row, which removeRow preserves by refusing row 0.
    EnrollItem& first = enrollItems.first();
    if (const int subject = firstNamed(subjects, QStringLiteral("数学")); subject >= 0) {
        first.subjectIndex = subject;
        first.grades = subjects[subject]->grades;
        int grade = firstNamed(first.grades, QStringLiteral("七年级"));
        if (grade < 0) grade = firstNamed(first.grades, QStringLiteral("初一"));
        if (grade >= 0) first.gradeIndex = grade;
    }
    if (const int type = firstNamed(classTypes, QStringLiteral("创新班")); type >= 0) first.typeIndex = type;
}

void ApplyClassesState::updateGrades(int row, int subjectIndex) {
    if (row < 0 || row >= enrollItems.size() || subjectIndex < 0 || subjectIndex >= subjects.size()) return;
    EnrollItem& item = enrollItems[row];
    item.subjectIndex = subjectIndex;
    item.grades = subjects[subjectIndex] ? subjects[subjectIndex]->grades : model::List<Grade>();
    // The old index counted within the previous subject's grades; kept, a 2 could point at another
    // grade or past the end of the new list.
    item.gradeIndex = -1;
}

void ApplyClassesState::addRow() { enrollItems.append(EnrollItem{}); }

void ApplyClassesState::removeRow(int row) {
    if (row > 0 && row < enrollItems.size()) enrollItems.removeAt(row);
}

void ApplyClassesState::pickStart(const QDate& day) {
    startDate = day;
    endDate.reset();
    dateError = false;
}

void ApplyClassesState::pickEnd(const QDate& day) {
    endDate = day;
    dateError = false;
}

QDate ApplyClassesState::endFirstDay(const QDate& today) const { return startDate.value_or(today); }

// Unreadable text counts as 0, and fewer than one hour gives the placeholder, which also avoids
// dividing by zero. For example, "199" and "3" give 66.33, while "2.5" hours does not read as an
// integer and gives the placeholder.
QString ApplyClassesState::pricePerHourText(const QString& amount, const QString& hours) {
    bool ok = false;
    double money = amount.toDouble(&ok);
    if (!ok) money = 0;
    int count = hours.toInt(&ok);
    if (!ok) count = 0;
    if (count < 1) return kNoPricePerHour;
    return QString::number(money / count, 'f', 2) + QStringLiteral("元/课时");
}

bool ApplyClassesState::amountValid(const QString& amount) {
    bool ok = false;
    const double value = amount.toDouble(&ok);
    return ok && value != 0;
}

ApplyClassesState::ConfirmOutcome ApplyClassesState::confirm(const QString& amount, const QString& hours,
                                                             const QString& note) {
    if (trial == -1) return {.toast = QStringLiteral("请选择课程类型")};
    amountError = !amountValid(amount);
    // Both flags are set before returning, so a bad amount and a missing date show together.
    dateError = !startDate || !endDate;
    if (amountError || dateError) return {};

    Json lessons = Json::array();
    // In word mode the array stays empty, but the enrolment still goes out.
    if (courseMode != kWordMode) {
        for (const EnrollItem& item : enrollItems) {
            if (item.subjectIndex < 0 || item.subjectIndex >= subjects.size())
                return {.toast = QStringLiteral("请选择报名科目")};
            if (item.gradeIndex < 0 || item.gradeIndex >= item.grades.size())
                return {.toast = QStringLiteral("请选择年级")};
            if (item.typeIndex < 0 || item.typeIndex >= classTypes.size())
                return {.toast = QStringLiteral("请选择班型")};
            lessons.push_back({{"subject_id", subjects[item.subjectIndex]->id},
                               {"grade_id", item.grades[item.gradeIndex]->id},
                               {"type_id", classTypes[item.typeIndex]->id}});
        }
    }
    if (channelIndex < 0 || channelIndex >= kChannels.size()) return {.toast = QStringLiteral("请选择支付方式")};
    if (staffIndex < 0 || staffIndex >= staffs.size()) return {.toast = QStringLiteral("请选择经办人")};

    const double money = amount.toDouble();
    bool ok = false;
    // Hours never stop the enrolment: empty or unreadable text is sent as 0.
    qint64 lessonTimes = hours.toLongLong(&ok);
    if (!ok) lessonTimes = 0;
    const auto& staff = staffs[staffIndex];
    // Both dates hold a value here because dateError has already returned otherwise.
    return {.values = MembersController::EnrollValues{
                .memberId = _member->id.value_or(0),
                .trial = trial,
                .lessons = lessons,
                .price = money,
                .money = money,
                .channel = kChannels[channelIndex].toStdString(),
                .staffId = staff && staff->id ? *staff->id : 0,
                .lessonTimes = lessonTimes,
                .beginDate = dayText(*startDate),
                .endDate = dayText(*endDate),
                .courseMode = courseMode,
                .note = note,
            }};
}
