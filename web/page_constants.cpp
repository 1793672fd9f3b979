// Writes the pages' copy of what the C++ side defines and the page must match:
// the screen's size, the PC key codes, the input event kinds and buttons, the
// window kit's list marks, the code page 437 glyphs, the
// PC's colours and the largest record. Run by the web build (under node), so
// the two sides cannot drift apart.
//
//   page_constants DIR UNICODES STYLE STYLE_OUT
//       writes DIR/pc.mjs, DIR/cp437_table.mjs and DIR/record_bounds.mjs, the
//       font subset's code points to UNICODES, and STYLE_OUT: the style sheet
//       STYLE with the colours' rules in place of its line "@PC_COLOURS@".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/vga_palette.h"
#include "winkit/frame_tables.h"
#include "rules/record.h"

namespace {

constexpr const char* kWrittenBy =
    "// Written by web/page_constants.cpp from the C++ headers when the pages are built.\n";

int number(pc::InputEvent::Kind kind) { return static_cast<int>(kind); }
int number(pc::MouseButton button) { return static_cast<int>(button); }

// The glyph the page draws for a code. 255 is the PC's no-break space: the
// terminal shows it as a blank; the page keeps it a no-break space, so that
// the copied text of a screen still tells the two apart.
char32_t page_glyph(int code) {
    return code == 255 ? U'\u00A0' : pc::cp437_to_unicode(static_cast<std::uint8_t>(code));
}

// A JavaScript string literal; everything outside printable ASCII escaped.
std::string js_string(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\') return std::string("\"") + static_cast<char>(ch) + "\"";
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "\"\\u%04X\"", static_cast<unsigned>(ch));
    return escaped;
}

void write_set(std::ostream& out, const char* name, const std::set<int>& codes) {
    out << "export const " << name << " = Object.freeze(new Set([";
    const char* separator = "";
    for (const int code : codes) {
        out << separator << code;
        separator = ", ";
    }
    out << "]));\n";
}

// A list's position marks, drawn on a window's right side.
void write_frames(std::ostream& out) {
    const winkit::ScrollMarks m = winkit::kScrollMarks;
    out << "// A list's position marks.\n";
    write_set(out, "SCROLL_MARKS", {m.first, m.last, m.between});
}

bool write_pc(const std::string& path) {
    std::ofstream out(path);
    out << kWrittenBy
        << "export const ROWS = " << pc::kRows << ";\n"
        << "export const COLUMNS = " << pc::kColumns << ";\n"
        << "// A page leaves the PC's rules to the PC: it reports the pointer's\n"
        << "// change of cell (columns, rows) and the wheel's notches.\n";
    using Kind = pc::InputEvent::Kind;
    out << "// An input event goes to the program as [kind, key, dx, dy, button].\n"
        << "export const KIND = Object.freeze({ key: " << number(Kind::key) << ", cells: " << number(Kind::pointer_moved)
        << ", wheel: " << number(Kind::wheel) << ", press: " << number(Kind::mouse_press)
        << ", release: " << number(Kind::mouse_release) << " });\n"
        << "export const BUTTON = Object.freeze({ left: " << number(pc::MouseButton::left)
        << ", right: " << number(pc::MouseButton::right) << " });\n";
    using Ask = pc::Question::Kind;
    out << "// What the program waits for (pc::Question::Kind).\n"
        << "export const QUESTION = Object.freeze({ none: " << static_cast<int>(Ask::none)
        << ", list: " << static_cast<int>(Ask::list) << ", yesNo: " << static_cast<int>(Ask::yes_no)
        << ", anyKey: " << static_cast<int>(Ask::any_key) << ", digit: " << static_cast<int>(Ask::digit)
        << ", line: " << static_cast<int>(Ask::line) << " });\n";
    namespace key = pc::key;
    const std::pair<const char*, std::uint16_t> keys[] = {
        {"enter", key::enter},     {"escape", key::escape},   {"backspace", key::backspace},
        {"tab", key::tab},         {"backTab", key::back_tab}, {"up", key::up},
        {"down", key::down},       {"left", key::left},       {"right", key::right},
        {"pageUp", key::page_up},  {"pageDown", key::page_down}, {"home", key::home},
        {"end", key::end},         {"insert", key::insert},   {"delete", key::del},
    };
    out << "// PC key codes of the keys without a character.\n"
        << "export const KEY = Object.freeze({\n";
    for (const auto& [name, code] : keys) out << "    " << name << ": " << code << ",\n";
    out << "});\n"
        << "// F1 to F12.\n"
        << "export const FUNCTION_KEYS = Object.freeze([";
    for (int n = 1; n <= 12; ++n) out << (n > 1 ? ", " : "") << key::function(n);
    out << "]);\n";
    write_frames(out);
    return static_cast<bool>(out);
}

