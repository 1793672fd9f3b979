#include "programs/run_program.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/terminal/message_text.h"
#include "platform/terminal/terminal.h"
#include "programs/batch.h"
#include "programs/command_line.h"
#include "programs/driver.h"
#include "programs/file_printer.h"
#include "programs/pdf_sheet.h"
#include "programs/record_files.h"
#include "programs/text_codec.h"
#include "programs/verify_files.h"

namespace {

// Exit status of a record file that cannot be used (sysexits' EX_DATAERR).
constexpr int kBadRecord = 65;

// Where the characters of this run went, and why a print into a file failed,
// said once the terminal is back. A save that failed is said even when a
// signal ends the program: the user cannot know it otherwise, and the
// character is lost with the program. The rest is not (a print that failed
// showed the PRINTER ERROR box at the time).
struct LeavingReport {
    std::string program;
    std::vector<std::string> lines;
    std::string unsaved;   // the lines of failed saves, for a signal

    void saved(const gen::Character& ch, const gen::SavedCharacter& files) {
        // The name is kept in the code page; the terminal reads UTF-8.
        const std::string who =
            ch.character_name.empty() ? "the character" : gen::utf8_codec().to_utf8(ch.character_name);
        // The paths hold the folder as the user gave it.
        const auto shown = [](const std::string& path) { return term::escaped_for_message(path, std::string::npos); };
        if (!files.paths.empty()) {
            std::string line = program + ": " + who + " saved as " + shown(files.paths.front());
            for (std::size_t i = 1; i < files.paths.size(); ++i) line += ", " + shown(files.paths[i]);
            lines.push_back(line);
        }
        if (!files.error.empty()) {
            lines.push_back(program + ": " + who + " was not saved in full: " + files.error);
            unsaved += lines.back() + "\n";
            term::say_if_ended_by_signal(unsaved);
        }
    }
    void print_failed(const std::string& reason) { lines.push_back(program + ": printing failed: " + reason); }
    void wrote_pdf(const gen::Character& ch, const std::string& path, const std::optional<std::string>& error) {
        const std::string who =
            ch.character_name.empty() ? "the character" : gen::utf8_codec().to_utf8(ch.character_name);
        lines.push_back(error ? program + ": the PDF sheet of " + who + " was not written: " + *error
                              : program + ": the PDF sheet of " + who + " written to " +
                                    term::escaped_for_message(path, std::string::npos));
    }
    void print() const {
        for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
    }
};

std::uint32_t seed_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The cast keeps the sum modulo 2 to the power 32; the nanoseconds let the seed differ within
    // one second.
    return static_cast<std::uint32_t>(now.tv_sec * 1000003u + now.tv_nsec);
}

// The PDF sheet of a character written to a new file at `path`; the reason
// when not.
std::optional<std::string> write_pdf(const gen::Character& ch, const gen::GenotypeProfile& profile,
                                     const gen::RecordMeta& meta, gen::Paper paper, const std::string& path) {
    const gen::PdfBytes pdf = gen::make_pdf(gen::layout_line(ch, profile, meta, paper));
    if (!pdf.error.empty()) return pdf.error;
    return gen::write_new_file(path, pdf.bytes);
}

}  // namespace

