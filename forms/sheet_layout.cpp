/*
 * Lays out a character sheet as positioned frames, lines, texts and fill-in fields, without
 * drawing anything itself, and turns such a layout into JSON. sheet_layout gathers the sections
 * into bands, each with a height worked out beforehand and a function that draws it, and place
 * puts them down the page in order, opening a new page when a band does not fit. The page foot is
 * written last, because it states the total number of pages. Heights and drawing are computed
 * separately, so a change to the rows or spacing of a section has to be made in both. The hash,
 * paper names and paper sizes defined here also serve the stat cards.
 */
#include "forms/sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "rules/numbers.h"
#include "rules/sheet_texts.h"

namespace gen {
namespace {

// The page's measures, in points. The content keeps a little more than the
// printable margin, so that a thick frame never reaches into it.
constexpr double kMargin = kPrintableMargin + 4;
constexpr double kGap = 8;                // between sections
constexpr double kHeadingHeight = 18;     // a section's heading band
constexpr double kRowHeight = 15;         // a labelled value
constexpr double kListRowHeight = 13;     // a mutation or an ability
// cell() puts its baselines 8.5 and 22 below the top of the box, so those offsets have to move
// with this height.
constexpr double kCellHeight = 27;        // a label above its value
constexpr double kFrame = 1.0;            // a section's frame
constexpr double kThin = 0.6;             // a value's box
constexpr double kValueBoxWidth = 34;
constexpr double kFooterHeight = 14;

constexpr double kHeadingSize = 9.5;
constexpr double kLabelSize = 9;
constexpr double kValueSize = 9.5;
constexpr double kCellLabelSize = 7;
constexpr double kCellValueSize = 11;
constexpr double kListSize = 8.5;

// Without the blanks at either end (the padded labels have them in front).
std::string stripped(std::string_view text) {
    // Only the space character counts as a blank; tabs and line ends stay. Text made up wholly of
    // blanks has no first position and comes back empty, so the search for the last position
    // always finds one.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The page being filled, and where its free space begins.
struct Sheet {
    // Read for the page size only. The pages are collected in this struct and moved into the
    // layout once every band is placed.
    const SheetLayout& layout;
    // Must hold at least one page from the start, since page() takes the last element without a
    // check.
    std::vector<LayoutPage> pages;
    double top = 0;   // the first free y of the last page

    double left() const { return kMargin; }
    double width() const { return layout.size.width - 2 * kMargin; }
    // Free space ends above the strip that add_page_heads uses for the seed and the page number.
    double bottom() const { return layout.size.height - kMargin - kFooterHeight; }
    LayoutPage& page() { return pages.back(); }
};

// A frame with its heading band; the y where its content starts.
double section(LayoutPage& page, const std::string& heading, LayoutRect rect) {
    // place() looks at this list to tell whether a page has content yet, so every band has to draw
    // at least one section.
    page.sections.push_back({heading, rect});
    page.boxes.push_back({rect, kFrame});
    add_text(page, rect.x + 6, rect.y + 12.5, kHeadingSize, Face::bold, Align::left, heading);
    page.lines.push_back({rect.x, rect.y + kHeadingHeight, rect.x + rect.width, rect.y + kHeadingHeight, 0.5});
    // The content starts 22 points below the top of the frame: the 18 of the heading band and 4 of
    // air. rows_height counts the same 22, so the two change together.
    return rect.y + kHeadingHeight + 4;
}

struct Row {
    std::string label;
    std::string value;
};

// Labels on the left, each value in a box on the right.
void value_rows(LayoutPage& page, const LayoutRect& area, double y, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        add_text(page, area.x + 8, y + 10.5, kLabelSize, Face::regular, Align::left, row.label);
        const double box_x = area.x + area.width - 8 - kValueBoxWidth;
        page.boxes.push_back({{box_x, y + 1, kValueBoxWidth, kRowHeight - 2}, kThin});
        add_text(page, box_x + kValueBoxWidth / 2, y + 10.5, kValueSize, Face::regular, Align::centre, row.value);
        y += kRowHeight;
    }
}

// The height of a frame that holds this many rows: the heading band, 4 points above the rows and 4
// below. Seven rows of 15 points give 18 + 4 + 105 + 4 = 131.
double rows_height(std::size_t rows, double row_height) {
    return kHeadingHeight + 4 + static_cast<double>(rows) * row_height + 4;
}

// A label above its value, in a box.
void cell(LayoutPage& page, LayoutRect rect, const std::string& label, const std::string& value) {
    page.boxes.push_back({rect, kThin});
    add_text(page, rect.x + 4, rect.y + 8.5, kCellLabelSize, Face::regular, Align::left, label);
    // An empty value leaves the box with its label alone and adds no text to the page.
    if (!value.empty()) add_text(page, rect.x + 4, rect.y + 22, kCellValueSize, Face::regular, Align::left, value);
}

// A labelled box for play: the label printed, the box a field.
void field_cell(LayoutPage& page, LayoutRect rect, const std::string& label, const std::string& name, bool multiline) {
    page.boxes.push_back({rect, kThin});
    add_text(page, rect.x + 4, rect.y + 8.5, kCellLabelSize, Face::regular, Align::left, label);
    // The field starts below the printed label and stays 2 points inside the box at the sides and
    // the bottom. In a box 31 points high the field is 18 high.
    page.fields.push_back({name, {rect.x + 2, rect.y + 11, rect.width - 4, rect.height - 13}, multiline,
                           multiline ? 9.0 : kCellValueSize});
}

// One band of the page: a row of sections side by side, never split.
struct Band {
    // For a band that stretches this is the least height it accepts, and the one that decides
    // whether it still fits on the page.
    double height;
    std::function<void(LayoutPage&, double x, double y, double width, double height)> draw;
    bool stretches = false;   // takes the rest of its page
    double most = 0;          // ... but no more than this
};

// Puts a band at the first free y, or at the top of a new page when too little is left. A page
// without sections takes the band whatever its height, so no page is left empty in front of a tall
// band; the title on the first page does not count as a section.
void place(Sheet& sheet, const Band& band) {
    // The hundredth of a point absorbs rounding in the summed heights, so that a band that fits
    // exactly is not pushed to the next page.
    if (sheet.top + band.height > sheet.bottom() + 0.01 && !sheet.page().sections.empty()) {
        sheet.pages.emplace_back();
        sheet.top = kMargin;
    }
    double height = band.height;
    // For the carried band, with 200 at least and 560 at most: 300 free points give a height of
    // 300, and 700 give 560. With 150 free it has already moved to a new page, and the space there
    // decides.
    if (band.stretches) height = std::max(height, std::min(band.most, sheet.bottom() - sheet.top));
    band.draw(sheet.page(), sheet.left(), sheet.top, sheet.width(), height);
    // After a band that took the rest of the page this lies beyond bottom(), so a band placed
    // after it would open a new page.
    sheet.top += height + kGap;
}

// What the bands draw from. It holds references, and most band functions keep a reference to the
// Parts object itself, so it and the character, profile and codec behind it must live until the
// last band is placed.
struct Parts {
    const Character& ch;
    const GenotypeProfile& profile;
    const TextCodec& codec;

