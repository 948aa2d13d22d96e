#pragma once
// The page of each tab of the member information panel, made from the
// panel's arguments.

#include "pages/members/dialog/member_info_dialog.h"

namespace MemberInfoPages {
enum Tab { dynamics = 0, appliedClasses = 1, appliedWord = 2, appliedDoubleTeacher = 3, payRecords = 4 };

QWidget* build(int index, const MemberInfoDialog::Args& args, QWidget* parent);
}