int run_program(const gen::GenotypeProfile& profile, int argc, char** argv) {
    const std::string program(profile.program_name);
    gen::Options options;
    if (const std::optional<int> status = gen::parse_command_line(argc, argv, profile, options)) return *status;

    if (!options.verify.empty()) return gen::verify_files(options.verify, stdout);
    // The system's paper is looked up only when a PDF is asked for.
    const bool wants_pdf = options.pdf || options.save_pdf || (options.batch && options.format == gen::BatchFormat::pdf);
    const gen::Paper paper = wants_pdf ? options.paper.value_or(gen::system_paper()) : gen::Paper::a4;
    if (options.batch && options.format == gen::BatchFormat::pdf) {
        if (!options.where.empty() || options.each) {
            std::fprintf(stderr, "%s: --format pdf: makes its sheets without --where or --each; make the records first\n",
                         program.c_str());
            return 2;
        }
        if (isatty(STDOUT_FILENO)) {
            std::fprintf(stderr, "%s: --format pdf: will not write a PDF to a terminal; redirect stdout to a file\n",
                         program.c_str());
            return 2;
        }
        if (*options.batch > gen::kMostInAPdfBatch) {
            std::fprintf(stderr, "%s: --format pdf: at most %lld sheets make one PDF; make several batches (--seed S, S+%lld, ...)\n",
                         program.c_str(), gen::kMostInAPdfBatch, gen::kMostInAPdfBatch);
            return 2;
        }
        return gen::run_pdf_batch(profile, *options.batch, options.seed.value_or(seed_now()), std::time(nullptr), paper,
                                  STDOUT_FILENO, options.cards_per_page);
    }
    if (options.batch) {
        gen::BatchOrder order;
        order.count = *options.batch;
        order.format = options.format;
        order.seed = options.seed.value_or(seed_now());
        order.where = options.where;
        order.each = options.each;
        order.tries = options.tries;
        order.output = options.output;
        return gen::run_batch(profile, order, std::time(nullptr), stdout);
    }

    gen::Character shown;
    gen::RecordMeta shown_meta;
    if (options.show) {
        if (const std::optional<std::string> error = gen::load_character(*options.show, profile, shown, shown_meta)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error->c_str());
            return kBadRecord;
        }
    }
    // The folder is checked now and made only once the terminal is known to
    // be usable: a run that cannot start changes nothing.
    const auto save_folder_fault = [&](const std::optional<std::string>& error) {
        if (error) std::fprintf(stderr, "%s: --save: %s\n", program.c_str(), error->c_str());
        return error.has_value();
    };
    if (options.save_dir && save_folder_fault(gen::check_save_folder(*options.save_dir))) return 2;
    if (options.pdf && gen::path_exists(*options.pdf)) {
        std::fprintf(stderr, "%s: --pdf: %s exists; it is never replaced\n", program.c_str(),
                     term::escaped_for_message(*options.pdf).c_str());
        return 2;
    }
    if (options.show && options.pdf) {
        // A saved character's sheet needs no screen.
        if (const std::optional<std::string> error = write_pdf(shown, profile, shown_meta, paper, *options.pdf)) {
            std::fprintf(stderr, "%s: --pdf: %s\n", program.c_str(), error->c_str());
            return 1;
        }
        return 0;
    }

    LeavingReport report{program, {}, {}};
    return term::run_in_terminal(
        [&](pc::Host& terminal) {
            gen::FilePrinterHost file_printer(terminal, options.print_to.value_or(""),
                                              [&](const std::string& reason) { report.print_failed(reason); });
            pc::Pc pc(options.print_to ? static_cast<pc::Host&>(file_printer) : terminal);
            if (options.show) gen::show_character(profile, pc, shown);

            const std::uint32_t seed = options.seed.value_or(gen::seed_from_time_of_day(pc.time_of_day()));
            gen::SeededSource source(seed);
            gen::RunHooks hooks;
            if (options.save_dir || options.pdf)
                hooks.finished = [&](const gen::Character& ch, const gen::RollRecord& roll) {
                    const std::time_t now = std::time(nullptr);
                    const gen::RecordMeta meta{gen::record_time(now), seed, roll};
                    // One PDF for --pdf and --save-pdf alike: the same record, the same sheet.
                    gen::PdfBytes pdf;
                    if (options.pdf || (options.save_dir && options.save_pdf))
                        pdf = gen::make_pdf(gen::layout_line(ch, profile, meta, paper));
                    if (options.pdf)
                        report.wrote_pdf(ch, *options.pdf,
                                         pdf.error.empty() ? gen::write_new_file(*options.pdf, pdf.bytes) : pdf.error);
                    if (!options.save_dir) return;
                    std::vector<gen::ExtraFile> more;
                    if (options.save_pdf) {
                        if (pdf.error.empty()) more.push_back({".pdf", std::move(pdf.bytes)});
                        else report.lines.push_back(program + ": no .pdf saved: " + pdf.error);
                    }
                    report.saved(ch, gen::save_character(*options.save_dir, ch, profile, meta, now, more));
                };
            gen::Character ch;
            gen::run_generator(profile, pc, source, ch, hooks);
        },
        [&] { report.print(); },
        [&] { return !options.save_dir || !save_folder_fault(gen::prepare_save_folder(*options.save_dir)); });
}
