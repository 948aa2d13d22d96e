/*
 * Turns a member, or nothing when a lead is added, into list positions that the form's selects can
 * show, and turns those positions back into values on save. The constructor copies the choice
 * lists, then either picks the default source or runs fillFromMember. Positions mean something
 * only against their own list, so a list is completed before a position in it is looked up. A
 * change of yearIndex or monthIndex has to be followed by refreshDayList. save reads the positions
 * and birthdayText, sets the error flags and returns values, a toast or neither.
 */
#include "pages/members/dialog/add_member_dialog_state.h"

#include "tools/date_util.h"
#include "tools/string_ext.h"

using model::members::Grades;
using model::members::Members;
using model::members::MembersData;
using model::members::Sources;
using model::members::Staffs;

namespace {

constexpr int kMonths = 12;
// The years a calendar date can have; a stored year outside is no year.
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kPhoneLength = 11;
const QString kPhoneStart = QStringLiteral("1");

// The position in the list of the part read as a whole number; none when it
// is missing, no number or not listed.
std::optional<int> listedPosition(const QStringList& parts, qsizetype part, const QList<int>& list) {
    if (part >= parts.size()) return std::nullopt;
    bool ok = false;
    const int value = parts[part].toInt(&ok);
    // toInt drops leading zeros, so a stored "03" finds the month 3 at position 2.
    const qsizetype position = ok ? list.indexOf(value) : -1;
    return position >= 0 ? std::optional<int>(int(position)) : std::nullopt;
}

int positionOf(const QStringList& parts, qsizetype part, const QList<int>& list) {
    // Position 0 stands in for a part that can't be shown; callers that must tell the two apart
    // use listedPosition.
    return listedPosition(parts, part, list).value_or(0);
}

template <class Entry, class Id, class Key>
int positionById(const model::List<Entry>& list, const std::optional<Key>& key, Id Entry::*id) {
    // Two empty optionals compare equal, so without this check a missing key could match an entry
    // that has no id.
    if (!key) return -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i] && (*list[i]).*id == key) return int(i);
    return -1;
}

template <class Entry>
QString nameOrSelect(const model::List<Entry>& list, int index) {
    if (index < 0 || index >= list.size() || !list[index]) return StringExt::textOrSelect(QString());
    return StringExt::textOrSelect(list[index]->name);
}

template <class Entry>
model::Ptr<Entry> entryAt(const model::List<Entry>& list, int index) {
    return index >= 0 && index < list.size() ? list[index] : nullptr;
}

}  // namespace

AddMemberDialogState::AddMemberDialogState(const std::optional<MembersData>& data, model::Ptr<Members> member)
    : _member(std::move(member)) {
    // Newest first, 2025 at position 0 and 2000 at 25. offerYear relies on this falling order.
    for (int year = kNewestYear; year >= kOldestYear; --year) yearList.append(year);
    for (int month = 1; month <= kMonths; ++month) monthList.append(month);
    if (data) {
        gradeList = data->grades.value_or(model::List<Grades>{});
        staffList = data->staffs.value_or(model::List<Staffs>{});
        sourceList = data->sources.value_or(model::List<Sources>{});
    }
    if (!_member) {
        // The first entry with the default name wins. Without one sourceIndex stays -1, and save
        // asks for a source.
        for (qsizetype i = 0; i < sourceList.size(); ++i) {
            if (sourceList[i] && sourceList[i]->name == kDefaultSource) {
                sourceIndex = int(i);
                break;
            }
        }
        refreshDayList();
        return;
    }
    fillFromMember();
}

void AddMemberDialogState::fillFromMember() {
    const Members& m = *_member;
    name = m.name.value_or(QString());
    phone = m.mobile.value_or(QString());
    school = m.school.value_or(QString());
    note = m.note.value_or(QString());
    // A missing or unknown gender falls to position 1 as well.
    genderIndex = m.gender == kGenders[0] ? 0 : 1;
    // A birthday with fewer parts leaves the missing ones at the first entry.
    _storedBirthday = m.birthday.value_or(QString());
    // Splitting an empty text would give one empty part; an empty birthday is to have none.
    const QStringList parts = _storedBirthday.isEmpty() ? QStringList() : _storedBirthday.split(QLatin1Char('-'));
    // Has to run before the year is looked up: the insert can shift positions, and a year not yet
    // listed would fall back to the first entry.
    offerYear(parts);
    yearIndex = positionOf(parts, 0, yearList);
    monthIndex = positionOf(parts, 1, monthList);
    gradeIndex = positionById(gradeList, m.grade, &Grades::id);
    staffIndex = positionById(staffList, m.staffId, &Staffs::id);
    sourceIndex = positionById(sourceList, m.source, &Sources::id);
    intendIndex = m.intend ? qMax(0, int(kIntends.indexOf(*m.intend))) : 0;
    // Needs yearIndex and monthIndex, and resets dayIndex, so the stored day is looked up after
    // it.
    refreshDayList();
    dayIndex = positionOf(parts, 2, dayList);
    // "2010-03" has two parts: the day select shows the 1st, this stays false, and birthdayText
    // gives "2010-03" back rather than a made-up day.
    _selectsShowStored = parts.size() == 3 && listedPosition(parts, 0, yearList) &&
                         listedPosition(parts, 1, monthList) && listedPosition(parts, 2, dayList);
}