bool write_glyphs(const std::string& path) {
    std::ofstream out(path);
    out << kWrittenBy
        << "// GLYPHS[code] is the character drawn for a cell holding `code`.\n"
        << "export const GLYPHS = Object.freeze([";
    for (int code = 0; code < 256; ++code) out << (code % 16 == 0 ? "\n    " : " ") << js_string(page_glyph(code)) << ",";
    out << "\n]);\n";
    return static_cast<bool>(out);
}

bool write_record_bounds(const std::string& path) {
    std::ofstream out(path);
    out << kWrittenBy
        << "// A link's record unpacks to at most this many bytes (the program refuses\n"
        << "// larger text, and one nested too deep, before parsing it).\n"
        << "export const LARGEST_RECORD_BYTES = " << gen::kLargestRecordBytes << ";\n";
    return static_cast<bool>(out);
}

bool write_unicodes(const std::string& path) {
    std::ofstream out(path);
    for (int code = 0; code < 256; ++code) {
        char line[16];
        std::snprintf(line, sizeof line, "U+%04X\n", static_cast<unsigned>(page_glyph(code)));
        out << line;
    }
    return static_cast<bool>(out);
}

}  // namespace

// Two hexadecimal digits of a colour's part.
std::string hex(int part) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(part));
    return digits;
}

std::string css_colour(const pc::Rgb& c) { return "#" + hex(c.red) + hex(c.green) + hex(c.blue); }

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(const pc::Rgb& c) {
    const auto linear = [](int part) {
        const double v = part / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double contrast(const pc::Rgb& a, const pc::Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The high-contrast choice's text colours: for every text colour on every
// background below WCAG AA's 4.5:1, white or black, whichever stands out
// more (one of them always reaches 4.5:1).
std::string contrast_rules() {
    constexpr double kAa = 4.5;
    const pc::Rgb white{255, 255, 255}, black{0, 0, 0};
    std::string rules;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            const pc::Rgb& back = pc::kVgaColours[bg];
            if (contrast(pc::kVgaColours[fg], back) >= kAa) continue;
            const pc::Rgb& text = contrast(white, back) >= contrast(black, back) ? white : black;
            rules += ".contrast .f" + std::to_string(fg) + ".b" + std::to_string(bg) + " { color: " + css_colour(text) +
                     "; }\n";
        }
    return rules;
}

bool write_style(const std::string& style_in, const std::string& path) {
    std::ifstream in(style_in);
    std::stringstream source;
    source << in.rdbuf();
    if (!in) return false;
    std::string rules;
    for (int n = 0; n < 16; ++n) rules += ".f" + std::to_string(n) + " { color: " + css_colour(pc::kVgaColours[n]) + "; }\n";
    for (int n = 0; n < 16; ++n)
        rules += std::string(n < 8 ? "" : ".frame") + ".b" + std::to_string(n) +
                 " { background-color: " + css_colour(pc::kVgaColours[n]) + "; }\n";
    rules += contrast_rules();
    std::string text = source.str();
    const std::string marker = "@PC_COLOURS@\n";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return false;
    text.replace(at, marker.size(), rules);
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: page_constants DIR UNICODES STYLE STYLE_OUT\n");
        return 2;
    }
    const std::string dir = argv[1];
    if (!write_pc(dir + "/pc.mjs") || !write_glyphs(dir + "/cp437_table.mjs") ||
        !write_record_bounds(dir + "/record_bounds.mjs") || !write_unicodes(argv[2]) ||
        !write_style(argv[3], argv[4])) {
        std::fprintf(stderr, "page_constants: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
