#include "programs/run_program.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/terminal/terminal.h"
#include "programs/batch.h"
#include "programs/command_line.h"
#include "programs/driver.h"
#include "programs/file_printer.h"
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
        if (!files.paths.empty()) {
            std::string line = program + ": " + who + " saved as " + files.paths.front();
            for (std::size_t i = 1; i < files.paths.size(); ++i) line += ", " + files.paths[i];
            lines.push_back(line);
        }
        if (!files.error.empty()) {
            lines.push_back(program + ": " + who + " was not saved in full: " + files.error);
            unsaved += lines.back() + "\n";
            term::say_if_ended_by_signal(unsaved);
        }
    }
    void print_failed(const std::string& reason) { lines.push_back(program + ": printing failed: " + reason); }
    void print() const {
        for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
    }
};

std::uint32_t seed_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000003u + now.tv_nsec);
}

}  // namespace

int run_program(const gen::GenotypeProfile& profile, int argc, char** argv) {
    const std::string program(profile.program_name);
    gen::Options options;
    if (const std::optional<int> status = gen::parse_command_line(argc, argv, profile, options)) return *status;

    if (!options.verify.empty()) return gen::verify_files(options.verify, stdout);
    if (options.batch)
        return gen::run_batch(profile, *options.batch, options.format, options.seed.value_or(seed_now()),
                              std::time(nullptr), stdout);

    gen::Character shown;
    gen::RecordMeta shown_meta;
    if (options.show) {
        if (const std::optional<std::string> error = gen::load_character(*options.show, profile, shown, shown_meta)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error->c_str());
            return kBadRecord;
        }
    }
    if (options.save_dir) {
        if (const std::optional<std::string> error = gen::prepare_save_folder(*options.save_dir)) {
            std::fprintf(stderr, "%s: --save: %s\n", program.c_str(), error->c_str());
            return 2;
        }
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
            if (options.save_dir)
                hooks.finished = [&](const gen::Character& ch, const gen::RollRecord& roll) {
                    const std::time_t now = std::time(nullptr);
                    report.saved(ch, gen::save_character(*options.save_dir, ch, profile, {gen::record_time(now), seed, roll}, now));
                };
            gen::Character ch;
            gen::run_generator(profile, pc, source, ch, hooks);
        },
        [&] { report.print(); });
}
