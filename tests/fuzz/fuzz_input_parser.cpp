// libFuzzer target: the terminal's input parser. The input is a byte stream
// as a terminal could send it, with the host's own calls in between. Its
// first byte sets the parser up (bit 0: a UTF-8 locale, bit 1: xterm's
// modifiers, bit 2: a terminal entry with key strings of its own); after it,
// NUL and a second byte is a call (1: the escape wait ran out, 2: the paste
// wait ran out, 3: the window's size changed; 0: a NUL byte itself), any
// other byte is input.
//
// The same stream goes to two parsers, one fed a piece at a time and one
// byte by byte: their events must be the same. Every event must be a real
// key or a bounded movement, a button must go down before it comes up, and
// once both waits have run out nothing may be pending and Enter must be Enter.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/terminal/input_parser.h"

namespace {

using pc::InputEvent;
using term::InputParser;

[[noreturn]] void failed(const char* what) {
    std::fprintf(stderr, "input parser: %s\n", what);
    std::abort();
}

struct Checked {
    InputParser parser;
    std::vector<InputEvent> events;
    explicit Checked(const term::InputSetup& setup) : parser(setup) {}
};

void call(Checked& c, std::uint8_t which) {
    if (which == 1) c.parser.escape_wait_ran_out(c.events);
    if (which == 2) c.parser.paste_wait_ran_out(c.events);
    if (which == 3) c.parser.release_buttons(c.events);
}

bool same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.key == b.key && a.dx == b.dx && a.dy == b.dy && a.button == b.button;
}

void check_events(const std::vector<InputEvent>& events) {
    constexpr int kFarthest = term::kLargestReportNumber * pc::kMickeysPerRow;
    bool down[3] = {false, false, false};
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::key:
            if (e.key == 0) failed("a key without a code");
            break;
        case InputEvent::Kind::mouse_motion:
        case InputEvent::Kind::pointer_moved:
            if (e.dx < -kFarthest || e.dx > kFarthest || e.dy < -kFarthest || e.dy > kFarthest)
                failed("a movement beyond the largest report");
            break;
        case InputEvent::Kind::wheel:
            if (e.dy != 1 && e.dy != -1) failed("a wheel report of more than one notch");
            break;
        case InputEvent::Kind::mouse_press:
            if (down[static_cast<int>(e.button)]) failed("a press of a button already down");
            down[static_cast<int>(e.button)] = true;
            break;
        case InputEvent::Kind::mouse_release:
            if (!down[static_cast<int>(e.button)]) failed("a release of a button that was up");
            down[static_cast<int>(e.button)] = false;
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    term::InputSetup setup;
    setup.utf8 = (data[0] & 1) != 0;
    setup.xterm_modifiers = (data[0] & 2) != 0;
    if (data[0] & 4)
        setup.terminal_keys = {{"\x1b" "A", term::TermKey::up}, {"\x1b[25~", term::TermKey::f12},
                               {"\x1bOw", term::TermKey::f1}};
    for (int b = 0xA0; b <= 0xFF; ++b) setup.upper_half[static_cast<std::size_t>(b - 0x80)] = static_cast<char32_t>(b);

    Checked pieces(setup);
    Checked bytes(setup);
    std::string piece;
    const auto feed_piece = [&] {
        pieces.parser.feed(piece, pieces.events);
        for (const char b : piece) bytes.parser.feed(std::string_view(&b, 1), bytes.events);
        piece.clear();
    };
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] != 0 || i + 1 == size) {
            piece.push_back(static_cast<char>(data[i]));
            continue;
        }
        const std::uint8_t which = data[++i];
        if (which == 0) {
            piece.push_back('\0');
            continue;
        }
        feed_piece();
        call(pieces, which);
        call(bytes, which);
    }
    feed_piece();

    if (pieces.events.size() != bytes.events.size()) failed("fed in pieces and byte by byte, the events differ in number");
    for (std::size_t k = 0; k < pieces.events.size(); ++k)
        if (!same(pieces.events[k], bytes.events[k])) failed("fed in pieces and byte by byte, the events differ");
    check_events(pieces.events);

    pieces.parser.escape_wait_ran_out(pieces.events);
    pieces.parser.paste_wait_ran_out(pieces.events);
    if (pieces.parser.waiting() != InputParser::Waiting::nothing) failed("still waiting once both waits ran out");
    pieces.events.clear();
    pieces.parser.feed("\r", pieces.events);
    if (pieces.events.empty() || pieces.events.back().kind != InputEvent::Kind::key ||
        pieces.events.back().key != pc::key::enter)
        failed("Enter is not Enter");
    return 0;
}
