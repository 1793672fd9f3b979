#include "forms/card_layout.h"

#include <algorithm>
#include <string>

#include "rules/mutations.h"
#include "rules/numbers.h"

namespace gen {
namespace {

// The page's measures, in points. As on the sheet, the content keeps a
// little more than the printable margin.
constexpr double kMargin = kPrintableMargin + 4;
constexpr double kGutter = 18;        // between two cards: the cut runs down its middle
constexpr double kPad = 7;            // inside a card's frame
constexpr double kHeaderHeight = 47;  // the name and the three lines under it
constexpr double kFooterHeight = 16;  // the seed and the roll code
constexpr double kRow = 9.5;          // a value, a skill, a mutation
constexpr double kHeadingRow = 11;    // a block's heading
constexpr double kBlockGap = 6;
constexpr double kColumnGap = 12;     // between a wide card's two columns, and a block's halves
constexpr double kLeastNotes = 36;    // a Notes box smaller than this is left out
// A card this wide (two a page) has its blocks in two columns.
constexpr double kWideCard = 400;

constexpr double kNameSize = 10;   // twenty W, the longest name, fit the narrowest card
constexpr double kLineSize = 8;
constexpr double kTextSize = 7.5;
constexpr double kFootSize = 7;
constexpr double kFrame = 0.8;
constexpr double kRule = 0.4;
constexpr double kCut = 0.4;
constexpr double kDash = 4;
constexpr double kDashGap = 3;

// One card's character, and what its blocks are made of.
struct Card {
    const CardCharacter& c;
    const GenotypeProfile& profile;
    const TextCodec& codec;
    std::string roll_code;

