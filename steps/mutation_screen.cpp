// The two mutation lists, written beside the attribute screen without clearing
// it. Normally both stand in column 50, one under the other. Lists too long for
// that (they would run past row 25) are drawn closer together, and when even
// that does not fit, side by side in two narrower columns right of the texts
// on the left, names shortened where needed: every mutation stays in view,
// nothing is written outside the screen and the screen never scrolls.
#include "steps/mutation_screen.h"

#include <string>

#include "rules/mutations.h"
#include "rules/numbers.h"
#include "winkit/keyboard.h"

namespace gen {
namespace {

constexpr int kTopRow = 2;
constexpr int kLastRow = 25;
constexpr int kColumn = 50;

// Side by side: column 34 stays blank after the longest text on the left
// ("Do you want any of the following?" ends in column 33).
constexpr int kPhysicalSideColumn = 35;
constexpr int kMentalSideColumn = 59;
constexpr std::size_t kSideWidth = 21;

struct ListText {
    std::string_view header;
    std::string_view dashes;
    const std::array<MutationEntry, kMutationSlots>& slots;
    i16 count;
};

int lines_of(i16 count) { return count > 0 ? count : 1; }

void put(pc::Pc& pc, int row, int col, std::string_view text) {
    pc.locate(row, col);
    pc.print(text);
}

std::string name_in(const MutationEntry& m, std::size_t width) {
    return fitted(width >= kMutationNameWidth ? m.name : short_mutation_name(m.name, width), width);
}

// Writes one list from `row`; returns the row after its last line.
int write_list(pc::Pc& pc, const ListText& list, int row, int col, std::size_t width) {
    put(pc, row++, col, list.header);
    put(pc, row++, col, list.dashes);
    if (list.count <= 0) put(pc, row++, col, "None");
    for (int i = 0; i < list.count && i < kMutationSlots; ++i)
        put(pc, row++, col, name_in(list.slots[static_cast<std::size_t>(i)], width));
    return row;
}

}  // namespace

void show_mutations(const Character& ch, pc::Pc& pc) {
    const ListText physical{"Physical Mutations", "------------------", ch.physical_mutations, ch.physical_count};
    const ListText mental{"Mental Mutations", "----------------", ch.mental_mutations, ch.mental_count};

    // Rows of both lists with their headers and dashes, and no gap between.
    const int rows = 4 + lines_of(ch.physical_count) + lines_of(ch.mental_count);
    for (const int gap : {2, 1}) {
        if (kTopRow + rows + gap - 1 <= kLastRow) {
            const int next = write_list(pc, physical, kTopRow, kColumn, kMutationNameWidth);
            write_list(pc, mental, next + gap, kColumn, kMutationNameWidth);
            return;
        }
    }
    write_list(pc, physical, kTopRow, kPhysicalSideColumn, kSideWidth);
    write_list(pc, mental, kTopRow, kMentalSideColumn, kSideWidth);
}

void mutation_screen(Character& ch, pc::Pc& pc, Dice& dice) {
    draw_mutations(ch, dice);
    show_mutations(ch, pc);
}

void pause_after_mutations(pc::Pc& pc) {
    pc.locate(14, 1);
    pc.print("Press Any Key to Continue   ");
    winkit::wait_any_key(pc);
    pc.locate(14, 1);
    pc.print(std::string(25, ' '));
}

}  // namespace gen
