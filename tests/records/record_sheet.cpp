// Writes the sheet of a record file: record_sheet PROGRAM
// markdown|text|csv|roster|foundry reads one record on stdin and writes its
// Markdown or text sheet, its CSV or roster table (a head and its one row),
// or its Foundry actor to stdout, as --batch would have written it; a refused record gives the field and the
// reason on stderr and exit status 65. For the Markdown test's hostile names,
// which the name maker never makes.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "programs/text_codec.h"
#include "rules/record.h"
#include "rules/foundry_actor.h"
#include "rules/record_rows.h"
#include "rules/sheet_files.h"
#include "rules/stock_table.h"

int main(int argc, char** argv) {
    const std::string format = argc == 3 ? argv[2] : "";
    const gen::GenotypeProfile* profile = argc == 3 ? gen::profile_named(argv[1]) : nullptr;
    if (profile == nullptr || (format != "markdown" && format != "text" && format != "csv" && format != "roster" &&
                               format != "foundry")) {
        std::fprintf(stderr, "usage: record_sheet HUMANGEN|ALTERGEN|BEASTGEN markdown|text|csv|roster|foundry < record.json\n");
        return 2;
    }
    gen::load_stock_table();
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    gen::Character ch;
    gen::RecordMeta meta;
    if (const auto error = gen::read_record_text(text, *profile, gen::utf8_codec(), ch, meta)) {
        std::fprintf(stderr, "record_sheet: %s %s\n", error->field.c_str(), error->reason.c_str());
        return 65;
    }
    std::string sheet;
    if (format == "markdown") {
        sheet = gen::markdown_sheet(ch, *profile, gen::utf8_codec());
    } else if (format == "text") {
        sheet = gen::text_sheet(ch, *profile, gen::utf8_codec());
    } else {
        const gen::Json record = gen::Json::parse(text);
        if (format == "csv") {
            sheet = gen::csv_of(record, *profile);
        } else if (format == "roster") {
            sheet = gen::roster_of(record, *profile);
        } else {
            sheet = gen::foundry_actor(record, *profile).dump(2) + "\n";
        }
    }
    std::fwrite(sheet.data(), 1, sheet.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
