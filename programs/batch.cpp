/*
 * Makes characters in numbers and writes them to a stream or a file descriptor. The text formats
 * pass through a buffering sink into the overload of run_batch that takes one, which does the
 * making and choosing. The PDF batch has a loop of its own, because its characters become layouts
 * for one document. Both derive each character's seed from the first seed and its position.
 */
#include "programs/batch.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "programs/pdf_sheet.h"
#include "programs/record_files.h"
#include "rules/random_choices.h"

namespace gen {
namespace {

// The text of the batch, written a few characters at a time: memory stays
// flat however many.
class StreamSink final : public BatchSink {
public:
    explicit StreamSink(std::FILE* out) : out_(out) {}
    // The shift binds tighter than the comparison, so the limit is 65536 bytes. A write error
    // shows only when a flush is made, not with each text.
    void write(const std::string& text) override {
        text_ += text;
        if (text_.size() >= 1 << 16) flush();
    }
    bool failed() const override { return failed_; }
    // fwrite may leave bytes in the stream's own buffer, so an error such as a full disk can first
    // appear at the fflush here.
    std::string finish() override {
        flush();
        if (failed_ || std::fflush(out_) != 0 || std::ferror(out_)) return std::strerror(errno);
        return "";
    }
    void message(const std::string& text) override { std::fputs(text.c_str(), stderr); }
    std::optional<std::string> prepare_folder(const std::string& dir) override { return prepare_save_folder(dir); }
    std::string save(const std::string& dir, const std::string& stem, const std::string& text) override {
        std::string error;
        save_file(dir, stem, ".json", text, error);
        return error;
    }

private:
    // After a failure nothing more is written, but the text is still dropped, so memory stays
    // bounded.
    void flush() {
        if (!failed_ && std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size()) failed_ = true;
        text_.clear();
    }
    std::FILE* out_;
    std::string text_;
    bool failed_ = false;
};

}  // namespace

int run_batch(const GenotypeProfile& profile, long long count, BatchFormat format, std::uint32_t seed, std::time_t now,
              std::FILE* out) {
    BatchOrder order;
    order.count = count;
    order.format = format;
    order.seed = seed;
    return run_batch(profile, order, now, out);
}

int run_batch(const GenotypeProfile& profile, const BatchOrder& order, std::time_t now, std::FILE* out) {
    StreamSink sink(out);
    return run_batch(profile, order, now, sink);
}

int run_pdf_batch(const GenotypeProfile& profile, long long count, std::uint32_t seed, std::time_t now, Paper paper,
                  int out_fd, int cards_per_page) {
    const std::string program(profile.program_name);
    PdfStream writer(out_fd);
    RandomChoices choices;
    RecordMeta meta{record_time(now), std::nullopt, RollRecord{std::string(rules_version()), true, {}, {}, {}}};
    std::vector<CardCharacter> page;   // the cards not yet written
    bool written = writer.error().empty();
    for (long long i = 0; i < count && written; ++i) {
        // Wraps modulo 2^32: after seed 4294967295 comes 0.
        const auto own_seed = static_cast<std::uint32_t>(seed + static_cast<std::uint32_t>(i));
        SeededSource source(own_seed);
        Dice dice(source);
        // meta is reused for the whole batch; without this reset a character would carry the
        // throws and choices of those before it.
        meta.roll->log.clear();
        meta.roll->choices = {};
        dice.keep_log(&meta.roll->log);
        Character ch;
        build_character(ch, profile, choices, dice, &meta.roll->choices);
        meta.seed = own_seed;
        if (cards_per_page == 0) {
            written = writer.add(layout_line(ch, profile, meta, paper));
            continue;
        }
        page.push_back({std::move(ch), meta});
        // The last page may be partly filled: 10 characters at 4 a page give pages of 4, 4 and 2.
        if (static_cast<int>(page.size()) == cards_per_page || i + 1 == count) {
            written = writer.add(card_page_line(page, profile, paper, cards_per_page));
            page.clear();
        }
    }
    // finish() stands first so that it runs even when an add failed.
    if (writer.finish() && written) return 0;
    std::fprintf(stderr, "%s: cannot write the PDF: %s\n", program.c_str(),
                 writer.error().empty() ? "the PDF writer stopped" : writer.error().c_str());
    return 1;
}

}  // namespace gen
