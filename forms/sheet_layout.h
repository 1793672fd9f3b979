// The character sheet as a designed page, laid out once as data: boxes,
// lines, texts and form fields at positions on the paper. A PDF writer (the
// terminal's chargen-pdf, the web page's script) only draws what this says;
// what the page holds and where is decided here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/character.h"
#include "rules/profile.h"
#include "rules/record.h"

namespace gen {

enum class Paper { a4, letter };

// "a4" or "letter" (any case), as --paper, /etc/papersize and PAPERSIZE name them.
std::optional<Paper> paper_named(std::string_view name);
std::string_view paper_name(Paper paper);

// Every position is in PostScript points (1/72 inch), measured from the
// paper's top-left corner, y growing downwards.
struct PaperSize {
    double width;
    double height;
};
PaperSize paper_size(Paper paper);

// Nothing is drawn closer than this to the paper's edge: half an inch, what
// every office printer prints.
inline constexpr double kPrintableMargin = 36.0;

enum class Face { regular, bold };
enum class Align { left, right, centre };

// One line of text. `y` is its baseline. `x` is where it starts (left),
// ends (right) or its middle (centre).
struct LayoutText {
    double x;
    double y;
    double size;
    Face face;
    Align align;
    std::string text;   // UTF-8
};

struct LayoutRect {
    double x;
    double y;
    double width;
    double height;
};

struct LayoutBox {
    LayoutRect rect;
    double line_width;
};

struct LayoutLine {
    double x1, y1, x2, y2;
    double line_width;
};

// A box for play, empty and fillable.
struct LayoutField {
    std::string name;
    LayoutRect rect;
    bool multiline;
    double font_size;
};

// A section's frame and heading, named so that a reader of the page can
// tell what each value belongs to.
struct LayoutSection {
    std::string heading;
    LayoutRect rect;
};

struct LayoutPage {
    std::vector<LayoutSection> sections;
    std::vector<LayoutBox> boxes;
    std::vector<LayoutLine> lines;
    std::vector<LayoutText> texts;
    std::vector<LayoutField> fields;
};

// A text on the page, its baseline at y.
inline void add_text(LayoutPage& page, double x, double y, double size, Face face, Align align, std::string value) {
    page.texts.push_back({x, y, size, face, align, std::move(value)});
}

struct SheetLayout {
    Paper paper;
    PaperSize size;
    std::string title;        // the document's metadata
    std::string author;
    std::string subject;
    std::string keywords;
    std::string made;         // ISO 8601 in UTC, the record's
    std::string document_id;  // 32 hex digits, from the record alone
    std::string field_characters;   // every letter a player may type: the fields' font holds them all
    std::vector<LayoutPage> pages;
    int cards = 0;                  // the characters on its stat cards; 0 for a sheet
};

// The sheet of a finished character on `paper`. The same record gives the
// same layout: nothing here reads a clock or a file.
SheetLayout sheet_layout(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, Paper paper,
                         const TextCodec& codec);

// A label of the text sheets without its padding and colon: "  Mental
// Strength: " is "Mental Strength".
std::string sheet_label(std::string_view padded);

// 128 bits from `text` as 32 hex digits: the same record, the same document
// identifier.
std::string document_identifier(std::string_view text);

// The layout as the writers read it.
Json layout_json(const SheetLayout& layout);

}  // namespace gen
