#pragma once
// The way from a member dialog to the store's double-teacher classes: the
// join panel's "去创建" (and "创建班级") and the double-teacher tab's
// "查看班级" all go here. The home window hands it to the member dialogs
// (MemberDialogManager::setToCreateClass).

class HomeController;

namespace double_teacher_class {
// Closes every member dialog (none of their callbacks runs), shows the home
// window's double-teacher page (menu id 10) and puts the class list's
// controller through that page's binding, which keeps it: the list loads
// the first time only. Without a home window or without that menu entry
// only the dialogs close.
void toCreateClass(HomeController* home);
}
