#pragma once
// The scrolling column of cards of a record tab (word enrolments,
// payments): the cards stand inside the look's margins with its gap below
// each, and the column's end stretches. Its sizes follow a change of the
// screen units.

#include "pages/members/dialog/information/info_looks.h"

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace card_list {
struct Parts {
    QScrollArea* scroll = nullptr;
    QWidget* body = nullptr;  // the cards' parent
    QVBoxLayout* column = nullptr;
};

Parts make(const info_looks::CardColumn& look, QWidget* parent);
// Puts `card` after the cards already in.
void append(const Parts& list, QWidget* card);
}
