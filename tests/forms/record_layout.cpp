// Writes the sheet layout of a record: record_layout PROGRAM a4|letter reads
// one record on stdin and writes its layout (one line of JSON, as the PDF
// writer reads it) to stdout; a refused record gives the field and the
// reason on stderr and exit status 65. For records the programs never make.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "programs/pdf_sheet.h"
#include "programs/text_codec.h"
#include "rules/stock_table.h"

int main(int argc, char** argv) {
    const gen::GenotypeProfile* profile = argc == 3 ? gen::profile_named(argv[1]) : nullptr;
    const std::optional<gen::Paper> paper = argc == 3 ? gen::paper_named(argv[2]) : std::nullopt;
    if (profile == nullptr || !paper) {
        std::fprintf(stderr, "usage: record_layout HUMANGEN|ALTERGEN|BEASTGEN a4|letter < record.json\n");
        return 2;
    }
    gen::load_stock_table();
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    gen::Character ch;
    gen::RecordMeta meta;
    if (const auto error = gen::read_record_text(text, *profile, gen::utf8_codec(), ch, meta)) {
        std::fprintf(stderr, "record_layout: %s %s\n", error->field.c_str(), error->reason.c_str());
        return 65;
    }
    const std::string line = gen::layout_line(ch, *profile, meta, *paper);
    std::fwrite(line.data(), 1, line.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
