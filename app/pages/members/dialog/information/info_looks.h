#pragma once
// Looks that recur across the tabs of the member information panel, in
// design pixels.

#include "common/design_units.h"

namespace info_looks {
// A box of fixed size: a button, a picture, a bar.
struct Box {
    design::W width;
    design::H height;
};

// A scrolling column of cards: its margins and the gap below each card.
struct CardColumn {
    design::W marginX{20};
    design::H marginY{16};
    design::H gap;
};
}
