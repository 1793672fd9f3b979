// The web pages' sheet layout: the PDF sheet's page of a record, laid out by
// the same code as the terminal's (forms/), in a small program of its own
// that a page loads only when a PDF is asked for, so that the pages' first
// load stays as it is. The page draws the layout with its PDF library.
#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include "forms/sheet_layout.h"
#include "programs/text_codec.h"
#include "rules/record.h"
#include "rules/stock_table.h"

namespace {

std::string answer;   // kept until the next call, for the page to read

}  // namespace

// The layout (one line of JSON) of the record `record_text` of `program` on
// `paper` ("a4" or "letter"); {"error": "..."} when the record is refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sheet_layout_of(const char* program, const char* record_text,
                                                            const char* paper) {
    gen::load_stock_table();
    const gen::GenotypeProfile* profile = gen::profile_named(program);
    const std::optional<gen::Paper> size = gen::paper_named(paper);
    gen::Character ch;
    gen::RecordMeta meta;
    if (profile == nullptr || !size) {
        answer = gen::Json{{"error", "no such program or paper"}}.dump();
    } else if (const auto fault = gen::read_record_text(record_text, *profile, gen::utf8_codec(), ch, meta)) {
        answer = gen::Json{{"error", fault->field.empty() ? fault->reason : fault->field + ": " + fault->reason}}.dump();
    } else {
        answer = gen::layout_json(gen::sheet_layout(ch, *profile, meta, *size, gen::utf8_codec())).dump();
    }
    return answer.c_str();
}
