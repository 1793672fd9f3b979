// Which capabilities the renderer may trust, from what the environment says
// about the terminal.
#include "platform/terminal/terminal_kind.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace term {
namespace {

// The variables live in a static because lookup() is handed over as a plain function and has no
// other way to reach the current case's map.
std::map<std::string, std::string>& environment() {
    static std::map<std::string, std::string> variables;
    return variables;
}

// Answers as getenv does: null for a variable that isn't set, but a pointer to an empty string for
// one set to nothing, which the empty TMUX case relies on. The pointer is good only until the map
// changes.
const char* lookup(const char* name) {
    const auto it = environment().find(name);
    return it == environment().end() ? nullptr : it->second.c_str();
}

// XTERM_VERSION alone doesn't keep rep: it is inherited by programs started from xterm, so a sign
// of tmux, VTE or rxvt beside it takes rep away. bce is lost in just one case, where STY is set
// and TERM is xterm's; with screen-bce it stays.
TEST(TerminalKind, RepeatAndBackgroundEraseOnlyWhereTheTerminalDoesThem) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        bool rep, bce;
    };
    const Case cases[] = {
        {"xterm itself", {{"TERM", "xterm-256color"}, {"XTERM_VERSION", "XTerm(379)"}}, true, true},
        {"xterm's TERM in tmux", {{"TERM", "xterm-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"},
                                  {"XTERM_VERSION", "XTerm(379)"}}, false, true},
        {"xterm's TERM in screen", {{"TERM", "xterm-256color"}, {"STY", "12.pts-0.host"}}, false, false},
        {"screen's own entry in screen", {{"TERM", "screen-bce"}, {"STY", "12.pts-0.host"}}, false, true},
        {"a TERM of tmux's, nothing else known", {{"TERM", "tmux-256color"}}, false, true},
        {"xterm's TERM over SSH: unknown", {{"TERM", "xterm-256color"}}, false, true},
        {"a VTE terminal started from xterm", {{"TERM", "xterm-256color"}, {"XTERM_VERSION", "XTerm(379)"},
                                               {"VTE_VERSION", "7006"}}, false, true},
        {"rxvt-unicode started from xterm", {{"TERM", "xterm-256color"}, {"XTERM_VERSION", "XTerm(379)"},
                                             {"COLORTERM", "rxvt-xpm"}}, false, true},
        {"an empty TMUX is no tmux", {{"TERM", "xterm"}, {"TMUX", ""}, {"XTERM_VERSION", "XTerm(379)"}}, true, true},
    };
    for (const Case& c : cases) {
        // Assigning the whole map drops the previous case's variables, so none leak into this one.
        environment() = c.variables;
        Capabilities caps;
        // Both capabilities start out present, so a missing one afterwards was taken away by the
        // call below. The function is never called; only whether rep still holds one is checked.
        caps.rep = [](int n) { return "\033[" + std::to_string(n) + "b"; };
        caps.bce = true;
        keep_what_the_terminal_does(caps, terminal_kind(&lookup));
        EXPECT_EQ(static_cast<bool>(caps.rep), c.rep) << c.what;
        EXPECT_EQ(caps.bce, c.bce) << c.what;
    }
    // The map outlives the test, so it is emptied for whatever runs next in this process.
    environment().clear();
}

// In a multiplexer the rows a region scroll brings in are drawn in full; GNU
// screen's line-drawing arrows give way to plain ones.
TEST(TerminalKind, ScrolledRowsAndArrowsInMultiplexers) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        bool scrolled_rows_blank, arrows;
    };
    // TMUX outweighs TERM: with TERM=screen the arrows stay under tmux, while the same TERM with
    // STY loses them. A screen TERM with neither variable is treated as GNU screen.
    const Case cases[] = {
        {"xterm itself", {{"TERM", "xterm-256color"}, {"XTERM_VERSION", "XTerm(379)"}}, false, true},
        {"tmux", {{"TERM", "xterm-256color"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}, true, true},
        {"tmux with screen's TERM", {{"TERM", "screen"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}, true, true},
        {"GNU screen", {{"TERM", "screen"}, {"STY", "12.pts-0.host"}}, true, false},
        {"screen's TERM over SSH", {{"TERM", "screen-256color"}}, true, false},
    };
    for (const Case& c : cases) {
        environment() = c.variables;
        const TerminalKind kind = terminal_kind(&lookup);
        Capabilities caps;
        caps.bce = true;
        keep_what_the_terminal_does(caps, kind);
        EXPECT_EQ(caps.scrolled_rows_blank, c.scrolled_rows_blank) << c.what;
        std::array<char, 128> acs{};
        // Each letter maps to itself and the other entries stay 0, meaning no mapping. The cast
        // keeps the index from going negative where char is signed.
        for (const char letter : {'+', ',', '-', '.', 'q', 'x'}) acs[static_cast<unsigned char>(letter)] = letter;
        keep_lines_the_terminal_draws(acs, kind);
        // True only if both the '.' and '-' entries survive.
        EXPECT_EQ(acs['.'] != 0 && acs['-'] != 0, c.arrows) << c.what;
        EXPECT_EQ(acs['q'], 'q') << c.what << ": the lines stay";
    }
    environment().clear();
}

}  // namespace
}  // namespace term
