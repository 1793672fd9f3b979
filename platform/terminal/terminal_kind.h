// What the terminal really is, where its TERM may claim more than it does.
//
// Users set TERM=xterm-256color inside tmux and GNU screen (a multiplexer's
// guide, a shell profile, or a login over SSH to a host without their own
// terminal's entry), and terminfo then offers what the multiplexer does not
// do. A capability that a terminal ignores or does differently costs more
// than bytes: the cursor lands in another column and every relative move
// after it goes wrong, so the whole screen is drawn wrong until it is cleared.
// So the renderer only gets what the terminal is known to do:
//
// - Repeating the character before (`rep`, ECMA-48 REP): tmux repeats only a
//   single-byte character (a frame's `═` is three bytes in UTF-8, and
//   "╔═ ESC [ 10 b ╗" shows as "╔═╗"), GNU screen has no REP at all, and
//   rxvt-unicode, which xterm's entry is often used for, has none either.
//   Only xterm itself, outside any multiplexer, is known to repeat any
//   character, so only there is `rep` used.
// - Erasing in the current background (`bce`): GNU screen erases in the
//   terminal's own colours unless its user turned `defbce` on, which its own
//   entries then say (screen-bce); under screen another TERM's `bce` is not
//   taken. Rows that a region scroll brings in are taken as erased in the
//   terminal's own colours in both multiplexers: tmux 3.3a shows them so on
//   a terminal of its own without `bce`, whatever TERM its pane claims, so
//   the renderer draws them in full.
//
// Decided from the environment alone: the multiplexers and terminals set
// their own variables for their children (TMUX, STY, XTERM_VERSION,
// VTE_VERSION, ...). Asking the terminal (XTVERSION, DA2) would know more,
// but its answer would have to be waited for before the first frame and kept
// out of the keys, and where the environment is silent (a login over SSH)
// the safe choice costs only some bytes.
#pragma once

#include <array>

#include "platform/terminal/renderer.h"

namespace term {

struct TerminalKind {
    bool multiplexer = false;   // tmux or GNU screen between the program and the terminal
    // GNU screen under another terminal's TERM: whether it erases in the
    // current background depends on its user's settings.
    bool bce_unknown = false;
    bool xterm = false;         // xterm itself, nothing in between
    bool gnu_screen = false;    // GNU screen (or a TERM of its own with no tmux set)
};

// The environment's variable `name`, or null: std::getenv's shape.
using EnvironmentLookup = const char* (*)(const char* name);

TerminalKind terminal_kind(EnvironmentLookup environment);

// The capabilities with what the terminal is not known to do taken out.
void keep_what_the_terminal_does(Capabilities& caps, const TerminalKind& kind);

// The terminal's characters for the letters of the line-drawing set
// (terminfo's acsc; 0 where it has none), with those it does not draw taken
// out: GNU screen's entries offer the arrows (+ , - .) but screen shows them
// as those letters, so there the plain substitutes (> < ^ v) are drawn.
void keep_lines_the_terminal_draws(std::array<char, 128>& acs, const TerminalKind& kind);

}  // namespace term
