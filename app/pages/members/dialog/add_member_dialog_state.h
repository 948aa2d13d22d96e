#pragma once
// The entries of the add and edit member form while it is open: the
// choices as positions in their lists, the two error flags and the choice
// lists, taken once from the members controller's list reply when the form
// opens. Saving checks the entries and gives either the values to hand over
// or the one message that stops it.

#include "pages/members/dialog/add_member_values.h"

#include <QList>
#include <optional>

class AddMemberDialogState {
public:
    static constexpr int kNewestYear = 2025;
    static constexpr int kOldestYear = 2000;
    static inline const QStringList kGenders{QStringLiteral("男"), QStringLiteral("女")};
    static inline const QStringList kIntends{QStringLiteral("高"), QStringLiteral("中"), QStringLiteral("低")};
    static inline const QString kNoGrade = QStringLiteral("请选择年级");
    static inline const QString kNoStaff = QStringLiteral("请选择督导");
    static inline const QString kNoSource = QStringLiteral("请选择来源");
    // The source a new lead starts with, when the list has it.
    static inline const QString kDefaultSource = QStringLiteral("其他");

    AddMemberDialogState(const std::optional<model::members::MembersData>& data,
                         model::Ptr<model::members::Members> member);

    int genderIndex = 0;
    int yearIndex = 0;
    int monthIndex = 0;
    int dayIndex = 0;
    int gradeIndex = -1;
    int staffIndex = -1;
    int sourceIndex = -1;
    int intendIndex = 0;
    bool nameError = false;
    bool mobileError = false;
    // The user picked a year, month or day. Until then an edit hands back the
    // member's stored birthday, never the selects' first entries.
    bool birthdayPicked = false;

    // The texts the inputs start with.
    QString name;
    QString phone;
    QString school;
    QString note;

    // 2025 down to 2000, and an edited member's stored year when it lies outside.
    QList<int> yearList;
    QList<int> monthList;
    QList<int> dayList;
    model::List<model::members::Grades> gradeList;
    model::List<model::members::Staffs> staffList;
    model::List<model::members::Sources> sourceList;

    const model::Ptr<model::members::Members>& member() const { return _member; }
    bool isEdit() const { return _member != nullptr; }

    // The days of the chosen month of the chosen year; the day goes back to the 1st.
    void refreshDayList();
    QString getYearText() const;
    QString getMonthText() const;
    QString getDayText() const;
    // What a save sends: the chosen date without leading zeros; for an edit
    // without a pick, the stored birthday (in that writing when the selects
    // show it, else as stored, empty when the member has none).
    QString birthdayText() const;
    QString yearText(int index) const;
    QString monthText(int index) const;
    QString dayText(int index) const;

    // The chosen entry's name, "请选择" without a choice or a name.
    QString gradeText() const;
    QString staffText() const;
    QString sourceText() const;

    struct SaveOutcome {
        std::optional<AddMemberValues> values;   // set when the form may be handed over
        QString toast;                           // the message of a missing choice
    };
    // Sets the error flags from the texts as typed, then checks the choices.
    SaveOutcome save(const QString& nameText, const QString& phoneText, const QString& schoolText,
                     const QString& noteText);

private:
    void fillFromMember();
    void offerYear(const QStringList& parts);

    model::Ptr<model::members::Members> _member;
    QString _storedBirthday;
    // The selects show the stored birthday exactly: year, month and day.
    bool _selectsShowStored = false;
};