void AddMemberDialogState::offerYear(const QStringList& parts) {
    bool ok = false;
    const int year = parts.isEmpty() ? 0 : parts[0].toInt(&ok);
    if (!ok || year < kFirstYear || year > kLastYear || yearList.contains(year)) return;
    // Members born before the list's oldest year keep their year; the list stays newest first.
    qsizetype at = 0;
    while (at < yearList.size() && yearList[at] > year) ++at;
    // 1998 stops past the last entry and goes in at 26; 2027 goes in at 0 and moves the others
    // down.
    yearList.insert(at, year);
}

void AddMemberDialogState::refreshDayList() {
    // The old day may not exist in the new month, as the 31st after a change to April.
    dayIndex = 0;
    dayList = DateUtil::getDayList(yearList.value(yearIndex, kNewestYear), monthList.value(monthIndex, 1));
}

QString AddMemberDialogState::yearText(int index) const { return QStringLiteral("%1年").arg(yearList.value(index)); }
QString AddMemberDialogState::monthText(int index) const { return QStringLiteral("%1月").arg(monthList.value(index)); }
QString AddMemberDialogState::dayText(int index) const { return QStringLiteral("%1日").arg(dayList.value(index)); }
QString AddMemberDialogState::getYearText() const { return yearText(yearIndex); }
QString AddMemberDialogState::getMonthText() const { return monthText(monthIndex); }
QString AddMemberDialogState::getDayText() const { return dayText(dayIndex); }

QString AddMemberDialogState::birthdayText() const {
    // A stored "2010-03-05" that the selects show in full passes this line and leaves as
    // "2010-3-5".
    if (isEdit() && !birthdayPicked && !_selectsShowStored) return _storedBirthday;
    return QStringLiteral("%1-%2-%3")
        .arg(yearList.value(yearIndex))
        .arg(monthList.value(monthIndex))
        .arg(dayList.value(dayIndex));
}

QString AddMemberDialogState::gradeText() const { return nameOrSelect(gradeList, gradeIndex); }
QString AddMemberDialogState::staffText() const { return nameOrSelect(staffList, staffIndex); }
QString AddMemberDialogState::sourceText() const { return nameOrSelect(sourceList, sourceIndex); }

AddMemberDialogState::SaveOutcome AddMemberDialogState::save(const QString& nameText, const QString& phoneText,
                                                             const QString& schoolText, const QString& noteText) {
    // Blanks count as a name.
    nameError = nameText.isEmpty();
    // Both flags are set before the return, so the form can mark both fields after one save.
    mobileError = phoneText.size() != kPhoneLength || !phoneText.startsWith(kPhoneStart);
    if (nameError || mobileError) return {};

    const QString birthday = birthdayText();
    const auto grade = entryAt(gradeList, gradeIndex);
    // entryAt gives null for -1 and for an empty entry alike. The first missing choice, in the
    // order grade, staff, source, decides the message.
    if (!grade) return {.toast = kNoGrade};
    const auto staff = entryAt(staffList, staffIndex);
    if (!staff) return {.toast = kNoStaff};
    const auto source = entryAt(sourceList, sourceIndex);
    if (!source) return {.toast = kNoSource};
    return {.values = AddMemberValues{
                .name = nameText,
                .mobile = phoneText,
                .gender = kGenders.value(genderIndex == 0 ? 0 : 1),
                .school = schoolText,
                .birthday = birthday,
                .grade = grade,
                .intend = kIntends.value(intendIndex),
                .staff = staff,
                .source = source,
                .note = noteText,
                .member = _member,
            }};
}
