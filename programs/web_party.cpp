// The start page's "Make a party": characters made to order by the
// terminal's batch code (batch_order.cpp), written to memory, in a small
// program of its own that the page loads only when a party is asked for, so
// that the page's first load stays as it is.
#include <emscripten/emscripten.h>

#include <ctime>
#include <optional>
#include <string>

#include "programs/batch.h"
#include "programs/text_codec.h"
#include "rules/file_names.h"
#include "rules/record.h"
#include "rules/stock_table.h"

namespace {

std::string answer;   // kept until the next call, for the page to read

// The batch's text and messages, kept whole: a party is a few characters.
class MemorySink final : public gen::BatchSink {
public:
    void write(const std::string& text) override { text_ += text; }
    bool failed() const override { return false; }
    std::string finish() override { return ""; }
    void message(const std::string& text) override { messages_ += text; }
    // The page downloads what it is given: it has no folders.
    std::optional<std::string> prepare_folder(const std::string&) override {
        return "the web page writes no folders";
    }
    std::string save(const std::string&, const std::string&, const std::string&) override {
        return "the web page writes no folders";
    }
    const std::string& text() const { return text_; }
    const std::string& messages() const { return messages_; }

private:
    std::string text_;
    std::string messages_;
};

// The formats the page offers, by the names of the terminal's --format: all
// but the sheets' (Markdown, text, PDF).
std::optional<gen::BatchFormat> offered_format(const std::string& name) {
    const std::optional<gen::BatchFormat> format = gen::format_named(name);
    if (format == gen::BatchFormat::markdown || format == gen::BatchFormat::text || format == gen::BatchFormat::pdf)
        return std::nullopt;
    return format;
}

gen::Json party(const gen::Json& asked) {
    const gen::GenotypeProfile* profile = gen::profile_named(asked.value("program", ""));
    const std::optional<gen::BatchFormat> format = offered_format(asked.value("format", "jsonl"));
    if (profile == nullptr || !format) return {{"status", 2}, {"message", "no such program or format\n"}};
    gen::BatchOrder order;
    order.count = asked.value("count", 1LL);
    order.seed = asked.value("seed", 0U);
    order.format = *format;
    order.where = asked.value("where", std::vector<std::string>{});
    if (asked.contains("each") && asked["each"].is_string()) order.each = asked["each"].get<std::string>();
    MemorySink sink;
    const int status = gen::run_batch(*profile, order, std::time(nullptr), sink);
    gen::Json result{{"status", status}, {"text", sink.text()}, {"message", sink.messages()}};
    if (order.format == gen::BatchFormat::jsonl) {
        // Each record's file name, as --output names the batch's files: the
        // character's name and its seed.
        gen::Json stems = gen::Json::array();
        std::size_t from = 0;
        for (std::size_t end; (end = sink.text().find('\n', from)) != std::string::npos; from = end + 1) {
            const gen::Json record = gen::Json::parse(sink.text().substr(from, end - from), nullptr, false);
            const std::string name = gen::utf8_codec().to_cp437(record.value("name", "")).value_or("");
            stems.push_back(gen::seeded_file_stem(name, profile->program_name, record.value("seed", 0U)));
        }
        result["stems"] = std::move(stems);
    }
    return result;
}

}  // namespace

// The party of `order_json`: {"program", "count", "seed", "where": [...],
// "each", "format"} as the terminal's --batch, --seed, --where, --each and
// --format; answers {"status", "text", "message"} (the exit status, what
// the terminal writes on stdout and on stderr), with "stems" for jsonl.
extern "C" EMSCRIPTEN_KEEPALIVE const char* party_of(const char* order_json) {
    gen::load_stock_table();
    const gen::Json asked = gen::Json::parse(order_json, nullptr, false);
    answer = (asked.is_object() ? party(asked) : gen::Json{{"status", 2}, {"message", "the order is not JSON\n"}})
                 .dump(-1, ' ', false, gen::Json::error_handler_t::replace);
    return answer.c_str();
}
