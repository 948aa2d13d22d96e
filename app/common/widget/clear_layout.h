#pragma once
// Emptying a layout that is filled anew from state.

class QLayout;

// Takes the items out of `layout` from the first on, leaving the last
// `keepLast` (a closing stretch, say). Their widgets are hidden at once and
// deleted later, since the input that asked for the refill may still be
// running in one of them; inner layouts are emptied the same way.
void clearLayout(QLayout* layout, int keepLast = 0);

// Takes every item out of `layout` and leaves the widgets alive, for a layout
// that lays the same widgets out again (after a resize, say).
void takeLayoutItems(QLayout* layout);
