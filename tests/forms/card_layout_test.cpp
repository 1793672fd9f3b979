// The pages of stat cards for many characters, two and four a page, on both
// papers: every card inside the printable area and apart from the others,
// every text inside its card, the cut marks between the cards and touching
// none; a character with every mutation slot filled still fits its card; a
// short last page has only its characters' cards; the same characters, the
// same layout.
#include <gtest/gtest.h>

#include "forms/card_layout.h"
#include "programs/text_codec.h"
#include "rules/build.h"
#include "rules/numbers.h"
#include "rules/random_choices.h"
#include "rules/stock_table.h"

namespace gen {
namespace {

// Kept as functions, so a profile is fetched when a test calls profile(), not while statics are
// being initialised.
const GenotypeProfile& (*const kProfiles[])() = {humangen_profile, altergen_profile, beastgen_profile};

// The 1e-6 on every side forgives the rounding of sums of doubles; a card whose edge lies exactly
// on the margin is inside.
bool within(const LayoutRect& inner, const LayoutRect& outer) {
    return inner.x >= outer.x - 1e-6 && inner.y >= outer.y - 1e-6 &&
           inner.x + inner.width <= outer.x + outer.width + 1e-6 && inner.y + inner.height <= outer.y + outer.height + 1e-6;
}

// The comparisons are strict, so cards that share an edge do not overlap: one from x 0 to 10 and
// one from 10 to 20 fail at 10 < 10. Without a tolerance, even a tiny overlap counts.
bool overlap(const LayoutRect& a, const LayoutRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Choices, source and dice are new on each call and the time is fixed, so profile and seed alone
// decide the card. The stock table is loaded here too, so no test relies on another having run
// first.
CardCharacter made(const GenotypeProfile& profile, std::uint32_t seed) {
    load_stock_table();
    RandomChoices choices;
    SeededSource source(seed);
    Dice dice(source);
    CardCharacter card;
    build_character(card.ch, profile, choices, dice);
    card.meta = {"2026-12-24T21:05:00Z", seed};
    return card;
}

// The texts a card holds: those that start and end inside it (the right end
// of a left text is not known here, the PDF check reads it).
void expect_texts_inside(const LayoutPage& page) {
    for (const LayoutText& text : page.texts) {
        // The scissors stand between the cards, so no section could hold them.
        if (text.text == "\u2702") continue;   // a cut mark's
        bool inside = false;
        for (const LayoutSection& s : page.sections) {
            // A right-aligned text's x is its right end, any other's its start. On a card from x
            // 100 to 300, a right-aligned text may stand at 300 but not at 100, a left one at 100
            // but not at 300.
            const bool across = text.align == Align::right ? text.x <= s.rect.x + s.rect.width && text.x > s.rect.x
                                                           : text.x >= s.rect.x && text.x < s.rect.x + s.rect.width;
            // y is the baseline: the text reaches its size above it and a quarter of its size
            // below, so size 8 at y 50 takes 42 to 52. One and the same card must hold it both
            // across and down.
            inside = inside || (across && text.y - text.size >= s.rect.y && text.y + text.size * 0.25 <= s.rect.y + s.rect.height);
        }
        EXPECT_TRUE(inside) << text.text << " at " << text.x << ", " << text.y;
    }
}

void expect_page_sound(const SheetLayout& layout, std::size_t cards) {
    // These two counts are asserted, not just expected, because the page and its sections are
    // indexed by them below.
    ASSERT_EQ(layout.pages.size(), 1u);
    const LayoutPage& page = layout.pages[0];
    const LayoutRect printable{kPrintableMargin, kPrintableMargin, layout.size.width - 2 * kPrintableMargin,
                               layout.size.height - 2 * kPrintableMargin};
    ASSERT_EQ(page.sections.size(), cards);
    // The layout counts the cards really on the page, not its places: three characters at four a
    // page give 3.
    EXPECT_EQ(layout.cards, static_cast<int>(cards));
    EXPECT_TRUE(page.fields.empty());
    for (std::size_t i = 0; i < cards; ++i) {
        EXPECT_TRUE(within(page.sections[i].rect, printable)) << page.sections[i].heading;
        // Starting at i + 1 compares each pair once, which is enough because overlap gives the
        // same answer either way round; four cards make six pairs.
        for (std::size_t j = i + 1; j < cards; ++j)
            EXPECT_FALSE(overlap(page.sections[i].rect, page.sections[j].rect))
                << page.sections[i].heading << " and " << page.sections[j].heading;
    }
    for (const LayoutBox& box : page.boxes) EXPECT_TRUE(within(box.rect, printable));
    for (const LayoutLine& line : page.lines) {
        // The area the line inks: its ends may come in either order, and half its width is added
        // all round. A line of width 2 from 10,20 to 50,20 covers x 9 to 51 and y 19 to 21.
        const LayoutRect r{std::min(line.x1, line.x2) - line.line_width / 2, std::min(line.y1, line.y2) - line.line_width / 2,
                           std::abs(line.x2 - line.x1) + line.line_width, std::abs(line.y2 - line.y1) + line.line_width};
        EXPECT_TRUE(within(r, printable));
        // A card's own rule lies on it; a cut mark touches no card.
        const LayoutRect bare{std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::abs(line.x2 - line.x1),
                              std::abs(line.y2 - line.y1)};
        // on_card takes the line without its width, so a rule along a card's edge still lies on
        // that card. touches takes it with its width, so a cut mark must clear the cards by its
        // ink too.
        bool on_card = false, touches = false;
        for (const LayoutSection& s : page.sections) {
            on_card = on_card || within(bare, s.rect);
            touches = touches || overlap(r, s.rect);
        }
        // Passes a line wholly on one card or clear of them all; one that runs from a card into
        // the gap fails.
        EXPECT_TRUE(on_card || !touches) << line.x1 << ", " << line.y1 << " to " << line.x2 << ", " << line.y2;
    }
    // This takes in the scissors as well, which expect_texts_inside skips.
    for (const LayoutText& text : page.texts) EXPECT_GE(text.y - text.size, kPrintableMargin) << text.text;
    expect_texts_inside(page);
}

TEST(CardLayout, EveryCardInsideThePrintableAreaAndApartItsTextsInside) {
    for (const auto profile : kProfiles) {
        for (const Paper paper : {Paper::a4, Paper::letter}) {
            for (const int per_page : {2, 4}) {
                // The step is the page's size, so the pages are full and seeds 1 to 120 are each
                // used once: 60 pages of two, or 30 of four.
                for (std::uint32_t first = 1; first <= 120; first += static_cast<std::uint32_t>(per_page)) {
                    SCOPED_TRACE(std::string(profile().program_name) + " seeds from " + std::to_string(first) + " " +
                                 std::string(paper_name(paper)) + ", " + std::to_string(per_page) + " a page");
                    std::vector<CardCharacter> characters;
                    for (int i = 0; i < per_page; ++i)
                        characters.push_back(made(profile(), first + static_cast<std::uint32_t>(i)));
                    const SheetLayout layout = card_layout(characters, profile(), paper, per_page, utf8_codec());
                    expect_page_sound(layout, characters.size());
                    // The cards must stand in the order the characters were given. The name is
                    // trimmed and turned into UTF-8 first, because the heading is expected in that
                    // form.
                    for (std::size_t i = 0; i < characters.size(); ++i)
                        EXPECT_EQ(layout.pages[0].sections[i].heading,
                                  utf8_codec().to_utf8(trimmed(characters[i].ch.character_name)));
                }
            }
        }
    }
}

TEST(CardLayout, EveryMutationSlotFilledStillFitsItsCard) {
    for (const auto profile : {altergen_profile, beastgen_profile}) {
        // Seed 5 only supplies the rest of the character; both counts and every mutation name are
        // overwritten, whatever the dice gave.
        CardCharacter crowded = made(profile(), 5);
        crowded.ch.physical_count = kMutationSlots;
        crowded.ch.mental_count = kMutationSlots;
        for (int i = 0; i < kMutationSlots; ++i) {
            crowded.ch.physical_mutations[static_cast<std::size_t>(i)].name = "Heightened Physical Attribute";
            crowded.ch.mental_mutations[static_cast<std::size_t>(i)].name = "Heightened Mental Attribute";
        }
        for (const Paper paper : {Paper::a4, Paper::letter}) {
            for (const int per_page : {2, 4}) {
                SCOPED_TRACE(std::string(paper_name(paper)) + ", " + std::to_string(per_page) + " a page");
                const SheetLayout layout = card_layout({crowded}, profile(), paper, per_page, utf8_codec());
                expect_page_sound(layout, 1);
                const LayoutRect& card = layout.pages[0].sections[0].rect;
                int shown = 0;
                // y grows down the page, so the largest baseline is the lowest name, and 0 is
                // above any of them.
                double lowest = 0;
                // The names were set in full, but the card is expected to print them shortened.
                for (const LayoutText& text : layout.pages[0].texts)
                    if (text.text == "Heightened Phys. Att." || text.text == "Heightened Ment. Att.") {
                        ++shown;
                        lowest = std::max(lowest, text.y);
                    }
                // Each slot must be printed exactly once. Without this count, a layout that
                // dropped names would still pass the check of the lowest one.
                EXPECT_EQ(shown, 2 * kMutationSlots);
                // The bottom 16 units of the card are kept for its foot, so the last name's
                // baseline must stay above them.
                EXPECT_LT(lowest, card.y + card.height - 16) << "the last mutation runs into the card's foot";
            }
        }
    }
}

TEST(CardLayout, AShortPageTheSameCharactersTheSameLayout) {
    for (const auto profile : kProfiles) {
        const std::vector<CardCharacter> three = {made(profile(), 7), made(profile(), 8), made(profile(), 9)};
        const SheetLayout short_page = card_layout(three, profile(), Paper::a4, 4, utf8_codec());
        expect_page_sound(short_page, 3);
        EXPECT_EQ(short_page.keywords, "seeds 7 to 9");
        const Json first = layout_json(short_page);
        // The whole layout is compared, identifier included, so nothing that changes from one call
        // to the next may enter it.
        EXPECT_EQ(first, layout_json(card_layout(three, profile(), Paper::a4, 4, utf8_codec())));
        EXPECT_EQ(first["cards"], 3);
        // The identifier must depend on the paper and, in the next check, on which characters are
        // on the page.
        EXPECT_NE(first["document_id"], layout_json(card_layout(three, profile(), Paper::letter, 4, utf8_codec()))["document_id"]);
        EXPECT_NE(first["document_id"], layout_json(card_layout({three[0], three[1]}, profile(), Paper::a4, 4, utf8_codec()))["document_id"]);
    }
}

}  // namespace
}  // namespace gen
