// Stat cards: the compact stat blocks of several characters on one page, in
// a grid with cut marks between them, for a game master's table. The page is
// laid out with the sheet's own types (sheet_layout.h) and drawn by the same
// writers; a card holds what play needs at a glance, without the boxes for
// play.
#pragma once

#include <vector>

#include "forms/sheet_layout.h"

namespace gen {

// The cards a page holds: two (one above the other) or four (two by two).
bool cards_per_page_valid(int per_page);

struct CardCharacter {
    Character ch;
    RecordMeta meta;
};

// One page of `per_page` cards, the characters' in order, left to right and
// top to bottom; a page of fewer characters leaves the rest of its cards
// blank. Each card is one section of the page, headed by the character's
// name. The same characters give the same layout.
SheetLayout card_layout(const std::vector<CardCharacter>& characters, const GenotypeProfile& profile, Paper paper,
                        int per_page, const TextCodec& codec);

}  // namespace gen
