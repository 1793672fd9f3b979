// Writes the sheet layout of a record: record_layout PROGRAM a4|letter reads
// one record on stdin and writes its layout (one line of JSON, as the PDF
// writer reads it) to stdout; a refused record gives the field and the
// reason on stderr and exit status 65. For records the programs never make.
//
// record_layout PROGRAM a4|letter 2|4 reads records as JSON Lines and writes
// the layouts of their pages of stat cards, one line a page.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "programs/pdf_sheet.h"
#include "programs/text_codec.h"
#include "rules/stock_table.h"

namespace {

// The record in `text` as the programs read it; false (with the reason on
// stderr) when refused.
bool read_record(const std::string& text, const gen::GenotypeProfile& profile, gen::Character& ch, gen::RecordMeta& meta) {
    if (const auto error = gen::read_record_text(text, profile, gen::utf8_codec(), ch, meta)) {
        std::fprintf(stderr, "record_layout: %s %s\n", error->field.c_str(), error->reason.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const gen::GenotypeProfile* profile = argc == 3 || argc == 4 ? gen::profile_named(argv[1]) : nullptr;
    const std::optional<gen::Paper> paper = profile ? gen::paper_named(argv[2]) : std::nullopt;
    const int per_page = argc == 4 ? std::atoi(argv[3]) : 0;
    if (profile == nullptr || !paper || (argc == 4 && !gen::cards_per_page_valid(per_page))) {
        std::fprintf(stderr, "usage: record_layout HUMANGEN|ALTERGEN|BEASTGEN a4|letter [2|4] < record.json\n");
        return 2;
    }
    gen::load_stock_table();
    std::string out;
    if (per_page == 0) {
        const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        gen::Character ch;
        gen::RecordMeta meta;
        if (!read_record(text, *profile, ch, meta)) return 65;
        out = gen::layout_line(ch, *profile, meta, *paper);
    } else {
        std::vector<gen::CardCharacter> page;
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line.empty()) continue;
            gen::CardCharacter card;
            if (!read_record(line, *profile, card.ch, card.meta)) return 65;
            page.push_back(std::move(card));
            if (static_cast<int>(page.size()) == per_page) {
                out += gen::card_page_line(page, *profile, *paper, per_page);
                page.clear();
            }
        }
        if (!page.empty()) out += gen::card_page_line(page, *profile, *paper, per_page);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
