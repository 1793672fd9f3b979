/*
 * Reads a page of screen text and decides which prompt stands on it, by fixed texts at the start
 * of given rows and by framed window titles. The page is copied into a PageText first, so every
 * test sees the same characters and no state outlives a call. read_prompt returns at its first
 * match, which makes the order of its tests part of the result. The other functions turn that
 * result into a report name, a step number for the session's order check, and a pick-list flag.
 */
#include "tests/robustness/prompt.h"

#include <array>
#include <string_view>

namespace robust {

PageText::PageText(const pc::Screen& screen) {
    std::size_t i = 0;
    // Screen cells count from 1 while text_ counts from 0. Filling it row by row is what lets
    // row(r) return a slice of one row.
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kColumns; ++c) text_[i++] = static_cast<char>(screen.at(r, c).ch);
}

namespace {

// Accepts its texts on any row, but only from the first column. Case matters: "Press any key to
// continue" belongs to the sheet, while "Press Any Key to Continue" on row 14 is the mutation
// pause.
bool sheet_prompt(const PageText& page) {
    for (int r = 1; r <= pc::kRows; ++r)
        if (page.row_starts(r, "Press any key to continue") || page.row_starts(r, "Press Any Key to View ") ||
            page.row_starts(r, "Press Any Key to Return to the Previous Menu"))
            return true;
    return false;
}

Prompt skill_prompt(const PageText& page) {
    if (page.row_starts(20, "HEY, you should use all your skillpoints.")) return Prompt::skill_warning;
    if (page.row_starts(20, "ERROR:    Press Any Key to Reassign Skill Points")) return Prompt::skill_error;
    if (page.row_starts(20, "Would you like to keep this assignment? (Y/N)")) return Prompt::skill_keep;
    return Prompt::skill_digit;
}

// A window whose title line shows `heading` (as the pick list was given
// it, leading blanks included): the heading starts in the
// window's second inside column, below the frame's top corner and above the
// title separator. A name typed by the user cannot make that shape.
bool has_window_titled(const PageText& page, std::string_view heading) {
    // The heading needs at least one character that is not blank, or substr would throw. " CHOOSE
    // A CLASS" gives a lead of 1.
    const std::size_t lead = heading.find_first_not_of(' ');
    const std::string_view words = heading.substr(lead);
    // The cast keeps codes above 127 from comparing as negative numbers where char is signed.
    const auto at = [&](int r, std::size_t c) { return static_cast<unsigned char>(page.row(r)[c]); };
    // The first and last rows are left out because the rows above and below are read too.
    for (int r = 2; r < pc::kRows; ++r) {
        const std::string_view row = page.row(r);
        for (std::size_t w = row.find(words); w != std::string_view::npos; w = row.find(words, w + 1)) {
            // The first test keeps the unsigned subtractions from wrapping. With lead 1 and the
            // words at index 10, index 9 must be blank and the frame is looked for at index 7.
            if (w < lead + 2 || row.substr(w - lead, lead).find_first_not_of(' ') != std::string_view::npos) continue;
            const std::size_t frame = w - lead - 2;
            if (at(r, frame) == 186 && at(r - 1, frame) == 201 && at(r + 1, frame) == 204) return true;
        }
    }
    return false;
}

}  // namespace

// Later screens are tested first: a window or a question can stand over what
// an earlier step left on the page. The name step comes first of all, since
// the typed name may show any text on its row.
Prompt read_prompt(const PageText& page) {
    if (page.row_starts(18, "Enter a name for your character") || page.row_starts(19, "Enter a name for your character"))
        return page.row_starts(21, "Then you shall be called ") ? Prompt::name_continue : Prompt::name_entry;
    if (page.row_starts(20, "Are you sure you are done with this current character (Y/N)")) return Prompt::confirm_leave;
    if (has_window_titled(page, "                 PRINTER ERROR")) return Prompt::printer_error;
    if (has_window_titled(page, "                  WHAT NOW?")) return Prompt::final_menu;
    if (sheet_prompt(page)) return Prompt::sheet_page;
    if (has_window_titled(page, " CHOOSE A CRYPTIC ALLIANCE")) return Prompt::alliance_list;
    // An alliance window over a page that still shows "Points Left:" has already been taken as the
    // alliance list.
    if (page.row_starts(3, "Points Left:")) return skill_prompt(page);
    if (has_window_titled(page, " CHOOSE A CLASS")) return Prompt::class_list;
    if (has_window_titled(page, "    CHOOSE A BASIC STOCK")) return Prompt::stock_list;
    if (page.row_starts(14, "Press Any Key to Continue")) return Prompt::mutation_pause;
    if (page.row_starts(14, "Do you want any of the following?")) return Prompt::human_question;
    if (page.row_starts(14, "Keep These Statistics (Y/N)")) return Prompt::keep_statistics;
    return Prompt::unknown;
}

std::string_view prompt_name(Prompt p) {
    // Indexed by the enum value, so the names must keep the order of Prompt.
    static constexpr std::array<std::string_view, kPromptKinds> names = {
        "stock list",    "keep statistics", "human question", "mutation pause", "class list",     "skill digit",
        "skill warning", "skill error",     "skill keep",     "alliance list",  "name entry",     "name continue",
        "final menu",    "sheet page",      "printer error",  "confirm leave",  "unknown screen",
    };
    return names[static_cast<std::size_t>(p)];
}

// Prompts that may alternate share a number, so going from a skill error back to a skill digit
// stays at 5 and is no step back.
int step_of(Prompt p) {
    switch (p) {
    case Prompt::stock_list: return 0;
    case Prompt::keep_statistics: return 1;
    case Prompt::human_question: return 2;
    case Prompt::mutation_pause: return 3;
    case Prompt::class_list: return 4;
    case Prompt::skill_digit:
    case Prompt::skill_warning:
    case Prompt::skill_error:
    case Prompt::skill_keep: return 5;
    case Prompt::alliance_list: return 6;
    case Prompt::name_entry: return 7;
    case Prompt::name_continue: return 8;
    case Prompt::final_menu:
    case Prompt::sheet_page:
    case Prompt::printer_error:
    case Prompt::confirm_leave: return 9;
    case Prompt::unknown: break;
    }
    return -1;
}

bool is_pick_list(Prompt p) {
    return p == Prompt::stock_list || p == Prompt::class_list || p == Prompt::alliance_list ||
           p == Prompt::final_menu || p == Prompt::printer_error;
}

}  // namespace robust
