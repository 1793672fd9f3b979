#include "platform/terminal/input_reader.h"

#include <string>

#include "platform/pc.h"
#include "platform/terminal/curses_keys.h"
#include "platform/terminal/keys.h"

namespace term {
namespace {

// The rest of a report arrives with its prefix; this only guards against a
// report cut short.
constexpr int kReportByteWait = 100;
constexpr std::size_t kLongestSgrBody = 24;
constexpr int kLongestKeySequence = 16;

}  // namespace

void InputReader::read_sgr_report(std::vector<pc::InputEvent>& out) {
    std::string body;
    wtimeout(win_, kReportByteWait);
    while (body.size() < kLongestSgrBody) {
        wint_t ch = 0;
        if (wget_wch(win_, &ch) != OK) return;
        body.push_back(static_cast<char>(ch));
        if (ch == 'M' || ch == 'm') break;
        if (!((ch >= '0' && ch <= '9') || ch == ';')) return;
    }
    if (const auto report = decode_sgr(body)) mouse_.take(*report, out);
}

void InputReader::read_x10_report(std::vector<pc::InputEvent>& out) {
    int bytes[3];
    wtimeout(win_, kReportByteWait);
    for (int& b : bytes) {
        b = wgetch(win_);   // single bytes: beyond column 95 they are not UTF-8
        if (b == ERR || b > 255) return;
    }
    if (const auto report = decode_x10(bytes[0], bytes[1], bytes[2])) mouse_.take(*report, out);
}

InputReader::Got InputReader::read(int timeout_ms, std::vector<pc::InputEvent>& out) {
    wtimeout(win_, timeout_ms);
    wint_t ch = 0;
    const int rc = wget_wch(win_, &ch);
    if (rc == ERR) return Got::nothing;
    if (rc == KEY_CODE_YES) {
        const int code = static_cast<int>(ch);
        if (code == KEY_RESIZE) return Got::resize;
        if (code == kSgrMouseKey) {
            read_sgr_report(out);
        } else if (code == kX10MouseKey) {
            read_x10_report(out);
        } else if (const auto key = named_key(code)) {
            out.push_back(pc::InputEvent::key_code(pc_key(*key)));
        }
        return Got::input;
    }
    if (ch == 0x1B) return read_after_escape(out);
    if (const auto key = pc_key_for_character(static_cast<char32_t>(ch))) out.push_back(pc::InputEvent::key_code(*key));
    return Got::input;
}

// The rest of a key sequence that the terminal entry does not know, after
// its "ESC [" or "ESC O": all of it has arrived with its start. False when
// nothing follows (it was Alt with that key).
bool InputReader::skip_key_sequence(wint_t introducer) {
    wtimeout(win_, 0);
    for (int length = 0; length < kLongestKeySequence; ++length) {
        wint_t ch = 0;
        if (wget_wch(win_, &ch) != OK) return length > 0;
        if (ch >= 0x40 && ch <= 0x7E) return true;   // the final byte
        if (introducer == 'O' || ch < 0x20 || ch > 0x3F) {
            unget_wch(static_cast<wchar_t>(ch));   // not part of a sequence
            return length > 0;
        }
    }
    return true;
}

// Escape with a key right behind it is Alt with that key; so Alt-Y is not
// Escape and Y, which would answer a question. A key sequence the terminal
// entry does not know is no key at all, rather than Escape and some letters.
// A mouse report or a resize right behind Escape is left for the next read.
InputReader::Got InputReader::read_after_escape(std::vector<pc::InputEvent>& out) {
    wtimeout(win_, 0);
    wint_t next = 0;
    const int rc = wget_wch(win_, &next);
    if (rc == OK) {
        if ((next == '[' || next == 'O') && skip_key_sequence(next)) return Got::input;
        if (const auto key = pc_alt_key(static_cast<char32_t>(next))) out.push_back(pc::InputEvent::key_code(*key));
        return Got::input;
    }
    if (rc == KEY_CODE_YES) {
        if (named_key(static_cast<int>(next))) return Got::input;   // Alt with a cursor or function key
        ungetch(static_cast<int>(next));
    }
    out.push_back(pc::InputEvent::key_code(pc::key::escape));
    return Got::input;
}

}  // namespace term
