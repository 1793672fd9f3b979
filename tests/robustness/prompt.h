// Which prompt a program waits at, read from the page alone, and where that
// prompt stands in the run's order of steps.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace robust {

enum class Prompt {
    stock_list,        // the animal stock pick list
    keep_statistics,   // "Keep These Statistics (Y/N)"
    human_question,    // one of the four human-characteristic questions
    mutation_pause,    // "Press Any Key to Continue" beside the mutation lists
    class_list,
    skill_digit,       // one keystroke per skill
    skill_warning,     // points left over: any key
    skill_error,       // a wrong assignment: any key
    skill_keep,        // "Would you like to keep this assignment? (Y/N)"
    alliance_list,
    name_entry,        // the line input
    name_continue,     // "Then you shall be called ...": any key
    final_menu,        // "WHAT NOW?"
    sheet_page,        // a page of the sheet on the screen: any key
    printer_error,     // the PRINTER ERROR pick list
    confirm_leave,     // "Are you sure you are done ... (Y/N)"
    unknown,
};

inline constexpr int kPromptKinds = static_cast<int>(Prompt::unknown) + 1;

// The characters of the page, row by row (25 rows of 80).
class PageText {
public:
    explicit PageText(const pc::Screen& screen);
    std::string_view row(int r) const {
        return std::string_view(text_.data() + static_cast<std::size_t>((r - 1) * pc::kColumns), pc::kColumns);
    }
    bool row_starts(int r, std::string_view text) const { return row(r).substr(0, text.size()) == text; }

private:
    std::array<char, pc::kRows * pc::kColumns> text_{};
};

Prompt read_prompt(const PageText& page);
std::string_view prompt_name(Prompt p);

// The step a prompt belongs to, in the order of a run; a run never waits at
// a step with a lower number after one with a higher number.
int step_of(Prompt p);

// Whether a pick list waits for its keys.
bool is_pick_list(Prompt p);

}  // namespace robust
