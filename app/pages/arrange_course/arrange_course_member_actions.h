#pragma once
// The member information flow of the arrange-course page: a row opens the
// member's panel, freshly fetched each time, and every action inside it
// opens its dialog over the page; a success shows its toast and brings the
// panel back on the action's tab. Member edits, refunds and lesson
// scheduling also reload the enrolment list.
//
// Everything waits on a page that may be gone by then (a fetch, a toast's
// second): the flow reopens and reloads only while the page still exists
// and is shown.

#include <QPointer>
#include <QWidget>
#include <optional>

class ArrangeCourseController;

namespace ArrangeCourseMemberActions {
inline constexpr int kCoursesTab = 1;
inline constexpr int kWordTab = 2;
inline constexpr int kDoubleTeacherTab = 3;
inline constexpr int kPayRecordsTab = 4;

// Registers a members controller when none is (the edit and refund forms
// read their options from it), fetches the member and opens the panel on
// `tabIndex` (none = its first tab). A failed fetch opens nothing.
void showMemberDetailsDialog(QWidget* page, ArrangeCourseController* controller, qint64 memberId,
                             std::optional<int> tabIndex = std::nullopt);
}
