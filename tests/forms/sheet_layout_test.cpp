// The sheet's page for many characters on both papers: every section inside
// the printable area, none over another, each text inside a section or the
// page's head and foot, each field inside its box; a Pure Strain Human on
// one page; the same record, the same layout.
#include <gtest/gtest.h>

#include "forms/sheet_layout.h"
#include "programs/text_codec.h"
#include "rules/build.h"
#include "rules/random_choices.h"
#include "rules/stock_table.h"

namespace gen {
namespace {

const GenotypeProfile& (*const kProfiles[])() = {humangen_profile, altergen_profile, beastgen_profile};

// Only the right and bottom edges, which are sums, get the 1e-6 for rounding; the left and top
// edges must not pass the outer ones at all.
bool within(const LayoutRect& inner, const LayoutRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width + 1e-6 &&
           inner.y + inner.height <= outer.y + outer.height + 1e-6;
}

// Sections that merely share an edge do not overlap, because the comparisons are strict.
bool overlap(const LayoutRect& a, const LayoutRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Builds the character from scratch with its own dice and a fixed time, so the same profile, seed
// and paper must give the same layout on every call.
SheetLayout layout_of(const GenotypeProfile& profile, std::uint32_t seed, Paper paper) {
    load_stock_table();
    RandomChoices choices;
    SeededSource source(seed);
    Dice dice(source);
    Character ch;
    build_character(ch, profile, choices, dice);
    return sheet_layout(ch, profile, {"2026-12-24T21:05:00Z", seed}, paper, utf8_codec());
}

TEST(SheetLayout, EverySectionInsideThePrintableAreaAndApart) {
    for (const auto profile : kProfiles) {
        for (const Paper paper : {Paper::a4, Paper::letter}) {
            for (std::uint32_t seed = 1; seed <= 150; ++seed) {
                const SheetLayout layout = layout_of(profile(), seed, paper);
                SCOPED_TRACE(std::string(profile().program_name) + " seed " + std::to_string(seed) + " " +
                             std::string(paper_name(paper)));
                const LayoutRect printable{kPrintableMargin, kPrintableMargin, layout.size.width - 2 * kPrintableMargin,
                                           layout.size.height - 2 * kPrintableMargin};
                // The other genotypes may run on to a second page, but never to a third.
                if (profile().genotype == Genotype::pure_strain_human) {
                    ASSERT_EQ(layout.pages.size(), 1u);
                }
                ASSERT_LE(layout.pages.size(), 2u);
                for (const LayoutPage& page : layout.pages) {
                    for (std::size_t i = 0; i < page.sections.size(); ++i) {
                        EXPECT_TRUE(within(page.sections[i].rect, printable)) << page.sections[i].heading;
                        // Sections are compared only with later ones on their own page; two on
                        // different pages may well have the same place.
                        for (std::size_t j = i + 1; j < page.sections.size(); ++j)
                            EXPECT_FALSE(overlap(page.sections[i].rect, page.sections[j].rect))
                                << page.sections[i].heading << " and " << page.sections[j].heading;
                    }
                    for (const LayoutBox& box : page.boxes) EXPECT_TRUE(within(box.rect, printable));
                    for (const LayoutField& field : page.fields) {
                        bool framed = false;
                        // Any one section that holds the whole field will do; a field that lies
                        // half in each of two neighbours fails.
                        for (const LayoutSection& s : page.sections) framed = framed || within(field.rect, s.rect);
                        EXPECT_TRUE(framed) << field.name;
                    }
                    // Texts may stand in the page's head or foot, outside every section, so only
                    // the margins above and below bound them. From its baseline a text takes its
                    // size upwards and a quarter of it downwards: size 12 at y 100 reaches from 88
                    // to 103.
                    for (const LayoutText& text : page.texts) {
                        EXPECT_GE(text.y - text.size, kPrintableMargin) << text.text;
                        EXPECT_LE(text.y + text.size * 0.25, layout.size.height - kPrintableMargin) << text.text;
                    }
                }
            }
        }
    }
}

TEST(SheetLayout, TheSameRecordTheSameLayoutAnotherRecordAnotherIdentifier) {
    for (const auto profile : kProfiles) {
        const Json first = layout_json(layout_of(profile(), 7, Paper::a4));
        // layout_of rolls the character anew, so this compares two separate builds and not one
        // character laid out twice.
        EXPECT_EQ(first, layout_json(layout_of(profile(), 7, Paper::a4)));
        // Another seed, and in the next check another paper, must each change the identifier by
        // itself.
        EXPECT_NE(first["document_id"], layout_json(layout_of(profile(), 8, Paper::a4))["document_id"]);
        EXPECT_NE(first["document_id"], layout_json(layout_of(profile(), 7, Paper::letter))["document_id"]);
        EXPECT_EQ(first["document_id"].get<std::string>().size(), 32u);
    }
}

}  // namespace
}  // namespace gen
