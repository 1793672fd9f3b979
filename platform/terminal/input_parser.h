// Terminal input as PC input events: the bytes a terminal sends in, PC key
// codes and mouse-driver events out. Free of any reading: the
// host reads the bytes (input_reader.h) and says when the escape wait has run
// out, so the whole decoding is tested with byte strings.
//
// What it takes:
// - keys as the xterm/VT family sends them, in both cursor-key modes
//   (CSI A and SS3 A alike), with xterm's modifiers (CSI 1;<m>A), rxvt's and
//   the Linux console's function keys, the application keypad; extended by
//   the terminal's own key strings from its terminfo entry;
// - Alt with a key as Escape followed at once by the key;
// - UTF-8, or in another locale its 8-bit characters;
// - SGR and X10 mouse reports, focus reports, bracketed paste;
// - every other escape sequence (a terminal's answers, OSC and DCS strings)
//   consumed whole to its final byte, however long, and dropped.
// No byte leaves it waiting for ever: an incomplete sequence is held only
// until the escape wait runs out, and what it held is then dropped (or is
// Escape, or Alt with '[' or 'O', when that is all there was).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/mouse.h"

namespace term {

// One key string of the terminal (from its terminfo entry).
struct KeyString {
    std::string bytes;
    TermKey key;
};

struct InputSetup {
    // The locale's encoding is UTF-8. Otherwise a byte from 0x80 up is the
    // locale's character for it (upper_half[byte - 0x80]); where the locale
    // has none (the C locale's ASCII), the terminal has sent Meta with a key
    // in the byte's high bit (xterm's Alt-Y is 0xF9 there): Alt with the key.
    bool utf8 = true;
    std::array<char32_t, 128> upper_half{};
    // The terminal's own key strings; they win over the built-in ones.
    std::vector<KeyString> terminal_keys;
    // The terminal reports keys with modifiers in xterm's way (CSI 1;<m>A,
    // CSI 5;<m>~), as its entry shows by keys of that form. Where it does
    // not, such bytes are no key at all.
    bool xterm_modifiers = true;
};

class InputParser {
public:
    explicit InputParser(const InputSetup& setup = {});

    // Takes bytes and appends the events they complete to `out`. An
    // incomplete tail is kept for the next call.
    void feed(std::string_view bytes, std::vector<pc::InputEvent>& out);

    // What the parser waits for: the rest of a sequence (the reader should
    // call escape_wait_ran_out when no byte has come for the escape wait),
    // or the end of a bracketed paste (paste_wait_ran_out after a longer
    // silence, so that a paste whose end was lost does not last for ever).
    enum class Waiting : std::uint8_t { nothing, sequence, paste };
    Waiting waiting() const;

    // No byte has followed for the escape wait: a lone Escape is the Escape
    // key, "ESC [" and "ESC O" are Alt with that key, anything else incomplete
    // is dropped.
    void escape_wait_ran_out(std::vector<pc::InputEvent>& out);
    // No byte has come for the paste wait: the paste has ended.
    void paste_wait_ran_out(std::vector<pc::InputEvent>& out);

    // The window's size or focus changed: no button is held any more.
    void release_buttons(std::vector<pc::InputEvent>& out) { mouse_.release_buttons(out); }

    // The longest sequence kept whole; a longer one is read on to its end
    // and dropped without being kept.
    static constexpr std::size_t kLongestSequence = 48;

    // One decoded piece of input (public for the parser's own helpers).
    struct Token {
        enum class Kind : std::uint8_t { need_more, none, key, mouse, paste_start, paste_end, focus, string };
        Kind kind = Kind::none;
        std::size_t length = 0;
        std::uint16_t key = 0;
        MouseReport mouse{};
    };

private:
    // The state between sequences: reading them, or reading on to the end of
    // one too long to keep, or through a control string.
    enum class Mode : std::uint8_t { ground, long_csi, string, string_escape };

    void take(char byte, std::vector<pc::InputEvent>& out);
    void drain(bool ran_out, std::vector<pc::InputEvent>& out);
    void apply(const Token& token, std::vector<pc::InputEvent>& out);

    Token decode(std::string_view s, bool ran_out) const;
    Token decode_escape(std::string_view s, bool ran_out) const;
    Token decode_csi(std::string_view s, bool ran_out) const;
    Token decode_ss3(std::string_view s, bool ran_out) const;
    Token decode_character(std::string_view s, bool ran_out) const;
    Token decode_utf8(std::string_view s, bool ran_out) const;
    // The key strings: a full match, or whether `s` is the start of one.
    std::optional<Token> match_key_string(std::string_view s, bool ran_out) const;
    std::optional<std::uint16_t> modified_key(std::string_view base, int modifier) const;

    struct Entry {
        std::string bytes;
        std::uint16_t code;           // the key without a modifier
        std::optional<TermKey> key;   // a named key takes modifiers
    };
    std::vector<Entry> entries_;
    bool utf8_;
    bool xterm_modifiers_;
    std::array<char32_t, 128> upper_half_;

    std::string tail_;   // an incomplete sequence, never longer than kLongestSequence
    Mode mode_ = Mode::ground;
    bool in_paste_ = false;
    MouseTracker mouse_;
};

}  // namespace term