    std::string utf8(std::string_view cp437) const { return codec.to_utf8(trimmed(cp437)); }
};

struct Row {
    std::string label;
    std::string value;
};

// A label on the left, its value at the right end of `width`.
void value_row(LayoutPage& page, double x, double y, double width, const Row& row, double size = kTextSize) {
    add_text(page, x, y + 7, size, Face::regular, Align::left, row.label);
    add_text(page, x + width, y + 7, size, Face::bold, Align::right, row.value);
}

void heading(LayoutPage& page, double x, double y, const std::string& title) {
    add_text(page, x, y + 8, kTextSize, Face::bold, Align::left, title);
}

// The attributes, and beside them the values a fight asks for.
constexpr double kValuesHeight = kAttributeCount * kRow + 2;

void values_block(LayoutPage& page, const Card& card, double x, double y, double width) {
    const Character& ch = card.c.ch;
    const double half = (width - kColumnGap) / 2;
    for (int a = 0; a < kAttributeCount; ++a)
        value_row(page, x, y + a * kRow, half,
                  {std::string(kAttributeNames[static_cast<std::size_t>(a)]),
                   std::to_string(ch.attributes[static_cast<std::size_t>(a)])});
    const Row fight[] = {{"Hit Points", std::to_string(ch.hit_points)},
                         {"AC", std::to_string(ch.ac)},
                         {"MD", std::to_string(ch.md)},
                         {"THAC Melee", std::to_string(ch.thac_melee)},
                         {"THAC Ranged", std::to_string(ch.thac_ranged)}};
    double at = y;
    for (const Row& row : fight) {
        value_row(page, x + half + kColumnGap, at, half, row);
        at += kRow;
    }
}

double skills_height(const Character& ch) {
    return kHeadingRow + (1 + std::clamp<int>(ch.skill_count, 0, 5)) * kRow;
}

void skills_block(LayoutPage& page, const Card& card, double x, double y, double width) {
    const Character& ch = card.c.ch;
    heading(page, x, y, "Skills");
    y += kHeadingRow;
    const Row basics[] = {{"Read/Write", trimmed(ch.read_write_result)},
                          {"Swim", trimmed(ch.swim_result)},
                          {"Ride", trimmed(ch.ride_result)}};
    for (int i = 0; i < 3; ++i)
        add_text(page, x + i * width / 3, y + 7, kTextSize, Face::regular, Align::left,
             basics[i].label + ": " + basics[i].value);
    y += kRow;
    for (int i = 0; i < ch.skill_count && i < 5; ++i) {
        const auto s = static_cast<std::size_t>(i);
        value_row(page, x, y, width, {card.utf8(ch.skill_names[s]), std::to_string(ch.skill_ratings[s])});
        y += kRow;
    }
}

// The mutations by their short names, the physical ones and then the mental
// ones, each list under its heading, in two columns.
struct Item {
    std::string text;
    bool heading;
};

std::vector<Item> mutation_items(const Card& card) {
    const Character& ch = card.c.ch;
    std::vector<Item> items;
    const auto list = [&](const char* title, const std::array<MutationEntry, kMutationSlots>& slots, i16 count) {
        items.push_back({title, true});
        for (std::size_t i = 0; i < slots_used(count); ++i)
            items.push_back({card.utf8(short_mutation_name(slots[i].name, kShortMutationWidth)), false});
        if (slots_used(count) == 0) items.push_back({"None", false});
    };
    list("Physical", ch.physical_mutations, ch.physical_count);
    list("Mental", ch.mental_mutations, ch.mental_count);
    return items;
}

// Where the second column starts: at the mental list when each list fits a
// column of `room`, else half way (never just after a heading).
std::size_t column_break(const std::vector<Item>& items, double room) {
    std::size_t mental = 1;
    while (mental < items.size() && !items[mental].heading) ++mental;
    const double rows = static_cast<double>(std::max(mental, items.size() - mental));
    if (kHeadingRow + rows * kRow <= room) return mental;
    std::size_t at = (items.size() + 1) / 2;
    if (at > 0 && items[at - 1].heading) --at;
    return at;
}

double mutation_rows(const std::vector<Item>& items, double room) {
    const std::size_t at = column_break(items, room);
    return static_cast<double>(std::max(at, items.size() - at));
}

// The rows keep their pitch while they fit in `room`, and close up when
// they do not (a character with very many mutations). The height taken.
double mutations_block(LayoutPage& page, const Card& card, double x, double y, double width, double room) {
    const std::vector<Item> items = mutation_items(card);
    heading(page, x, y, "Mutations");
    const double rows = mutation_rows(items, room);
    const double pitch = std::min(kRow, (room - kHeadingRow) / rows);
    const double size = std::min(kTextSize, pitch * 0.8);
    const double half = (width - kColumnGap) / 2;
    const std::size_t second = column_break(items, room);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double column_x = i < second ? x : x + half + kColumnGap;
        const double row = static_cast<double>(i < second ? i : i - second);
        add_text(page, column_x + (items[i].heading ? 0 : 4), y + kHeadingRow + row * pitch + pitch * 0.74, size,
             items[i].heading ? Face::bold : Face::regular, Align::left, items[i].text);
    }
    return kHeadingRow + rows * pitch;
}

// An empty box to write in, when there is room for one.
void notes_box(LayoutPage& page, double x, double y, double width, double bottom) {
    if (bottom - y < kLeastNotes) return;
    page.boxes.push_back({{x, y, width, bottom - y}, kRule});
    add_text(page, x + 3, y + 8, kFootSize, Face::regular, Align::left, "Notes");
}

std::string seed_line(const Card& card) {
    std::string line =
        card.c.meta.seed ? "seed " + std::to_string(*card.c.meta.seed) : std::string("no dice seed recorded");
    // The code a game master compares with the one --verify prints.
    if (!card.roll_code.empty()) line += "  \u00b7  roll code " + card.roll_code;
    return line;
}

void draw_card(LayoutPage& page, const Card& card, LayoutRect rect) {
    const Character& ch = card.c.ch;
    const std::string name = card.utf8(ch.character_name);
    page.sections.push_back({name, rect});
    page.boxes.push_back({rect, kFrame});
    const double x = rect.x + kPad;
    const double width = rect.width - 2 * kPad;
    add_text(page, x, rect.y + 15, kNameSize, Face::bold, Align::left, name);
    const std::string kind = is_animal(card.profile) ? card.utf8(ch.stock.name) : std::string(genotype_name(card.profile.genotype));
    add_text(page, x, rect.y + 26.5, kLineSize, Face::regular, Align::left, kind + "  \u00b7  " + card.utf8(ch.class_name));
    add_text(page, x, rect.y + 37, kLineSize, Face::regular, Align::left, card.utf8(ch.alliance_name));
    page.lines.push_back({rect.x, rect.y + kHeaderHeight - 5, rect.x + rect.width, rect.y + kHeaderHeight - 5, kRule});

    const double bottom = rect.y + rect.height - kFooterHeight;
    page.lines.push_back({rect.x, bottom, rect.x + rect.width, bottom, kRule});
    add_text(page, x, rect.y + rect.height - 5.5, kFootSize, Face::regular, Align::left, seed_line(card));
    add_text(page, x + width, rect.y + rect.height - 5.5, kFootSize, Face::regular, Align::right,
         std::string(card.profile.program_name));

    const bool mutants = has_mutations(card.profile);
    double y = rect.y + kHeaderHeight;
    // A wide card: the values and skills on the left, the mutations and the
    // notes on the right; a narrow one: all in one column.
    values_block(page, card, x, y, rect.width >= kWideCard ? (width - kColumnGap) / 2 : width);
    y += kValuesHeight + kBlockGap;
    if (rect.width >= kWideCard) {
        const double column = (width - kColumnGap) / 2;
        skills_block(page, card, x, y, column);
        double right = rect.y + kHeaderHeight;
        const double right_x = x + column + kColumnGap;
        if (mutants) right += mutations_block(page, card, right_x, right, column, bottom - 4 - right) + kBlockGap;
        notes_box(page, right_x, right, column, bottom - 4);
        return;
    }
    skills_block(page, card, x, y, width);
    y += skills_height(ch) + kBlockGap;
    if (mutants) y += mutations_block(page, card, x, y, width, bottom - 4 - y) + kBlockGap;
    notes_box(page, x, y, width, bottom - 4);
}

// A dashed line from (x1, y1) to (x2, y2), horizontal or vertical, with
// scissors at its start.
void cut_line(LayoutPage& page, double x1, double y1, double x2, double y2) {
    const bool across = y1 == y2;
    if (across)
        add_text(page, x1, y1 + 3, 9, Face::regular, Align::left, "\u2702");
    else
        add_text(page, x1, y1 + 8, 9, Face::regular, Align::centre, "\u2702");
    const double length = across ? x2 - x1 : y2 - y1;
    for (double at = 13; at < length; at += kDash + kDashGap) {
        const double end = std::min(at + kDash, length);
        if (across)
            page.lines.push_back({x1 + at, y1, x1 + end, y1, kCut});
        else
            page.lines.push_back({x1, y1 + at, x1, y1 + end, kCut});
    }
}

}  // namespace

