/*
 * Classifies the terminal from environment variables alone, then edits the caller's capability and
 * line-drawing tables in place to match. The result of terminal_kind is the input of both other
 * functions, and nothing is kept between calls.
 */
#include "platform/terminal/terminal_kind.h"

#include <string_view>

namespace term {
namespace {

// A variable set to the empty string counts as unset.
bool set(EnvironmentLookup environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

TerminalKind terminal_kind(EnvironmentLookup environment) {
    TerminalKind kind;
    const char* term_value = environment("TERM");
    const std::string_view term = term_value != nullptr ? term_value : "";
    const bool own_entry = term.starts_with("screen") || term.starts_with("tmux");
    // With STY set and TERM=xterm-256color, own_entry is false, so this is true and bce is later
    // dropped; with TERM=screen-bce the entry's own claim stands.
    kind.bce_unknown = set(environment, "STY") && !own_entry;
    kind.multiplexer = own_entry || set(environment, "STY") || set(environment, "TMUX");
    // XTERM_VERSION is set by xterm for its children, and inherited by any
    // other terminal started from one: those that say who they are rule
    // xterm out.
    bool other_terminal = false;
    for (const char* name : {"VTE_VERSION", "KONSOLE_VERSION", "KITTY_WINDOW_ID", "ALACRITTY_WINDOW_ID",
                             "WEZTERM_PANE", "TERM_PROGRAM", "TERMINATOR_UUID"})
        other_terminal = other_terminal || set(environment, name);
    if (const char* colorterm = environment("COLORTERM"); colorterm != nullptr)
        other_terminal = other_terminal || std::string_view(colorterm).starts_with("rxvt");
    // Reads kind.multiplexer, so it must come after that is set.
    kind.xterm = set(environment, "XTERM_VERSION") && !other_terminal && !kind.multiplexer &&
                 term.starts_with("xterm");
    // tmux may also use a screen TERM, so the prefix counts only without TMUX; STY decides by
    // itself.
    kind.gnu_screen = set(environment, "STY") || (term.starts_with("screen") && !set(environment, "TMUX"));
    return kind;
}

void keep_lines_the_terminal_draws(std::array<char, 128>& acs, const TerminalKind& kind) {
    if (!kind.gnu_screen) return;
    for (const char arrow : {'+', ',', '-', '.'}) acs[static_cast<unsigned char>(arrow)] = 0;
}

void keep_what_the_terminal_does(Capabilities& caps, const TerminalKind& kind) {
    // An empty function means the capability is absent.
    if (!kind.xterm) caps.rep = nullptr;
    if (kind.bce_unknown) caps.bce = false;
    caps.scrolled_rows_blank = kind.multiplexer;
}

}  // namespace term
