#include "programs/command_line.h"

#include <map>

#include "programs/cli_app.h"
#include "rules/record.h"

namespace gen {
namespace {

std::string usage_examples(std::string_view program) {
    const std::string p(program);
    return "\nExamples:\n"
           "  " + p + "                                  make a character at the screen\n"
           "  " + p + " --seed 1234                      the same dice as every run with seed 1234\n"
           "  " + p + " --save ~/characters              keep each character as JSON, text and Markdown\n"
           "  " + p + " --print-to sheets.txt            print to a file instead of a printer\n"
           "  " + p + " --show character.json            the final menu of a saved character\n"
           "  " + p + " --verify character.json          was it rolled as it says? (exit 0 if so)\n"
           "  " + p + " --batch 10 --format markdown > npcs.md\n"
           "                                           ten ready characters for a game master\n";
}

}  // namespace

std::optional<int> parse_command_line(int argc, char** argv, const GenotypeProfile& profile, Options& options) {
    // No options: all keep their defaults, and the parser (a tenth of the
    // instructions before the first screen) is not set up at all.
    if (argc <= 1) return std::nullopt;
    const std::string program(profile.program_name);
    CLI::App app("Makes one " + std::string(genotype_name(profile.genotype)) +
                     " character at an 80 x 25 screen, or many without one.",
                 program);
    set_up_cli(app, program);
    app.footer(usage_examples(program));

    std::uint32_t seed = 0;
    // The ranges are named: an unnamed one writes its description with a
    // string stream at every start, and the help shows none.
    auto* seed_option = app.add_option("--seed", seed, "Seed the dice with N (0 to 4294967295) instead of the time of day")
                            ->type_name("N")
                            ->check(CLI::Range(std::uint32_t{0}, std::uint32_t{4294967295u}, "seed").description(""));
    std::string save_dir, print_to, show;
    auto* save_option = app.add_option("--save", save_dir, "Write each character into DIR as NAME-YYYYMMDD-HHMMSS.json, .txt and .md")
                            ->type_name("DIR");
    auto* print_option = app.add_option("--print-to", print_to, "Print to FILE (appending each sheet) instead of the printer")
                             ->type_name("FILE");
    auto* show_option = app.add_option("--show", show, "Open a saved character (FILE.json) at the final menu")
                            ->type_name("FILE.json");
    std::vector<std::string> verify;
    auto* verify_option =
        app.add_option("--verify", verify,
                       "Replay each record's seed and choices (FILE.json, a JSON array or JSON Lines) and compare every "
                       "value and every logged die; one line each")
            ->type_name("FILE.json")
            ->expected(1, -1);
    long long batch = 0;
    auto* batch_option = app.add_option("--batch", batch, "Make N characters without a screen and write them to stdout")
                             ->type_name("N")
                             ->check(CLI::Range(1LL, kMostInABatch, "batch").description(""));
    const std::map<std::string, BatchFormat> formats = {
        {"json", BatchFormat::json}, {"jsonl", BatchFormat::jsonl}, {"markdown", BatchFormat::markdown}, {"text", BatchFormat::text}};
    // Read as a name and looked up afterwards: a transformer into the enum
    // would also take its numbers, and name them in its message.
    std::string format = "json";
    auto* format_option = app.add_option("--format", format, "With --batch: json (one array, the default), jsonl, markdown or text")
                              ->type_name("FORMAT")
                              ->transform(CLI::IsMember(formats, CLI::ignore_case).description(""));
    format_option->needs(batch_option);
    batch_option->excludes(show_option)->excludes(save_option)->excludes(print_option);
    show_option->excludes(seed_option)->excludes(save_option);
    verify_option->excludes(batch_option)->excludes(show_option)->excludes(seed_option)->excludes(save_option)->excludes(print_option);

    if (const std::optional<int> status = parse_cli(app, argc, argv)) return status;
    if (seed_option->count()) options.seed = seed;
    if (save_option->count()) options.save_dir = save_dir;
    if (print_option->count()) options.print_to = print_to;
    if (show_option->count()) options.show = show;
    if (batch_option->count()) options.batch = batch;
    if (verify_option->count()) options.verify = verify;
    options.format = formats.at(format);
    return std::nullopt;
}

}  // namespace gen