    std::string utf8(std::string_view cp437) const { return codec.to_utf8(stripped(cp437)); }
};

Band character_band(const Parts& p) {
    // The height is the heading band and 4, two cells of 27 with 4 between them, and 4 below: 84
    // points. The drawing function uses the same steps.
    return {kHeadingHeight + 4 + 2 * kCellHeight + 4 + 4, [&p](LayoutPage& page, double x, double y, double w, double h) {
                const double top = section(page, "Character", {x, y, w, h});
                const double inner = w - 16;
                const double row2 = top + kCellHeight + 4;
                // The widths are shares of the inner width. A cell gives up 4 points when another
                // follows it in the row; the last one keeps its full share and so ends at the
                // right edge.
                cell(page, {x + 8, top, inner * 0.5 - 4, kCellHeight}, "Name", p.utf8(p.ch.character_name));
                cell(page, {x + 8 + inner * 0.5, top, inner * 0.35 - 4, kCellHeight}, "Genotype",
                     std::string(genotype_name(p.profile.genotype)));
                cell(page, {x + 8 + inner * 0.85, top, inner * 0.15, kCellHeight}, "Level", "1");
                cell(page, {x + 8, row2, inner * 0.3 - 4, kCellHeight}, "Class", p.utf8(p.ch.class_name));
                cell(page, {x + 8 + inner * 0.3, row2, inner * 0.7, kCellHeight}, "Cryptic Alliance",
                     p.utf8(p.ch.alliance_name));
            }};
}

std::vector<Row> attribute_rows(const Character& ch) {
    std::vector<Row> rows;
    for (int a = 0; a < kAttributeCount; ++a)
        rows.push_back({std::string(kAttributeNames[static_cast<std::size_t>(a)]),
                        std::to_string(ch.attributes[static_cast<std::size_t>(a)])});
    return rows;
}

std::vector<Row> skill_rows(const Parts& p) {
    std::vector<Row> rows = {{"Read/Write", stripped(p.ch.read_write_result)},
                             {"Swim", stripped(p.ch.swim_result)},
                             {"Ride", stripped(p.ch.ride_result)}};
    // At most five skills are listed, even if skill_count is larger; a count of zero or less
    // leaves just the three rows above.
    for (int i = 0; i < p.ch.skill_count && i < 5; ++i)
        rows.push_back({p.utf8(p.ch.skill_names[static_cast<std::size_t>(i)]),
                        std::to_string(p.ch.skill_ratings[static_cast<std::size_t>(i)])});
    return rows;
}

// The derived values in the sheets' order; the labels are the paper
// sheet's, and the Mutated Animal's Bipedal Speed the screen sheet's.
std::vector<Row> derived_rows(const Parts& p) {
    std::vector<Row> rows = {{"THAC Melee", std::to_string(p.ch.thac_melee)}};
    for (const ValueRow& row : skill_and_value_rows(p.ch, p.profile)) {
        std::string label = sheet_label(row.label);
        // A note at the front of a label moves behind it, so a label that starts with "(+2vsRad)"
        // ends with it instead. The test for an empty note matters: an empty string is a prefix of
        // every label, and each would gain a trailing blank.
        if (!p.profile.health_note.empty() && label.rfind(std::string(p.profile.health_note), 0) == 0)
            label = label.substr(p.profile.health_note.size()) + " " + std::string(p.profile.health_note);
        rows.push_back({label, std::to_string(row.value)});
    }
    if (is_animal(p.profile)) rows.push_back({"Bipedal Speed", std::to_string(p.ch.bipedal_speed)});
    rows.push_back({"Swimming Speed", std::to_string(p.ch.swimming_speed)});
    rows.push_back({"Robot Recognition", std::to_string(p.ch.robot_recognition)});
    return rows;
}

// Two columns: attributes above skills on the left, the derived values on the right. The taller
// column sets the height. The rows are built once here to be counted and again when drawn, which
// agrees because the character does not change in between.
Band values_band(const Parts& p) {
    const double attributes = rows_height(kAttributeCount, kRowHeight);
    const std::size_t skills = skill_rows(p).size();
    // With seven attributes and eight skill rows the left column takes 131 + 8 + 146 = 285 points.
    const double left = attributes + kGap + rows_height(skills, kRowHeight);
    const double right = rows_height(derived_rows(p).size(), kRowHeight);
    return {std::max(left, right), [&p, attributes](LayoutPage& page, double x, double y, double w, double h) {
                const double half = (w - kGap) / 2;
                LayoutRect a{x, y, half, attributes};
                value_rows(page, a, section(page, "Attributes", a), attribute_rows(p.ch));
                // The skills frame takes what the attributes leave of the band, so both columns
                // end at the same y even when the derived values are the longer list.
                LayoutRect s{x, y + attributes + kGap, half, h - attributes - kGap};
                value_rows(page, s, section(page, "Skills", s), skill_rows(p));
                LayoutRect d{x + half + kGap, y, half, h};
                value_rows(page, d, section(page, "Derived Attributes", d), derived_rows(p));
            }};
}

Band abilities_band(const Parts& p) {
    std::vector<std::string> lines;
    // An ability that is blank after stripping is left out. If both are, the single row "None"
    // keeps the frame from being empty.
    for (const std::string& line : {p.utf8(p.ch.stock.ability_1), p.utf8(p.ch.stock.ability_2)})
        if (!line.empty()) lines.push_back(line);
    if (lines.empty()) lines.emplace_back("None");
    // The lines are copied into the function, because the local vector is gone by the time the
    // band is drawn.
    return {rows_height(lines.size(), kListRowHeight), [lines](LayoutPage& page, double x, double y, double w, double h) {
                double at = section(page, "Natural Abilities", {x, y, w, h});
                for (const std::string& line : lines) {
                    add_text(page, x + 8, at + 9.5, kListSize, Face::regular, Align::left, line);
                    at += kListRowHeight;
                }
            }};
}

Band characteristics_band(const Parts& p) {
    return {rows_height(2, kRowHeight), [&p](LayoutPage& page, double x, double y, double w, double h) {
                const double top = section(page, "Human Characteristics", {x, y, w, h});
                const double half = (w - kGap) / 2;
                // value_rows ignores the area's y and height, so they are given as 0. One frame
                // holds both columns, which start at the same y.
                value_rows(page, {x, 0, half, 0}, top, {{"Speech", p.ch.speech}, {"Bipedal", p.ch.bipedal}});
                value_rows(page, {x + half + kGap, 0, half, 0}, top,
                           {{"Manipulate Tools/Objects", p.ch.manipulate}, {"Size Change", p.ch.size_change}});
            }};
}

// One list of mutations: each name, and the scores of those with a power
// under their column headings.
void mutation_list(LayoutPage& page, LayoutRect rect, const std::string& heading, const Parts& p,
                   const std::array<MutationEntry, kMutationSlots>& slots, i16 count,
                   const std::array<i16, kMutationSlots>& mp, const std::array<i16, kMutationSlots>* mhac) {
    // The scores are matched to the mutations by index: mp[i] and (*mhac)[i] belong to slots[i]. A
    // null mhac means a list without that column, and MP then moves to the right edge instead of
    // standing 40 points to its left.
    double y = section(page, heading, rect);
    const double mhac_x = rect.x + rect.width - 8;
    const double mp_x = mhac ? mhac_x - 40 : mhac_x;
    add_text(page, mp_x, y + 8, kCellLabelSize, Face::bold, Align::right, "MP");
    if (mhac) add_text(page, mhac_x, y + 8, kCellLabelSize, Face::bold, Align::right, "MHAC");
    // Room for the column headings; mutations_band adds the same 12 points to its height.
    y += 12;
    if (count <= 0) add_text(page, rect.x + 8, y + 9.5, kListSize, Face::regular, Align::left, "None");
    for (std::size_t i = 0; i < slots_used(count); ++i) {
        add_text(page, rect.x + 8, y + 9.5, kListSize, Face::regular, Align::left, p.utf8(slots[i].name));
        // A mutation without a power keeps its row, with the score columns left blank.
        if (slots[i].has_power()) {
            add_text(page, mp_x, y + 9.5, kListSize, Face::regular, Align::right, std::to_string(mp[i]));
            if (mhac) add_text(page, mhac_x, y + 9.5, kListSize, Face::regular, Align::right, std::to_string((*mhac)[i]));
        }
        y += kListRowHeight;
    }
}

Band mutations_band(const Parts& p) {
    // The longer list sets the height of both frames, and the 1 reserves a row for "None" when
    // both are empty. Four physical and two mental mutations give 18 + 4 + 52 + 4 + 12 = 90
    // points.
    const std::size_t rows = std::max<std::size_t>({slots_used(p.ch.physical_count), slots_used(p.ch.mental_count), 1});
    return {rows_height(rows, kListRowHeight) + 12, [&p](LayoutPage& page, double x, double y, double w, double h) {
                const double half = (w - kGap) / 2;
                mutation_list(page, {x, y, half, h}, "Physical Mutations", p, p.ch.physical_mutations,
                              p.ch.physical_count, p.ch.physical_mp, nullptr);
                mutation_list(page, {x + half + kGap, y, half, h}, "Mental Mutations", p, p.ch.mental_mutations,
                              p.ch.mental_count, p.ch.mental_mp, &p.ch.mental_mhac);
            }};
}

Band play_band() {
    return {kHeadingHeight + 4 + kCellHeight + 8 + 4, [](LayoutPage& page, double x, double y, double w, double h) {
                const double top = section(page, "In Play", {x, y, w, h});
                const double inner = w - 16;
                // The two boxes are each 4 points short of half the width, and the second starts 4
                // past the middle, so 8 points lie between them.
                field_cell(page, {x + 8, top, inner / 2 - 4, kCellHeight + 4}, "Current Hit Points",
                           "current_hit_points", false);
                field_cell(page, {x + 8 + inner / 2 + 4, top, inner / 2 - 4, kCellHeight + 4}, "Experience",
                           "experience", false);
            }};
}

// The boxes for what the character carries and what the player notes: the
// rest of the page, or a page of their own when too little is left.
Band carried_band() {
    Band band{200, [](LayoutPage& page, double x, double y, double w, double h) {
                  const double half = (w - kGap) / 2;
                  // Equipment and Artifacts share the upper 55 percent, rounded down to a whole
                  // point, and Notes gets the remainder, so the parts and the gap add up to the
                  // band's height. At the least height of 200 that is 105 above and 87 below.
                  const double upper = std::floor((h - kGap) * 0.55);
                  const double lower = h - kGap - upper;
                  const std::pair<const char*, const char*> boxes[] = {{"Equipment", "equipment"}, {"Artifacts", "artifacts"}};
                  for (int i = 0; i < 2; ++i) {
                      const LayoutRect r{x + i * (half + kGap), y, half, upper};
                      const double top = section(page, boxes[i].first, r);
                      // The field fills its frame from below the heading to 4 points above the
                      // lower edge. In a frame 105 points high that leaves 79.
                      page.fields.push_back({boxes[i].second, {r.x + 4, top, r.width - 8, r.y + r.height - top - 4}, true, 9});
                  }
                  const LayoutRect notes{x, y + upper + kGap, w, lower};
                  const double top = section(page, "Notes", notes);
                  page.fields.push_back({"notes", {notes.x + 4, top, notes.width - 8, notes.y + notes.height - top - 4}, true, 9});
              }};
    band.stretches = true;
    band.most = 560;
    return band;
}

void add_titles(SheetLayout& layout, const Parts& p, const RecordMeta& meta) {
    const std::string genotype(genotype_name(p.profile.genotype));
    const std::string name = p.utf8(p.ch.character_name);
    // A character without a name is titled by the genotype alone, without the dash.
    layout.title = name.empty() ? genotype : name + " \u2014 " + genotype;
    layout.author = std::string(p.profile.program_name);
    layout.subject = "Character sheet: " + genotype + ", " + p.utf8(p.ch.class_name) + ", level 1";
    layout.keywords = meta.seed ? "seed " + std::to_string(*meta.seed) : "";
    layout.made = meta.made;
}

// Writes the foot of every page. It has to run after the pages have been moved into the layout,
// because it writes on layout.pages and takes the total from it.
void add_page_heads(SheetLayout& layout, const Parts& p, const RecordMeta& meta, const std::string& roll_code) {
    const double right = layout.size.width - kMargin;
    const double foot = layout.size.height - kMargin - 3;
    std::string seed = meta.seed ? "dice seed " + std::to_string(*meta.seed) : "no dice seed recorded";
    // The code a game master compares with the one --verify prints.
    if (!roll_code.empty()) seed += "  \u00b7  roll code " + roll_code;
    const std::string made = meta.made.empty() ? "" : "  \u00b7  made " + meta.made;
    const std::size_t count = layout.pages.size();
    for (std::size_t i = 0; i < count; ++i) {
        LayoutPage& page = layout.pages[i];
        add_text(page, kMargin, foot, 7.5, Face::regular, Align::left,
             std::string(p.profile.program_name) + "  \u00b7  " + seed + made);
        add_text(page, right, foot, 7.5, Face::regular, Align::right,
             "Page " + std::to_string(i + 1) + " of " + std::to_string(count));
    }
}

}  // namespace

// Turns a padded screen label into a plain one: the blanks at both ends go, then a single colon at
// the end. Blanks in front of that colon stay.
std::string sheet_label(std::string_view padded) {
    std::string text = stripped(padded);
    if (!text.empty() && text.back() == ':') text.pop_back();
    return text;
}

// Two FNV-1a hashes.
std::string document_identifier(std::string_view text) {
    // The two hashes use the same multiplier, written once in decimal and once in hexadecimal. The
    // different starting values and the extra shift in the second loop step keep them apart. The
    // products wrap at 64 bits, which is well defined for unsigned numbers.
    std::uint64_t a = 14695981039346656037ull, b = 0x6c62272e07bb0142ull;
    for (const char c : text) {
        // Without the cast, a byte of 0x80 or above would be sign-extended where char is signed,
        // and the same text would get another identifier there.
        a = (a ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        b = (b ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        b ^= b >> 29;
    }
    // Two numbers of 16 hex digits each, padded with zeros, and the terminating null.
    char hex[33];
    std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(a), static_cast<unsigned long long>(b));
    return hex;
}

// Upper and lower case are equal, so "A4" and "Letter" are accepted. Other text, including the
// empty string or a name with blanks around it, gives no paper.
std::optional<Paper> paper_named(std::string_view name) {
    std::string lower;
    // std::tolower is defined only for values of unsigned char and EOF, so a negative char must be
    // converted first.
    for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "a4") return Paper::a4;
    if (lower == "letter") return Paper::letter;
    return std::nullopt;
}

// The lower-case form, which paper_named reads back. It also goes into the document identifier, so
// changing it changes the identifiers.
std::string_view paper_name(Paper paper) { return paper == Paper::a4 ? "a4" : "letter"; }

// Width and height in points, 72 to the inch: A4 is 210 by 297 mm, and letter is 8.5 by 11 inches,
// or 612 by 792.
PaperSize paper_size(Paper paper) { return paper == Paper::a4 ? PaperSize{595.28, 841.89} : PaperSize{612, 792}; }

SheetLayout sheet_layout(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, Paper paper,
                         const TextCodec& codec) {
    // The last value is the number of cards; 0 marks a sheet, and layout_json then leaves the key
    // out.
    SheetLayout layout{paper, paper_size(paper), {}, {}, {}, {}, {}, {}, {}, {}, 0};
    const Parts p{ch, profile, codec};
    add_titles(layout, p, meta);
    std::string code_page;
    // The codes 0x20 to 0xFF without 0x7F, 223 in all, are converted to UTF-8 in one piece. The
    // counter is an int because a char could not reach the end value 0x100.
    for (int c = 0x20; c < 0x100; ++c)
        if (c != 0x7f) code_page += static_cast<char>(c);
    layout.field_characters = codec.to_utf8(code_page);
    const Json record = record_json(ch, profile, meta, codec);
    // The paper name is part of the hashed text, so the A4 and the letter sheet of one character
    // get different identifiers.
    layout.document_id = document_identifier(record.dump() + std::string(paper_name(paper)));
    // Empty when the record has no roll code; the foot then leaves that part out.
    const std::string roll_code = record.value("roll_code", "");

    // The first page starts its bands 22 points lower to make room for the title line. Pages added
    // later start at the margin and carry no title.
    Sheet sheet{layout, {LayoutPage{}}, kMargin + 22};
    add_text(sheet.page(), kMargin, kMargin + 13, 15, Face::bold, Align::left, "Character Sheet");
    add_text(sheet.page(), layout.size.width - kMargin, kMargin + 13, 9, Face::regular, Align::right,
         std::string(profile.program_name));
    std::vector<Band> bands = {character_band(p), values_band(p)};
    if (is_animal(profile)) {
        bands.push_back(abilities_band(p));
        bands.push_back(characteristics_band(p));
    }
    if (has_mutations(profile)) bands.push_back(mutations_band(p));
    bands.push_back(play_band());
    // The carried band comes last because it takes the space the others leave on the page.
    bands.push_back(carried_band());
    for (const Band& band : bands) place(sheet, band);
    layout.pages = std::move(sheet.pages);
    add_page_heads(layout, p, meta, roll_code);
    return layout;
}

namespace {

// Positions to a hundredth of a point: the same text on every machine.
double rounded(double value) { return std::round(value * 100) / 100; }

Json rect_json(const LayoutRect& r) {
    return {{"x", rounded(r.x)}, {"y", rounded(r.y)}, {"width", rounded(r.width)}, {"height", rounded(r.height)}};
}

Json page_json(const LayoutPage& page) {
    // All five lists are created up front, so a page without fields, for example, still has the
    // key with an empty list.
    Json out = {{"sections", Json::array()}, {"boxes", Json::array()}, {"lines", Json::array()},
                {"texts", Json::array()}, {"fields", Json::array()}};
    for (const LayoutSection& s : page.sections) {
        Json j = rect_json(s.rect);
        j["heading"] = s.heading;
        out["sections"].push_back(j);
    }
    for (const LayoutBox& b : page.boxes) {
        Json j = rect_json(b.rect);
        j["line_width"] = b.line_width;
        out["boxes"].push_back(j);
    }
    for (const LayoutLine& l : page.lines)
        out["lines"].push_back({{"x1", rounded(l.x1)}, {"y1", rounded(l.y1)}, {"x2", rounded(l.x2)},
                                {"y2", rounded(l.y2)}, {"line_width", l.line_width}});
    for (const LayoutText& t : page.texts)
        out["texts"].push_back({{"x", rounded(t.x)}, {"y", rounded(t.y)}, {"size", t.size},
                                {"face", t.face == Face::bold ? "bold" : "regular"},
                                {"align", t.align == Align::left ? "left" : t.align == Align::right ? "right" : "centre"},
                                {"text", t.text}});
    for (const LayoutField& f : page.fields) {
        Json j = rect_json(f.rect);
        j["name"] = f.name;
        j["multiline"] = f.multiline;
        j["font_size"] = f.font_size;
        out["fields"].push_back(j);
    }
    return out;
}

}  // namespace

Json layout_json(const SheetLayout& layout) {
    Json pages = Json::array();
    for (const LayoutPage& page : layout.pages) pages.push_back(page_json(page));
    Json out = {{"format", "chargen-sheet-layout"},
                {"version", 1},
                {"paper", paper_name(layout.paper)},
                {"width", layout.size.width},
                {"height", layout.size.height},
                {"title", layout.title},
                {"author", layout.author},
                {"subject", layout.subject},
                {"keywords", layout.keywords},
                {"made", layout.made},
                {"document_id", layout.document_id},
                {"field_characters", layout.field_characters},
                {"pages", pages}};
    // Present only for a page of stat cards, where it is the number of characters given.
    if (layout.cards > 0) out["cards"] = layout.cards;
    return out;
}

}  // namespace gen
