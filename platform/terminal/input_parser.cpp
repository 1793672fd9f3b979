#include "platform/terminal/input_parser.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/pc.h"

namespace term {
namespace {

using Token = InputParser::Token;
using Kind = Token::Kind;

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';
constexpr char kCan = '\x18';
constexpr char kSub = '\x1a';

constexpr unsigned byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
constexpr bool parameter_byte(unsigned b) { return b >= 0x30 && b <= 0x3F; }
constexpr bool intermediate_byte(unsigned b) { return b >= 0x20 && b <= 0x2F; }
constexpr bool final_byte(unsigned b) { return b >= 0x40 && b <= 0x7E; }

Token need_more() { return {Kind::need_more, 0, 0, {}}; }
Token nothing(std::size_t length) { return {Kind::none, length, 0, {}}; }
Token key(std::uint16_t code, std::size_t length) { return {Kind::key, length, code, {}}; }
Token maybe_key(std::optional<std::uint16_t> code, std::size_t length) {
    return code ? key(*code, length) : nothing(length);
}
Token alt_with(char32_t ch, std::size_t length) { return maybe_key(pc_alt_key(ch), length); }

// The key strings every terminal of the xterm and VT families sends,
// whatever its terminfo entry says: the cursor keys in both cursor-key
// modes, Home and End as xterm, rxvt and the Linux console send them, and
// the function keys in the same three forms.
struct BuiltIn {
    std::string_view bytes;
    TermKey key;
};
constexpr BuiltIn kNamedKeys[] = {
    {"\x1b[A", TermKey::up},        {"\x1bOA", TermKey::up},        {"\x1b[B", TermKey::down},
    {"\x1bOB", TermKey::down},      {"\x1b[C", TermKey::right},     {"\x1bOC", TermKey::right},
    {"\x1b[D", TermKey::left},      {"\x1bOD", TermKey::left},
    // rxvt's cursor keys with Shift (CSI) and with Ctrl (SS3), lower case.
    {"\x1b[a", TermKey::up},        {"\x1bOa", TermKey::up},        {"\x1b[b", TermKey::down},
    {"\x1bOb", TermKey::down},      {"\x1b[c", TermKey::right},     {"\x1bOc", TermKey::right},
    {"\x1b[d", TermKey::left},      {"\x1bOd", TermKey::left},
    {"\x1b[H", TermKey::home},      {"\x1bOH", TermKey::home},      {"\x1b[1~", TermKey::home},
    {"\x1b[7~", TermKey::home},     {"\x1b[F", TermKey::end},       {"\x1bOF", TermKey::end},
    {"\x1b[4~", TermKey::end},      {"\x1b[8~", TermKey::end},      {"\x1b[2~", TermKey::insert},
    {"\x1b[3~", TermKey::del},      {"\x1b[5~", TermKey::page_up},  {"\x1b[6~", TermKey::page_down},
    {"\x1b[Z", TermKey::back_tab},  {"\x1bOM", TermKey::enter},
    {"\x1bOP", TermKey::f1},        {"\x1b[11~", TermKey::f1},      {"\x1b[[A", TermKey::f1},
    {"\x1bOQ", TermKey::f2},        {"\x1b[12~", TermKey::f2},      {"\x1b[[B", TermKey::f2},
    {"\x1bOR", TermKey::f3},        {"\x1b[13~", TermKey::f3},      {"\x1b[[C", TermKey::f3},
    {"\x1bOS", TermKey::f4},        {"\x1b[14~", TermKey::f4},      {"\x1b[[D", TermKey::f4},
    {"\x1b[15~", TermKey::f5},      {"\x1b[[E", TermKey::f5},       {"\x1b[17~", TermKey::f6},
    {"\x1b[18~", TermKey::f7},      {"\x1b[19~", TermKey::f8},      {"\x1b[20~", TermKey::f9},
    {"\x1b[21~", TermKey::f10},     {"\x1b[23~", TermKey::f11},     {"\x1b[24~", TermKey::f12},
};

// The application keypad (SS3 and a letter) as the characters of its keys.
constexpr std::string_view kKeypadFinals = "jklmnopqrstuvwxyX";
constexpr std::string_view kKeypadCharacters = "*+,-./0123456789=";

// A terminfo string that could stand for a whole class of sequences (the
// bare introducers) or that is our mouse report's prefix is not a key.
bool usable_terminal_string(std::string_view s) {
    if (s.size() < 2 || s[0] != kEsc || s == "\x1b[M" || s == "\x1b[<") return false;
    return s.size() > 2 || std::string_view("[O]PX^_\x1b").find(s[1]) == std::string_view::npos;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
Modifier modifier_of(int parameter) {
    const int bits = std::max(parameter - 1, 0);
    if (bits & (2 | 8)) return Modifier::alt;
    if (bits & 4) return Modifier::ctrl;
    if (bits & 1) return Modifier::shift;
    return Modifier::none;
}

// The PC code of Alt with a key that already has a code: letters and the
// like by their character, named keys through the modifier table.
std::uint16_t alt_of(std::uint16_t code, std::optional<TermKey> named) {
    if (named) return pc_key(*named, Modifier::alt);
    if (code >= 1 && code < 0x80) {
        if (const auto alt = pc_alt_key(code)) return *alt;
    }
    return code;
}

// A number of parameter digits, held to a bound while it is read.
std::optional<int> small_number(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

InputParser::InputParser(const InputSetup& setup) : utf8_(setup.utf8), xterm_modifiers_(setup.xterm_modifiers), upper_half_(setup.upper_half) {
    std::vector<Entry> built_in;
    built_in.reserve(std::size(kNamedKeys) + kKeypadFinals.size());
    for (const BuiltIn& k : kNamedKeys) built_in.push_back({std::string(k.bytes), pc_key(k.key), k.key});
    for (std::size_t i = 0; i < kKeypadFinals.size(); ++i)
        built_in.push_back({std::string("\x1bO") + kKeypadFinals[i],
                            static_cast<std::uint16_t>(kKeypadCharacters[i]), std::nullopt});
    // The terminal's own strings come first, so that they win. One that
    // begins another key string, or that another begins, would hide that
    // one and is left out. (In sorted order, the strings that begin with s
    // follow s at once: one pass, keeping the chain of the strings that begin
    // the current one, finds every such pair.)
    std::vector<std::string_view> all;
    all.reserve(built_in.size() + setup.terminal_keys.size());
    for (const Entry& e : built_in) all.push_back(e.bytes);
    for (const KeyString& k : setup.terminal_keys)
        if (usable_terminal_string(k.bytes)) all.push_back(k.bytes);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<bool> related(all.size());
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < all.size(); ++i) {
        while (!chain.empty() && !all[i].starts_with(all[chain.back()])) chain.pop_back();
        if (!chain.empty()) related[i] = related[chain.back()] = true;
        chain.push_back(i);
    }
    entries_.reserve(setup.terminal_keys.size() + built_in.size());
    for (const KeyString& k : setup.terminal_keys) {
        if (!usable_terminal_string(k.bytes)) continue;
        const auto at = std::lower_bound(all.begin(), all.end(), std::string_view(k.bytes));
        if (related[static_cast<std::size_t>(at - all.begin())]) continue;
        entries_.push_back({k.bytes, pc_key(k.key), k.key});
    }
    entries_.insert(entries_.end(), built_in.begin(), built_in.end());
}

InputParser::Waiting InputParser::waiting() const {
    if (!tail_.empty() || mode_ != Mode::ground) return Waiting::sequence;
    return in_paste_ ? Waiting::paste : Waiting::nothing;
}

void InputParser::feed(std::string_view bytes, std::vector<pc::InputEvent>& out) {
    for (const char b : bytes) take(b, out);
}

void InputParser::escape_wait_ran_out(std::vector<pc::InputEvent>& out) {
    if (mode_ != Mode::ground) {
        // A control string or an overlong sequence cut short: gone.
        mode_ = Mode::ground;
        tail_.clear();
        return;
    }
    drain(true, out);
}

void InputParser::paste_wait_ran_out(std::vector<pc::InputEvent>& out) {
    escape_wait_ran_out(out);
    in_paste_ = false;
}

void InputParser::take(char byte, std::vector<pc::InputEvent>& out) {
    switch (mode_) {
    case Mode::long_csi: {
        const auto b = static_cast<unsigned char>(byte);
        if (parameter_byte(b) || intermediate_byte(b)) return;
        mode_ = Mode::ground;
        if (final_byte(b)) return;   // the end of the sequence, dropped with it
        break;                       // a byte that is no part of one: read again
    }
    case Mode::string:
        if (byte == kBel || byte == kCan || byte == kSub) mode_ = Mode::ground;
        if (byte == kEsc) mode_ = Mode::string_escape;
        return;
    case Mode::string_escape:
        mode_ = Mode::ground;
        if (byte == '\\') return;   // the string terminator, ESC backslash
        // Escape cancels the string and starts a sequence of its own.
        tail_.push_back(kEsc);
        break;
    case Mode::ground:
        break;
    }
    tail_.push_back(byte);
    drain(false, out);
}

void InputParser::drain(bool ran_out, std::vector<pc::InputEvent>& out) {
    while (!tail_.empty() && mode_ == Mode::ground) {
        const Token token = decode(tail_, ran_out);
        if (token.kind == Kind::need_more) {
            if (tail_.size() >= kLongestSequence) {
                // Too long to keep (only a CSI or SS3 sequence's parameters
                // can be): read on to its final byte without keeping it.
                tail_.clear();
                mode_ = Mode::long_csi;
            }
            return;
        }
        tail_.erase(0, std::max<std::size_t>(token.length, 1));
        apply(token, out);
        if (mode_ != Mode::ground) {
            // The rest is read in the new mode, byte by byte.
            const std::string rest = std::exchange(tail_, {});
            for (const char b : rest) take(b, out);
            return;
        }
    }
}

void InputParser::apply(const Token& token, std::vector<pc::InputEvent>& out) {
    switch (token.kind) {
    case Kind::key:
        // Pasted text is typed, but its control characters, keys and escape
        // sequences are not: a pasted line end must not answer a question.
        if (in_paste_ && !((token.key >= 32 && token.key < 127) || (token.key >= 128 && token.key <= 254))) return;
        // A key while a button is held: its release was lost (or will come
        // later and change nothing), so the kit, which waits for a release
        // before it reads the next key, takes this one.
        mouse_.release_buttons(out);
        out.push_back(pc::InputEvent::key_code(token.key));
        return;
    case Kind::mouse:
        if (!in_paste_) mouse_.take(token.mouse, out);
        return;
    case Kind::paste_start: in_paste_ = true; return;
    case Kind::paste_end: in_paste_ = false; return;
    case Kind::focus: mouse_.release_buttons(out); return;
    case Kind::string: mode_ = Mode::string; return;
    case Kind::need_more:
    case Kind::none: return;
    }
}

InputParser::Token InputParser::decode(std::string_view s, bool ran_out) const {
    if (s[0] == kEsc) return decode_escape(s, ran_out);
    return decode_character(s, ran_out);
}

std::optional<InputParser::Token> InputParser::match_key_string(std::string_view s, bool ran_out) const {
    bool starts_one = false;
    for (const Entry& e : entries_) {
        if (s.starts_with(e.bytes)) return key(e.code, e.bytes.size());
        if (e.bytes.starts_with(s)) starts_one = true;
    }
    if (starts_one && !ran_out) return need_more();
    return std::nullopt;
}

InputParser::Token InputParser::decode_escape(std::string_view s, bool ran_out) const {
    if (s.size() == 1) return ran_out ? key(pc::key::escape, 1) : need_more();
    if (const auto found = match_key_string(s, ran_out)) return *found;
    const unsigned next = byte_at(s, 1);
    switch (next) {
    case '[': return decode_csi(s, ran_out);
    case 'O': return decode_ss3(s, ran_out);
    case ']': case 'P': case 'X': case '^': case '_':
        // OSC, DCS, SOS, PM, APC: a string up to BEL or ESC backslash. With
        // nothing after it, it was Alt with that key.
        if (s.size() == 2) return ran_out ? alt_with(next, 2) : need_more();
        return {Kind::string, 2, 0, {}};
    case 0x1B: {
        // Escape before a key sequence is Alt with that key (rxvt's form);
        // before anything else it is Alt with Escape.
        if (s.size() == 2) return ran_out ? alt_with(0x1B, 2) : need_more();
        if (s[2] != '[' && s[2] != 'O') return alt_with(0x1B, 2);
        const Token inner = decode_escape(s.substr(1), ran_out);
        if (inner.kind == Kind::need_more) return inner;
        if (inner.kind == Kind::none) return nothing(inner.length + 1);
        // Before a mouse report, a paste bracket or the like it was the
        // Escape key, and the sequence is read next on its own.
        if (inner.kind != Kind::key) return key(pc::key::escape, 1);
        const auto named = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.bytes == s.substr(1, inner.length);
        });
        return key(alt_of(inner.key, named != entries_.end() ? named->key : std::nullopt), inner.length + 1);
    }
    default:
        break;
    }
    if (next < 0x80) return alt_with(next, 2);
    // Escape and a character beyond ASCII: the PC has no Alt code for one.
    const Token inner = decode_character(s.substr(1), ran_out);
    if (inner.kind == Kind::need_more) return inner;
    return nothing(inner.length + 1);
}

std::optional<std::uint16_t> InputParser::modified_key(std::string_view base, int modifier) const {
    for (const Entry& e : entries_) {
        if (e.bytes != base) continue;
        if (!e.key) return e.code;
        return pc_key(*e.key, modifier_of(modifier));
    }
    return std::nullopt;
}

// After "ESC [": parameters, intermediates and a final byte; the mouse
// reports, the paste brackets, the focus reports and the keys with their
// modifiers are the ones that mean something here.
InputParser::Token InputParser::decode_csi(std::string_view s, bool ran_out) const {
    if (s.size() == 2) return ran_out ? alt_with('[', 2) : need_more();
    if (s[2] == 'M') {   // X10 mouse report: three bytes, each 32 more than its value
        if (s.size() < 6) return ran_out ? nothing(s.size()) : need_more();
        const auto report = decode_x10(static_cast<int>(byte_at(s, 3)), static_cast<int>(byte_at(s, 4)),
                                       static_cast<int>(byte_at(s, 5)));
        if (!report) return nothing(6);
        return {Kind::mouse, 6, 0, *report};
    }
    if (s[2] == '[') {   // the Linux console's F1..F5 (found above), or nothing
        if (s.size() < 4) return ran_out ? nothing(s.size()) : need_more();
        return nothing(final_byte(byte_at(s, 3)) ? 4 : 3);
    }
    std::size_t i = 2;
    while (i < s.size() && parameter_byte(byte_at(s, i))) ++i;
    const std::size_t parameters_end = i;
    while (i < s.size() && intermediate_byte(byte_at(s, i))) ++i;
    if (i == s.size()) return ran_out ? nothing(s.size()) : need_more();
    const unsigned final = byte_at(s, i);
    if (!final_byte(final)) {
        // A byte that belongs to no sequence: Alt with '[' when it came right
        // after, else the sequence so far is dropped; the byte is read again.
        if (i == 2) return alt_with('[', 2);
        return nothing(i);
    }
    const std::size_t length = i + 1;
    const std::string_view whole = s.substr(0, length);
    const std::string_view parameters = s.substr(2, parameters_end - 2);
    const bool plain = parameters_end == i;   // no intermediate bytes

    if (plain && parameters.starts_with('<') && (final == 'M' || final == 'm')) {
        std::string body(parameters.substr(1));
        body.push_back(static_cast<char>(final));
        const auto report = decode_sgr(body);
        if (!report) return nothing(length);
        return {Kind::mouse, length, 0, *report};
    }
    if (whole == "\x1b[200~") return {Kind::paste_start, length, 0, {}};
    if (whole == "\x1b[201~") return {Kind::paste_end, length, 0, {}};
    if (whole == "\x1b[I" || whole == "\x1b[O") return {Kind::focus, length, 0, {}};
    if (!plain) return nothing(length);

    // xterm's "CSI 1;m X" and "CSI n;m ~"; rxvt's Ctrl and Ctrl-Shift forms
    // "CSI n ^" and "CSI n @".
    const std::size_t semicolon = parameters.find(';');
    const auto first = small_number(parameters.substr(0, semicolon));
    if (semicolon != std::string_view::npos) {
        const auto modifier = small_number(parameters.substr(semicolon + 1));
        if (!first || !modifier || !xterm_modifiers_) return nothing(length);
        std::string base = "\x1b[";
        if (final == '~' || *first != 1) base += parameters.substr(0, semicolon);
        base.push_back(static_cast<char>(final));
        if (const auto code = modified_key(base, *modifier)) return key(*code, length);
        if (final != '~' && *first == 1) {   // F1..F4 with a modifier: CSI 1;m P, plain as SS3 P
            base = std::string("\x1bO") + static_cast<char>(final);
            if (const auto code = modified_key(base, *modifier)) return key(*code, length);
        }
        return nothing(length);
    }
    if (first && (final == '^' || final == '@')) {
        const std::string base = "\x1b[" + std::string(parameters) + "~";
        return maybe_key(modified_key(base, 5), length);
    }
    return nothing(length);
}

// After "ESC O": one final byte (an old xterm puts a modifier digit before
// it); the known ones were found in the key strings.
InputParser::Token InputParser::decode_ss3(std::string_view s, bool ran_out) const {
    if (s.size() == 2) return ran_out ? alt_with('O', 2) : need_more();
    std::size_t i = 2;
    while (i < s.size() && parameter_byte(byte_at(s, i))) ++i;
    if (i == s.size()) return ran_out ? nothing(s.size()) : need_more();
    const unsigned final = byte_at(s, i);
    if (!final_byte(final)) {
        if (i == 2) return alt_with('O', 2);
        return nothing(i);
    }
    const std::size_t length = i + 1;
    if (const auto modifier = small_number(s.substr(2, i - 2)); modifier && xterm_modifiers_) {
        const std::string base = std::string("\x1bO") + static_cast<char>(final);
        return maybe_key(modified_key(base, *modifier), length);
    }
    return nothing(length);
}

InputParser::Token InputParser::decode_character(std::string_view s, bool ran_out) const {
    const unsigned b = byte_at(s, 0);
    if (b < 0x80) return maybe_key(pc_key_for_character(b), 1);
    if (utf8_) return decode_utf8(s, ran_out);
    if (const char32_t ch = upper_half_[b - 0x80]) return maybe_key(pc_key_for_character(ch), 1);
    return alt_with(b & 0x7F, 1);   // Meta: the key in the low seven bits
}

// One UTF-8 character. A byte that cannot start one, or a character cut off
// by a byte that cannot continue it, is dropped and parsing goes on with the
// next byte; overlong forms, surrogates and values past U+10FFFF are refused.
InputParser::Token InputParser::decode_utf8(std::string_view s, bool ran_out) const {
    const pc::Utf8Character c = pc::first_utf8(s);
    switch (c.kind) {
    case pc::Utf8Character::Kind::character:
        return maybe_key(pc_key_for_character(c.scalar), c.length);
    case pc::Utf8Character::Kind::incomplete:
        return ran_out ? nothing(c.length) : need_more();
    case pc::Utf8Character::Kind::invalid:
        break;
    }
    return nothing(c.length);
}

}  // namespace term
