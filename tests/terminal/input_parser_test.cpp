// The terminal's input through the parser: byte strings in, PC keys and mouse
// events out. Every case is also fed split at each byte and byte by byte,
// since a terminal's write can reach the program in any pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/terminal/input_parser.h"

namespace term {
namespace {

using pc::InputEvent;
using pc::MouseButton;

// An event as a short text, so that a failing case shows what came.
std::string show(const InputEvent& e) {
    // Three kinds share the text "move", so that a case states mouse travel in one unit. A pointer
    // step of one column and one row reads "move 9,18", and a wheel notch counts as one row.
    switch (e.kind) {
    case InputEvent::Kind::key: return "key " + std::to_string(e.key);
    case InputEvent::Kind::mouse_motion: return "move " + std::to_string(e.dx) + "," + std::to_string(e.dy);
    // The pointer's cells and the wheel's notches as the PC's driver counts them.
    case InputEvent::Kind::pointer_moved:
        return "move " + std::to_string(e.dx * pc::kMickeysPerColumn) + "," + std::to_string(e.dy * pc::kMickeysPerRow);
    case InputEvent::Kind::wheel: return "move 0," + std::to_string(e.dy * pc::kMickeysPerRow);
    case InputEvent::Kind::mouse_press: return e.button == MouseButton::left ? "press L" : "press R";
    case InputEvent::Kind::mouse_release: return e.button == MouseButton::left ? "release L" : "release R";
    }
    return "?";
}

using Shown = std::vector<std::string>;

std::string K(int code) { return "key " + std::to_string(code); }
// An extended key has its scan code in the high byte and zero in the low one: Alt(31), the S key,
// is 7936.
std::string Alt(int scan) { return K(scan * 256); }
std::string M(int dx, int dy) { return "move " + std::to_string(dx) + "," + std::to_string(dy); }
const std::string kPressL = "press L", kReleaseL = "release L", kPressR = "press R", kReleaseR = "release R";

constexpr int kUp = pc::key::up, kDown = pc::key::down, kLeft = pc::key::left, kRight = pc::key::right;
constexpr int kHome = pc::key::home, kEnd = pc::key::end, kPgUp = pc::key::page_up, kPgDn = pc::key::page_down;
constexpr int kIns = pc::key::insert, kDel = pc::key::del, kEsc = pc::key::escape, kEnter = pc::key::enter;
int F(int n) { return pc::key::function(n); }

// In a case's bytes, "<wait>" is a pause as long as the escape wait and
// "<paste-wait>" one as long as the paste wait; the case ends with one.
constexpr std::string_view kWait = "<wait>";
constexpr std::string_view kPasteWait = "<paste-wait>";

// Plays the passing of time. The escape wait runs out only while the parser says it holds a
// sequence; a paste pause runs out both, the escape wait first.
void end_wait(InputParser& p, std::vector<InputEvent>& out, bool paste) {
    if (p.waiting() == InputParser::Waiting::sequence) p.escape_wait_ran_out(out);
    if (paste) p.paste_wait_ran_out(out);
}

// Feeds the pieces between pauses, each one split where `split` says
// (0: whole, 1: byte by byte, n > 1: in two at byte n - 1).
Shown run(const InputSetup& setup, std::string_view bytes, std::size_t split) {
    // A new parser for each run, so that no held button or pointer position carries over from
    // another split.
    InputParser p(setup);
    std::vector<InputEvent> out;
    for (;;) {
        // "<wait>" does not occur inside "<paste-wait>", so the two searches cannot be confused. A
        // marker that is absent gives npos, the largest size, so the minimum is the nearer pause,
        // or npos when none is left.
        const std::size_t wait = bytes.find(kWait);
        const std::size_t paste_wait = bytes.find(kPasteWait);
        const std::size_t pause = std::min(wait, paste_wait);
        const std::string_view piece = bytes.substr(0, pause);
        if (split == 1) {
            for (const char b : piece) p.feed(std::string_view(&b, 1), out);
        } else if (split > 1 && split - 1 < piece.size()) {
            // With split 3, "\x1b[A" goes in as "\x1b[" and "A" with no wait between, so the
            // parser has to keep the open sequence across calls. A piece too short for the split
            // is fed whole.
            p.feed(piece.substr(0, split - 1), out);
            p.feed(piece.substr(split - 1), out);
        } else {
            p.feed(piece, out);
        }
        if (pause == std::string_view::npos) break;
        end_wait(p, out, pause == paste_wait);
        bytes.remove_prefix(pause + (pause == paste_wait ? kPasteWait.size() : kWait.size()));
    }
    // The case's end counts as an escape wait only: a paste still open is not closed here.
    end_wait(p, out, false);
    Shown shown;
    for (const InputEvent& e : out) shown.push_back(show(e));
    return shown;
}

struct Case {
    const char* what;
    std::string bytes;
    Shown events;
};

void check(const InputSetup& setup, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(run(setup, c.bytes, 0), c.events) << c.what;
        EXPECT_EQ(run(setup, c.bytes, 1), c.events) << c.what << " (byte by byte)";
        // Values 0 and 1 have their own meaning, so splits start at 2, before byte 1. A case of n
        // bytes is run n + 1 times, so its cost grows with the square of its length.
        for (std::size_t at = 2; at <= c.bytes.size(); ++at)
            EXPECT_EQ(run(setup, c.bytes, at), c.events) << c.what << " (split before byte " << at - 1 << ")";
    }
}

const InputSetup kUtf8{};

// In the Linux console's F1, "\x1b[[A", the second bracket must not end the sequence; the A after
// it does. In the row of control keys ten bytes give nine events: the zero byte types nothing,
// while 0x7F and 0x08 both give 8.
TEST(InputParser, NamedKeysInEveryForm) {
    check(kUtf8, {
        {"Up, normal and application cursor keys", "\x1b[A\x1bOA", {K(kUp), K(kUp)}},
        {"Down", "\x1b[B\x1bOB", {K(kDown), K(kDown)}},
        {"Right", "\x1b[C\x1bOC", {K(kRight), K(kRight)}},
        {"Left", "\x1b[D\x1bOD", {K(kLeft), K(kLeft)}},
        {"Home: xterm, VT, rxvt", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {K(kHome), K(kHome), K(kHome), K(kHome)}},
        {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {K(kEnd), K(kEnd), K(kEnd), K(kEnd)}},
        {"Insert, Delete, Page Up, Page Down", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {K(kIns), K(kDel), K(kPgUp), K(kPgDn)}},
        {"Shift-Tab", "\x1b[Z", {K(15 * 256)}},
        {"F1-F4: xterm, rxvt, Linux", "\x1bOP\x1b[11~\x1b[[A\x1bOQ\x1b[12~\x1b[[B\x1bOR\x1b[13~\x1b[[C\x1bOS\x1b[14~\x1b[[D",
         {K(F(1)), K(F(1)), K(F(1)), K(F(2)), K(F(2)), K(F(2)), K(F(3)), K(F(3)), K(F(3)), K(F(4)), K(F(4)), K(F(4))}},
        {"F5-F12", "\x1b[15~\x1b[[E\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
         {K(F(5)), K(F(5)), K(F(6)), K(F(7)), K(F(8)), K(F(9)), K(F(10)), K(F(11)), K(F(12))}},
        {"application keypad", "\x1bOp\x1bOy\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn\x1bOX\x1bOM",
         {K('0'), K('9'), K('+'), K('-'), K('*'), K('/'), K('.'), K('='), K(kEnter)}},
        {"characters and control keys", std::string("aZ \r\n\x7f\x08\t\x01", 9) + std::string(1, '\0'),
         {K('a'), K('Z'), K(' '), K(kEnter), K(kEnter), K(8), K(8), K(9), K(1)}},
        {"a lone Escape once the wait runs out", "\x1b<wait>", {K(kEsc)}},
        {"Escape, then a key after the wait", "\x1b<wait>y", {K(kEsc), K('y')}},
        {"two Escapes with a wait between", "\x1b<wait>\x1b<wait>", {K(kEsc), K(kEsc)}},
    });
}

// The modifier number is 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8, so 4 (Shift and Alt), 7 (Alt
// and Ctrl) and 9 (Meta) all give the Alt code. Shift or Ctrl leaves a cursor key as it is, but
// moves F1 to F10 to other runs of codes: from 84 with Shift, 94 with Ctrl and 104 with Alt, so
// Alt-F3 is 106.
TEST(InputParser, ModifiersWithNamedKeys) {
    check(kUtf8, {
        {"Shift and Ctrl with cursor keys are the keys", "\x1b[1;2A\x1b[1;5B\x1b[1;6C\x1b[1;2D\x1b[1;5H\x1b[1;2F",
         {K(kUp), K(kDown), K(kRight), K(kLeft), K(kHome), K(kEnd)}},
        {"... and with the editing keys", "\x1b[5;5~\x1b[6;2~\x1b[3;2~\x1b[2;5~", {K(kPgUp), K(kPgDn), K(kDel), K(kIns)}},
        {"rxvt's Shift and Ctrl cursor keys", "\x1b[a\x1bOb\x1b[c\x1bOd", {K(kUp), K(kDown), K(kRight), K(kLeft)}},
        {"Alt with cursor keys: their PC Alt codes", "\x1b[1;3A\x1b[1;3B\x1b[1;3D\x1b[1;3C",
         {Alt(152), Alt(160), Alt(155), Alt(157)}},
        {"Alt with Home, End, Page Up, Page Down, Insert, Delete",
         "\x1b[1;3H\x1b[1;3F\x1b[5;3~\x1b[6;3~\x1b[2;3~\x1b[3;3~",
         {Alt(151), Alt(159), Alt(153), Alt(161), Alt(162), Alt(163)}},
        {"Alt with Shift, Ctrl or Meta is Alt", "\x1b[1;4A\x1b[1;7A\x1b[1;9A", {Alt(152), Alt(152), Alt(152)}},
        {"Escape before a key sequence is Alt (rxvt)", "\x1b\x1b[A\x1b\x1bOB\x1b\x1b[5~", {Alt(152), Alt(160), Alt(153)}},
        {"function keys with Shift, Ctrl, Alt", "\x1b[1;2P\x1b[1;5Q\x1b[1;3R\x1b[15;2~\x1b[21;5~\x1b[24;3~",
         {K(84 * 256), K(95 * 256), K(106 * 256), K(88 * 256), K(103 * 256), K(140 * 256)}},
        {"F11 and F12 with Shift and Ctrl", "\x1b[23;2~\x1b[24;5~", {K(135 * 256), K(138 * 256)}},
        {"rxvt's Ctrl function keys", "\x1b[11^\x1b[24^", {K(94 * 256), K(138 * 256)}},
        {"an old xterm's modifier in SS3", "\x1bO2P\x1bO5A", {K(84 * 256), K(kUp)}},
        {"a modifier on an unknown key", "\x1b[1;5Jx", {K('x')}},
    });
}

// Alt arrives as an Escape with the key right behind it, so only a pause tells it from a typed
// Escape. The characters [ O ] P X also open sequences, and count as Alt keys only once the wait
// runs out or, as shown for [ and O, a line end follows. A key without an Alt code is dropped
// whole, both bytes of the e with acute included.
TEST(InputParser, AltWithAKey) {
    check(kUtf8, {
        {"letters, either case", "\x1bs\x1bY\x1bn", {Alt(31), Alt(21), Alt(49)}},
        {"digits and punctuation", "\x1b" "1\x1b-\x1b/", {Alt(120), Alt(130), Alt(53)}},
        {"Enter, Backspace, Tab", "\x1b\r\x1b\x7f\x1b\t", {Alt(28), Alt(14), Alt(165)}},
        {"Alt-Space types a blank", "\x1b ", {K(' ')}},
        {"Alt-Escape", "\x1b\x1b<wait>", {Alt(1)}},
        {"Alt-Escape, then a letter", "\x1b\x1bq", {Alt(1), K('q')}},
        {"Alt with the introducers, alone", "\x1b[<wait>\x1bO<wait>\x1b]<wait>\x1bP<wait>\x1bX<wait>",
         {Alt(26), Alt(24), Alt(27), Alt(25), Alt(45)}},
        {"Alt-[ before a line end", "\x1b[\r", {Alt(26), K(kEnter)}},
        {"Alt-O before a line end", "\x1bO\r", {Alt(24), K(kEnter)}},
        {"Alt with a character the PC has no Alt code for", "\x1b!\x1b\xc3\xa9y", {K('y')}},
    });
}

// The first report only sets the position, so no motion comes before it; later ones give the
// motion before the button. X10 adds 32 to each value: in " *%" the button is 0, the column 10 and
// the row 5. Its release, "#" (3), names no button, so the parser must remember which one was
// pressed.
TEST(InputParser, MouseReports) {
    check(kUtf8, {
        {"SGR press and release", "\x1b[<0;10;5M\x1b[<0;10;5m", {kPressL, kReleaseL}},
        {"SGR right button", "\x1b[<2;10;5M\x1b[<2;11;5m", {kPressR, M(9, 0), kReleaseR}},
        {"SGR motion: 9 a column, 18 a row", "\x1b[<35;10;5M\x1b[<35;11;6M\x1b[<35;10;5M", {M(9, 18), M(-9, -18)}},
        {"wheel up and down", "\x1b[<35;5;5M\x1b[<64;5;5M\x1b[<65;5;5M", {M(0, -18), M(0, 18)}},
        {"SGR with Ctrl held", "\x1b[<16;3;4M\x1b[<16;3;4m", {kPressL, kReleaseL}},
        {"X10 press and release", "\x1b[M *%\x1b[M#*%", {kPressL, kReleaseL}},
        {"X10 right button, wheel", "\x1b[M\"*%\x1b[M#*%\x1b[M`*%\x1b[Ma*%", {kPressR, kReleaseR, M(0, -18), M(0, 18)}},
        {"X10 motion", "\x1b[MC*%\x1b[MC+%", {M(9, 0)}},
        {"X10 beyond column 95: raw bytes, not UTF-8", "\x1b[MC\xc8!\x1b[MC\xc9!", {M(9, 0)}},
        {"a key beside a report", "a\x1b[<0;1;1Mb", {K('a'), kPressL, kReleaseL, K('b')}},
    });
}

// Row 119304649 lies 119304648 rows below row 1; at 18 a row that is 2147483664, 17 more than a
// 32-bit int holds, hence the limit on report numbers. The malformed reports give no event and
// must still be consumed, or their digits would be typed before the y.
TEST(InputParser, MouseReportEdges) {
    check(kUtf8, {
        {"a huge row is held to the largest number", "\x1b[<35;10;119304649M\x1b[<35;10;1M",
         {M(0, -(kLargestReportNumber - 1) * 18)}},
        {"a row past any int", "\x1b[<35;1;1M\x1b[<35;99999999999999999999;1M", {M((kLargestReportNumber - 1) * 9, 0)}},
        {"cell 0 is no cell", "\x1b[<0;0;5M\x1b[<0;10;0My", {K('y')}},
        {"four numbers", "\x1b[<0;10;5;7My", {K('y')}},
        {"a final byte other than M or m", "\x1b[<0;10;5Xy", {K('y')}},
        {"a report cut short", "\x1b[<0;10<wait>y", {K('y')}},
        {"an X10 report cut short", "\x1b[M <wait>y", {K('y')}},
        {"an X10 report with a control byte", "\x1b[M\x1f!!y", {K('y')}},
        {"the middle button and extra buttons do nothing", "\x1b[<1;1;1M\x1b[<1;1;1m\x1b[<128;1;1M", {}},
    });
}

// In the motion reports 32 is the motion bit: 35 is motion with no button (3), which proves that a
// release was lost, while 32 is motion with the left one held. The made-up release comes after the
// motion but before a key, and the parser then forgets the button, so the real release adds
// nothing.
TEST(InputParser, ALostReleaseIsMadeUp) {
    check(kUtf8, {
        {"motion without a button is a release", "\x1b[<0;10;5M\x1b[<35;11;5M", {kPressL, M(9, 0), kReleaseL}},
        {"a drag keeps the button", "\x1b[<0;10;5M\x1b[<32;11;5M", {kPressL, M(9, 0)}},
        {"X10 motion without a button too", "\x1b[M\"*%\x1b[MC+%", {kPressR, M(9, 0), kReleaseR}},
        {"leaving the window (focus out)", "\x1b[<0;10;5M\x1b[O", {kPressL, kReleaseL}},
        {"coming back (focus in)", "\x1b[<2;10;5M\x1b[I", {kPressR, kReleaseR}},
        {"a key while a button is held", "\x1b[<0;10;5Mq", {kPressL, kReleaseL, K('q')}},
        {"the release that comes late changes nothing", "\x1b[<0;10;5Mq\x1b[<0;10;5m", {kPressL, kReleaseL, K('q')}},
    });
    InputParser p;
    std::vector<InputEvent> out;
    // Both presses are in the same cell, so no motion is mixed in and both buttons are held.
    p.feed("\x1b[<0;10;5M\x1b[<2;10;5M", out);
    out.clear();
    p.release_buttons(out);   // the window's size changed
    EXPECT_EQ(out.size(), 2u);
    out.clear();
    // The first call forgot the buttons, so a second one has nothing to release.
    p.release_buttons(out);
    EXPECT_TRUE(out.empty());
}

// A line end inside a paste is dropped, so pasted text cannot press Enter at a prompt; the Enter
// after the end bracket counts. The escape wait does not close a paste, the paste wait does. An
// Escape before the start bracket stays an Escape, unlike the one before a cursor key, which makes
// it Alt.
TEST(InputParser, BracketedPaste) {
    check(kUtf8, {
        {"pasted text is typed", "\x1b[200~Bob Ash\x1b[201~", {K('B'), K('o'), K('b'), K(' '), K('A'), K('s'), K('h')}},
        {"its control characters are not", "\x1b[200~a\r\n\tb\x7f\x1b[201~\r", {K('a'), K('b'), K(kEnter)}},
        {"nor its escape sequences and reports", "\x1b[200~a\x1b[A\x1bq\x1b[<0;1;1Mb\x1b[201~", {K('a'), K('b')}},
        {"UTF-8 in a paste", "\x1b[200~\xc3\xa9\xe2\x82\xac\x1b[201~", {K(0x82)}},
        {"an end bracket alone is nothing", "\x1b[201~x", {K('x')}},
        {"a paste whose end was lost ends after the paste wait", "\x1b[200~ab<paste-wait>\r", {K('a'), K('b'), K(kEnter)}},
        {"a pause shorter than that does not end it", "\x1b[200~a<wait>\rb\x1b[201~\r", {K('a'), K('b'), K(kEnter)}},
        {"Escape typed just before a paste", "\x1b\x1b[200~a\x1b[201~", {K(kEsc), K('a')}},
    });
}

TEST(InputParser, SequencesAreConsumedWhole) {
    const std::string long_answer = "\x1b[?" + std::string(3000, '1') + "c";
    // With the y added this is 5007 bytes, run 5008 times by check(), about 25 million bytes in
    // all; longer strings soon make the test slow.
    const std::string long_osc = "\x1b]11;" + std::string(5000, 'x') + "\x07";
    // Whatever is left over from an unknown sequence would be typed into a name or answer a
    // question, so the parser must go on consuming even past the length it keeps. What breaks a
    // sequence off still counts itself: a line end inside a CSI is Enter, and an Escape inside a
    // string opens the next sequence. The cancel byte 0x18 ends a string and types nothing.
    check(kUtf8, {
        {"a terminal's answer typed into a name", "Bob\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", {K('B'), K('o'), K('b')}},
        {"a long CSI with digits", "\x1b[1;1;1;1;1;1;1;1;444~4", {K('4')}},
        {"a long CSI cut short", "\x1b[1;1;1;1;1;1;1;1;444<wait>4", {K('4')}},
        {"a long report at the keep question", "\x1b[" + std::string(60, '9') + "ny", {K('y')}},
        {"far longer than kept", long_answer + "y", {K('y')}},
        {"an overlong one cut short", "\x1b[" + std::string(100, '1') + "<wait>y", {K('y')}},
        {"a long SS3", "\x1bO" + std::string(100, '1') + "Ay", {K('y')}},
        {"OSC to BEL", "\x1b]11;rgb:0000/0000/0000\x07y", {K('y')}},
        {"OSC to ST", "\x1b]0;title\x1b\\y", {K('y')}},
        {"a long OSC", long_osc + "y", {K('y')}},
        {"DCS to ST", "\x1bP1$r0;1m\x1b\\y", {K('y')}},
        {"APC, PM, SOS", "\x1b_x\x1b\\\x1b^x\x1b\\\x1bXx\x1b\\y", {K('y')}},
        {"a string cut short", "\x1b]11;rgb<wait>y", {K('y')}},
        {"a string ended by another sequence", "\x1b]11;x\x1b[A", {K(kUp)}},
        {"a string cancelled", "\x1b]11;x\x18y", {K('y')}},
        {"unknown CSI and SS3", "\x1b[99z\x1bOE\x1b[[Z\x1b[2$<wait>y", {K('y')}},
        {"a CSI broken by a line end", "\x1b[12\ry", {K(kEnter), K('y')}},
        {"a CSI cut short", "\x1b[12<wait>y", {K('y')}},
        {"Escape and the start of a key sequence", "\x1b\x1b[1<wait>y", {K('y')}},
        {"unknown Alt with a sequence", "\x1b\x1b[99zy", {K('y')}},
    });
}

// The expected codes are those of code page 437. A character it lacks is dropped whole, and so is
// the eighth note, the picture of code 13, which as a key would be Enter. E9 opens a three-byte
// character; when the next byte does not continue it, E9 alone is lost and that byte is read
// afresh. The overlong forms must not come out as the "/" they spell.
TEST(InputParser, Utf8) {
    check(kUtf8, {
        {"a letter with its code page code", "\xc3\xa9\xc3\x87", {K(0x82), K(0x80)}},
        {"a box character", "\xe2\x95\x94", {K(0xC9)}},
        {"characters the PC has not", "\xe2\x82\xac\xf0\x9f\x98\x80\xe2\x99\xaay", {K('y')}},
        {"E9 alone", "\xe9<wait>", {}},
        {"E9 before a letter", "\xe9y", {K('y')}},
        {"E9 before Enter", "\xe9\r", {K(kEnter)}},
        {"E9 before Escape", "\xe9\x1b<wait>", {K(kEsc)}},
        {"E9 before a cursor key", "\xe9\x1b[A", {K(kUp)}},
        {"a lead byte cut short", "\xc3<wait>\r", {K(kEnter)}},
        {"three bytes cut after two", "\xe2\x95<wait>y", {K('y')}},
        {"stray continuation bytes", "\x80\xbfy", {K('y')}},
        {"overlong forms", "\xc0\xaf\xe0\x80\xaf\xc1\xbfy", {K('y')}},
        {"a surrogate", "\xed\xa0\x80y", {K('y')}},
        {"past U+10FFFF", "\xf4\x90\x80\x80\xf5\x80y", {K('y')}},
        {"bytes that never start a character", "\xfe\xffy", {K('y')}},
    });
}

TEST(InputParser, EightBitLocales) {
    InputSetup latin1;
    latin1.utf8 = false;
    // The table starts at byte 0x80, so 0xE9 is entry 105; in Latin-1 the byte is also the code
    // point. The counter is an int because an 8-bit one could never pass 0xFF.
    for (int b = 0xA0; b <= 0xFF; ++b) latin1.upper_half[static_cast<std::size_t>(b - 0x80)] = static_cast<char32_t>(b);
    // C3 and C4 would open a two-byte character in UTF-8; here each byte stands alone, and nothing
    // is held back.
    check(latin1, {
        {"the locale's character", "\xe9\xc7", {K(0x82), K(0x80)}},
        {"one the PC has not", "\xa4y", {K('y')}},
        {"UTF-8 is two characters here, neither a PC one", "\xc3\xa9y", {K('y')}},
        {"A with diaeresis, then e with acute", "\xc4\xe9", {K(0x8E), K(0x82)}},
    });
    InputSetup ascii;   // the C locale: xterm sends Meta as the high bit
    ascii.utf8 = false;
    // With no characters in the upper half, the high bit is taken off: F9 becomes 79, "y", whose
    // scan code is 21, and 8D becomes 0D, Enter.
    check(ascii, {
        {"Meta with a letter is Alt", "\xf9\xe9", {Alt(21), Alt(23)}},
        {"Meta with Enter", "\x8d", {Alt(28)}},
        {"E9, then Enter", "\xe9\r", {Alt(23), K(kEnter)}},
    });
}

TEST(InputParser, TheTerminalsOwnKeyStrings) {
    InputSetup setup;
    // Only the first two are usable. The others clash with built-in sequences or are no escape
    // sequence, and the parser has to pass over them without losing the keys they touch.
    setup.terminal_keys = {
        {"\x1b" "A", TermKey::up},          // a VT52's cursor key, not Alt-A
        {"\x1b[25~", TermKey::f12},
        {"\x1b[", TermKey::f1},             // too short: would hide everything
        {"\x1b[1", TermKey::f2},            // begins Home's string
        {"\x1b[1~x", TermKey::f3},          // begun by Home's string
        {"\x1b[M", TermKey::f4},            // the mouse's prefix
        {"\x7f", TermKey::backspace},       // not an escape sequence
    };
    // Had "\x1b[1" been accepted, "\x1b[11~" would end early as F2 and leave "1~" to be typed. The
    // modified form of the listed F12 string is derived from it: 5 is Ctrl, so it gives 138.
    check(setup, {
        {"the terminal's strings", "\x1b" "A\x1b[25~", {K(kUp), K(F(12))}},
        {"the built-in ones still", "\x1b[A\x1b[1~\x1b[M *%\x1b[11~", {K(kUp), K(kHome), kPressL, kReleaseL, K(F(1))}},
        {"a terminal string with a modifier", "\x1b[25;5~", {K(138 * 256)}},
    });
}

TEST(InputParser, ModifiersOnlyWhereTheTerminalSendsThem) {
    InputSetup screen;   // an entry without keys of xterm's modified form
    screen.xterm_modifiers = false;
    // The modified forms give no key but are still read to their final byte, so only the 4 is
    // typed.
    check(screen, {
        {"Shift-Up is no key, nor Escape and digits", "\x1b[1;2A4", {K('4')}},
        {"nor Alt-Up", "\x1b[1;3A\x1bO5A\x1b[5;3~4", {K('4')}},
        {"the plain keys in both forms still", "\x1b[A\x1bOA", {K(kUp), K(kUp)}},
    });
}

// No byte, nor two, nor Escape and two, leaves the parser swallowing keys:
// once the escape wait has run out, Enter is Enter.
TEST(InputParser, NoByteWedgesTheKeyboard) {
    for (const bool utf8 : {true, false}) {
        InputSetup setup;
        setup.utf8 = utf8;
        // Two settings, three prefixes and 65536 pairs make 393216 rounds. Two bytes after "\x1b["
        // cannot complete the paste bracket "200~", so running out the escape wait is enough.
        for (const std::string_view prefix : {"", "\x1b", "\x1b["}) {
            InputParser p(setup);   // one parser: each round must leave it as it found it
            std::vector<InputEvent> out;
            for (int a = 0; a < 256; ++a) {
                for (int b = 0; b < 256; ++b) {
                    const char bytes[] = {static_cast<char>(a), static_cast<char>(b)};
                    p.feed(prefix, out);
                    p.feed(std::string_view(bytes, 2), out);
                    if (p.waiting() == InputParser::Waiting::sequence) p.escape_wait_ran_out(out);
                    out.clear();
                    // What the pair itself gave was cleared just before, so the events looked at
                    // come from this Enter alone.
                    p.feed("\r", out);
                    const std::string what = std::to_string(prefix.size()) + " " + std::to_string(a) + " " +
                                             std::to_string(b) + (utf8 ? " UTF-8" : " 8-bit");
                    ASSERT_FALSE(out.empty()) << what;
                    ASSERT_EQ(show(out.back()), K(kEnter)) << what;
                    // A parser still holding something would spoil the next round, so the test
                    // stops at the first failure.
                    ASSERT_EQ(p.waiting(), InputParser::Waiting::nothing) << what;
                    out.clear();
                }
            }
        }
    }
}

TEST(InputParser, WaitsOnlyForWhatIsIncomplete) {
    using W = InputParser::Waiting;
    const std::pair<std::string, W> cases[] = {
        {"a", W::nothing},          {"\x1b", W::sequence},          {"\x1b[", W::sequence},
        {"\x1b[1;5", W::sequence},  {"\x1b[A", W::nothing},         {"\xc3", W::sequence},
        {"\x1b]0;t", W::sequence},  {"\x1b]0;t\x07", W::nothing},   {"\x1b[200~", W::paste},
        {"\x1b[200~ab", W::paste},  {"\x1b[200~a\x1b[201~", W::nothing},
        {"\x1b[" + std::string(100, '1'), W::sequence},
    };
    // No wait is run out here: the state is read straight after the bytes. Reporting nothing for a
    // lone Escape would let the reader block with the key held; reporting a sequence after "a"
    // would give it a time limit for no reason.
    for (const auto& [bytes, waiting] : cases) {
        InputParser p;
        std::vector<InputEvent> out;
        p.feed(bytes, out);
        EXPECT_EQ(p.waiting(), waiting) << bytes;
    }
}

}  // namespace
}  // namespace term
