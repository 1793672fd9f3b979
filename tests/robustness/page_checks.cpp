// The page at a prompt, where it shows what the record holds.
#include <string_view>
#include <vector>

#include "rules/numbers.h"
#include "rules/mutations.h"
#include "rules/stock_table.h"
#include "tests/robustness/record_parts.h"

namespace robust {
namespace {

using gen::Character;
using gen::GenotypeProfile;

// The pick list's bar in the generators' window colour 30, and the hot letter
// inside it.
constexpr std::uint8_t kBar = 97;
constexpr std::uint8_t kHotInBar = 110;

std::string trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string padded(std::string s) {
    s.resize(pc::kColumns, ' ');
    return s;
}

struct Bar {
    int rows = 0;      // rows holding bar cells
    int row = 0;
    int first = 0, last = 0;
    int cells = 0;
};

Bar find_bar(const pc::Screen& screen) {
    Bar bar;
    for (int r = 1; r <= pc::kRows; ++r) {
        bool in_row = false;
        for (int c = 1; c <= pc::kColumns; ++c) {
            const std::uint8_t attr = screen.at(r, c).attr;
            if (attr != kBar && attr != kHotInBar) continue;
            if (!in_row) {
                ++bar.rows;
                bar.row = r;
                bar.first = c;
                in_row = true;
            }
            bar.last = c;
            ++bar.cells;
        }
    }
    return bar;
}

struct ListShown {
    std::vector<std::string> own;
    int width;                                          // of the window's frame
    const std::vector<std::string>* shared = nullptr;   // the stock list is not copied
    const std::vector<std::string>& items() const { return shared != nullptr ? *shared : own; }
};

ListShown list_at(Prompt prompt, const Character& ch, const GenotypeProfile& p) {
    const auto from = [](auto span) { return std::vector<std::string>(span.begin(), span.end()); };
    const bool human = p.genotype == gen::Genotype::pure_strain_human;
    switch (prompt) {
    case Prompt::stock_list: return {{}, 32, &gen::stock_names()};
    case Prompt::class_list: return {from(p.class_list), human ? 20 : 21};
    case Prompt::final_menu:
        return {{"View " + ch.character_name + " on the Screen", "Print " + ch.character_name + " to the Printer",
                 "Return to Main Character Generation Menu"},
                50};
    case Prompt::printer_error: return {{"Check the Printer and Press Enter to Continue"}, 50};
    default: return {from(p.alliance_list), 31};
    }
}

// One bar, one window line wide, on one of the list's entries; returns the
// entry's text (empty when the check failed).
std::string check_bar(const pc::Screen& screen, const PageText& page, const ListShown& list, Findings& out) {
    const Bar bar = find_bar(screen);
    if (bar.rows != 1 || bar.cells != bar.last - bar.first + 1 || bar.cells != list.width - 2) {
        out.push_back("the bar covers " + num(bar.cells) + " cells on " + num(bar.rows) + " rows");
        return {};
    }
    const std::string text = trimmed(std::string_view(page.row(bar.row)).substr(bar.first - 1, bar.cells));
    for (const std::string& item : list.items())
        if (trimmed(item) == text) return text;
    out.push_back("the bar is on '" + text + "', no entry of the list");
    return {};
}

// The attribute rows as the attribute step left them, in their first
// `width` columns (what stands right of them belongs to later steps).
void check_attribute_rows(const PageText& page, const Character& ch, std::size_t width, Findings& out) {
    expect(page.row_starts(2, ch.genotype_label), out, [&] { return "row 2 does not show the genotype label"; });
    for (int i = 0; i < gen::kAttributeCount; ++i) {
        std::string want = std::string(gen::kAttributeLabels[static_cast<std::size_t>(i)]) +
                           gen::number_text(ch.attributes[static_cast<std::size_t>(i)]);
        want.resize(width, ' ');
        const std::string_view got = page.row(5 + i).substr(0, width);
        expect(got == want, out, [&] { return "row " + num(5 + i) + " shows '" + trimmed(got) + "'"; });
    }
}

// Every mutation stays in view beside the attributes, by its name or, where
// the lists stand side by side, its short form.
void check_mutations_shown(const PageText& page, const Character& ch, Findings& out) {
    const auto shown = [&](const gen::MutationEntry& m) {
        const std::string full = trimmed(m.name);
        const std::string brief = trimmed(gen::short_mutation_name(m.name, 21));
        for (int r = 1; r <= pc::kRows; ++r)
            if (page.row(r).find(full) != std::string_view::npos || page.row(r).find(brief) != std::string_view::npos)
                return true;
        return false;
    };
    const auto list = [&](const char* kind, const auto& slots, int count) {
        for (int i = 0; i < count && i < gen::kMutationSlots; ++i)
            expect(shown(slots[static_cast<std::size_t>(i)]), out,
                   [&] { return std::string(kind) + " mutation " + num(i + 1) + " is not on the page"; });
    };
    list("physical", ch.physical_mutations, ch.physical_count);
    list("mental", ch.mental_mutations, ch.mental_count);
}

}  // namespace

void check_page(const pc::Screen& screen, const PageText& page, Prompt prompt, const Character& ch,
                const GenotypeProfile& p, Findings& out) {
    expect(screen.cursor_row >= 1 && screen.cursor_row <= pc::kRows && screen.cursor_col >= 1 &&
               screen.cursor_col <= pc::kColumns,
           out, [&] { return "the cursor at row " + num(screen.cursor_row) + ", column " + num(screen.cursor_col); });
    if (is_pick_list(prompt)) check_bar(screen, page, list_at(prompt, ch, p), out);
    switch (prompt) {
    case Prompt::keep_statistics: check_attribute_rows(page, ch, pc::kColumns, out); break;
    case Prompt::mutation_pause:
        // The lists stand beside the attributes; the page has not scrolled.
        check_attribute_rows(page, ch, 30, out);
        check_mutations_shown(page, ch, out);
        break;
    case Prompt::class_list:
        if (gen::has_mutations(p)) check_attribute_rows(page, ch, 30, out);
        break;
    case Prompt::skill_digit:
        expect(screen.cursor_col == 30 && screen.cursor_row >= 8 && screen.cursor_row < 8 + ch.skill_count &&
                   screen.cursor_shape == pc::CursorShape::block,
               out, [&] { return "the skill entry's cursor at row " + num(screen.cursor_row) + ", column " + num(screen.cursor_col); });
        break;
    case Prompt::name_entry:
    case Prompt::name_continue: {
        // The alliance window stays above the name, its bar on the choice.
        const std::string shown = check_bar(screen, page, list_at(Prompt::alliance_list, ch, p), out);
        expect(shown.empty() || shown == ch.alliance_name, out, [&] { return "the alliance list shows '" + shown + "', the record holds '" + ch.alliance_name + "'"; });
        if (prompt == Prompt::name_continue)
            expect(page.row(21) == padded("Then you shall be called " + ch.character_name), out, [&] { return "row 21 shows '" + trimmed(page.row(21)) + "' for the name '" + ch.character_name + "'"; });
        break;
    }
    case Prompt::final_menu:
        expect(page.row(1) == padded("Returning to the Main Menu will erase " + ch.character_name + " forever."), out, [&] { return "the notice reads '" + trimmed(page.row(1)) + "'"; });
        break;
    default: break;
    }
}

}  // namespace robust