bool cards_per_page_valid(int per_page) { return per_page == 2 || per_page == 4; }

SheetLayout card_layout(const std::vector<CardCharacter>& characters, const GenotypeProfile& profile, Paper paper,
                        int per_page, const TextCodec& codec) {
    SheetLayout layout{paper, paper_size(paper), {}, {}, {}, {}, {}, {}, {}, {}, static_cast<int>(characters.size())};
    const int columns = per_page == 4 ? 2 : 1;
    const int rows = 2;
    const double card_width = (layout.size.width - 2 * kMargin - (columns - 1) * kGutter) / columns;
    const double card_height = (layout.size.height - 2 * kMargin - (rows - 1) * kGutter) / rows;

    LayoutPage page;
    std::string records, names;
    for (std::size_t i = 0; i < characters.size() && i < static_cast<std::size_t>(per_page); ++i) {
        const Json record = record_json(characters[i].ch, profile, characters[i].meta, codec);
        records += record.dump();
        const Card card{characters[i], profile, codec, record.value("roll_code", "")};
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        draw_card(page, card,
                  {kMargin + column * (card_width + kGutter), kMargin + row * (card_height + kGutter), card_width,
                   card_height});
        names += (names.empty() ? "" : ", ") + card.utf8(characters[i].ch.character_name);
    }
    for (int column = 1; column < columns; ++column) {
        const double x = kMargin + column * (card_width + kGutter) - kGutter / 2;
        cut_line(page, x, kMargin, x, layout.size.height - kMargin);
    }
    for (int row = 1; row < rows; ++row) {
        const double y = kMargin + row * (card_height + kGutter) - kGutter / 2;
        cut_line(page, kMargin, y, layout.size.width - kMargin, y);
    }
    layout.pages.push_back(std::move(page));

    const std::string genotype(genotype_name(profile.genotype));
    layout.title = "Stat cards \u2014 " + genotype;
    layout.author = std::string(profile.program_name);
    layout.subject = "Stat cards: " + names;
    if (!characters.empty()) {
        const auto& first = characters.front().meta;
        const auto& last = characters.back().meta;
        if (first.seed && last.seed)
            layout.keywords = *first.seed == *last.seed ? "seed " + std::to_string(*first.seed)
                                                        : "seeds " + std::to_string(*first.seed) + " to " +
                                                              std::to_string(*last.seed);
        layout.made = first.made;
    }
    layout.document_id = document_identifier(records + std::string(paper_name(paper)) + std::to_string(per_page));
    return layout;
}

}  // namespace gen
