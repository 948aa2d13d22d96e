#pragma once
// The three states of a list filter's drop-down and their rules, shared by
// the filter fields of the member and arrange-course pages. A held choice
// is changed by clearing it first: a tap on the field opens the menu only
// while nothing is chosen and the menu is closed.

namespace FilterPopStatus {

enum Status {
    kIdle = 1,          // no choice, menu closed
    kOpenUnchosen = 2,  // menu open, no choice
    kChosen = 3,        // a choice is held, menu open or closed
};

constexpr int initial(int chosenIndex) { return chosenIndex < 0 ? kIdle : kChosen; }
// The owner draws the field again with its index: a negative one resets it.
constexpr int onRedraw(int status, int chosenIndex) { return chosenIndex < 0 ? kIdle : status; }
constexpr bool opensOnTap(int status) { return status == kIdle; }
// The menu's open or closed report.
constexpr int onMenu(bool open, int chosenIndex) {
    if (chosenIndex >= 0) return kChosen;
    return open ? kOpenUnchosen : kIdle;
}
constexpr int afterClear() { return kIdle; }

}
