/*
 * Turns argv into an Options, or into an exit status that ends the program at once. The options
 * are registered with CLI11 as plain text, with validators that run during the parse and ties
 * between options that the parser itself enforces. Only after parse_cli succeeds are the texts
 * converted and copied into Options, so decimal_value and format_named work on text the validators
 * have accepted. Conditions that hang on an option's value, or on one of two options, are checked
 * last and refused with the parser's own message form and status.
 */
#include "programs/command_line.h"

#include <algorithm>
#include <cctype>

#include "programs/cli_app.h"
#include "rules/record.h"

namespace gen {
namespace {

// The format names from the `from`th on, as a sentence lists them: "a, b or c".
std::string format_names(std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < kFormatNames.size(); ++i) {
        // The last name is joined with " or ", the others with a comma, and the first gets nothing
        // in front. From 1 the list runs "jsonl, markdown, ... foundry or pdf", leaving out json,
        // which the --format help describes by itself.
        if (i > from) text += i + 1 == kFormatNames.size() ? " or " : ", ";
        text += kFormatNames[i].first;
    }
    return text;
}

std::string usage_examples(std::string_view program) {
    const std::string p(program);
    return "\nExamples:\n"
           "  " + p + "                                  make a character at the screen\n"
           "  " + p + " --seed 1234                      the same dice as every run with seed 1234\n"
           "  " + p + " --save ~/characters              keep each character as JSON, text and Markdown\n"
           "  " + p + " --print-to sheets.txt            print to a file instead of a printer\n"
           "  " + p + " --show character.json            the final menu of a saved character\n"
           "  " + p + " --show character.json --pdf sheet.pdf\n"
           "                                           its fillable PDF sheet, without a screen\n"
           "  " + p + " --verify character.json          was it rolled as it says? (exit 0 if so)\n"
           "  " + p + " --batch 10 --format markdown > npcs.md\n"
           "                                           ten ready characters for a game master\n"
           "  " + p + " --batch 8 --format pdf --per-page 4 > cards.pdf\n"
           "                                           eight stat cards to cut apart, four a page\n";
}

// Empty text counts as no digits: find_first_not_of alone would find nothing wrong with it.
bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number written as a decimal fraction or with an exponent ("1.5", "2e3").
bool decimal_fraction(std::string_view text) {
    // After an optional sign the text is cut at the first e or E, and what stands before it at the
    // point. "2e3" gives mantissa "2" and power "3"; "1.5" gives whole "1" and fraction "5". With
    // no exponent, substr(0, npos) keeps the whole text as the mantissa.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    const std::size_t exponent = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponent);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
    // One side of the point may be empty, so "5." and ".5" are taken, but not both: "." and "e5"
    // are no numbers.
    if (whole.empty() && fraction.empty()) return false;
    if ((!whole.empty() && !all_digits(whole)) || (!fraction.empty() && !all_digits(fraction))) return false;
    // Without an exponent the point is what makes a fraction, so a plain "12" is false here.
    if (exponent == std::string_view::npos) return point != std::string_view::npos;
    std::string_view power = text.substr(exponent + 1);
    if (!power.empty() && (power[0] == '-' || power[0] == '+')) power.remove_prefix(1);
    return all_digits(power);
}

// A whole number in decimal digits from `low` to `high`, as the value of an
// option: leading zeros are only zeros (never octal), and no other base is
// taken, so that a number means the same here as on the web pages and in a
// record. The reason when the text is none.
std::string decimal_fault(std::string_view text, unsigned long long low, unsigned long long high,
                          unsigned long long& value) {
    // Appended to each refusal, so that the user sees the range whatever was wrong with the text.
    const std::string wanted = "; give a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    if (all_digits(text)) {
        // Text of zeros only has no first nonzero digit; the min then turns npos into the length,
        // leaving no digits and the value 0. "010" becomes "10" and is read as ten.
        const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
        const std::string_view digits = text.substr(first);
        value = 0;
        bool fits = true;
        for (const char c : digits) {
            const auto digit = static_cast<unsigned>(c - '0');
            // Tests value * 10 + digit > high without computing it, so nothing can overflow even
            // when high is the largest unsigned long long. With high 4294967295 and value
            // 429496729, a next digit 5 gives the bound 429496729 and fits; a 6 gives 429496728
            // and does not. The test digit > high comes first because high - digit would otherwise
            // wrap round, as with high 4 and digit 5.
            if (digit > high || value > (high - digit) / 10) {
                fits = false;
                break;
            }
            value = value * 10 + digit;
        }
        // The lower bound can be judged only once the digits are all read. The empty string means
        // no fault, which is also how a CLI11 validator reports success.
        if (fits && value >= low) return {};
        return quoted_argument(text) + " is out of range" + wanted;
    }
    // A minus sign before digits is a number, only below any unsigned range, so "-5" is called out
    // of range rather than not a number.
    if (text.size() > 1 && text[0] == '-' && all_digits(text.substr(1))) return quoted_argument(text) + " is out of range" + wanted;
    // At least one digit must follow the prefix: a bare "0x" goes on to the last message.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string_view::npos)
        return quoted_argument(text) + " is not a decimal number" + wanted + " in decimal digits";
    if (decimal_fraction(text)) return quoted_argument(text) + " is not a whole number" + wanted;
    return quoted_argument(text) + " is not a number" + wanted;
}

// A validator that takes `text` as such a number.
CLI::Validator decimal_number(unsigned long long low, unsigned long long high) {
    // The bounds are captured by value because the validator is called during the parse, long
    // after this function has returned. The converted value is dropped; the option keeps its text,
    // and decimal_value reads it again afterwards.
    return CLI::Validator(
        [low, high](std::string& text) {
            unsigned long long value = 0;
            return decimal_fault(text, low, high, value);
        },
        "");
}

// Meant for text that decimal_number has already accepted: the range here is the widest there is
// and the fault is ignored, so the option's own narrower bounds must have been checked before.
unsigned long long decimal_value(const std::string& text) {
    unsigned long long value = 0;
    decimal_fault(text, 0, ~0ULL, value);
    return value;
}

// --pdf, --save-pdf and --paper.
struct PdfOptions {
    // The app owns the options these point to, so they may be used only while it lives.
    CLI::Option* pdf;
    CLI::Option* save_pdf;
    CLI::Option* paper;
};

// --pdf is shut out by --batch, and --save-pdf is refused without --save. --paper is tied to no
// other option, so it is accepted by itself.
PdfOptions add_pdf_options(CLI::App& app, CLI::Option* batch_option, CLI::Option* save_option) {
    PdfOptions o{nullptr, nullptr, nullptr};
    o.pdf = app.add_option("--pdf", "Write the finished character's sheet as a fillable PDF to FILE (never replacing one)")
                ->type_name("FILE");
    o.save_pdf = app.add_flag("--save-pdf")->description("With --save: a .pdf sheet beside the .json, .txt and .md");
    o.paper = app.add_option("--paper", "The PDF's paper: a4 or letter (default: the system's paper size, else a4)")
                  ->type_name("SIZE")
                  ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case).description(""));
    o.pdf->excludes(batch_option);
    o.save_pdf->needs(save_option);
    return o;
}

void take_pdf_options(const PdfOptions& o, Options& options) {
    // These options are bound to no variable, so the value is fetched from the option itself. The
    // count is asked first, so that an option not given leaves its optional empty.
    if (o.pdf->count()) options.pdf = o.pdf->as<std::string>();
    options.save_pdf = o.save_pdf->count() > 0;
    if (o.paper->count()) options.paper = paper_named(o.paper->as<std::string>());
}

}  // namespace

// Nothing is written to `options` until the parse has succeeded, but a refusal near the end comes
// after most fields are filled. A caller that gets a status must therefore end and not use them.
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

    // The numbers are read as text and checked here: CLI11 reads "010" as
    // octal and "0x10" as hexadecimal, and says "not in range" of a word.
    std::string seed;
    // CLI11 keeps a reference to the variable and writes to it during the parse, so this string
    // and the ones below must stay in scope until parse_cli has returned.
    auto* seed_option = app.add_option("--seed", seed, "Seed the dice with N (0 to 4294967295) instead of the time of day")
                            ->type_name("N")
                            ->check(decimal_number(0, 4294967295u));
    std::string save_dir, print_to, show;
    auto* save_option = app.add_option("--save", save_dir, "Write each character into DIR as NAME-YYYYMMDD-HHMMSS.json, .txt and .md")
                            ->type_name("DIR");
    auto* print_option = app.add_option("--print-to", print_to, "Print to FILE (appending each sheet) instead of the printer")
                             ->type_name("FILE");
    auto* show_option = app.add_option("--show", show, "Open a saved character (FILE.json) at the final menu")
                            ->type_name("FILE.json");
    std::vector<std::string> verify;
    // One --verify takes one or more files; the -1 sets no upper limit.
    auto* verify_option =
        app.add_option("--verify", verify,
                       "Replay each record's seed and choices (FILE.json, a JSON array or JSON Lines) and compare every "
                       "value and every logged die; one line each")
            ->type_name("FILE.json")
            ->expected(1, -1);
    std::string batch;
    auto* batch_option = app.add_option("--batch", batch, "Make N characters without a screen and write them to stdout")
                             ->type_name("N")
                             ->check(decimal_number(1, kMostInABatch));
    // Read as a name and looked up afterwards: a transformer into the enum
    // would also take its numbers, and name them in its message.
    std::string format = "json";
    // It has to be transform, not check: CLI11 gives a check's validator a copy of the text, and
    // the lower-case name written back below would be lost.
    auto* format_option = app.add_option("--format", format, "With --batch: json (one array, the default), " + format_names(1))
                              ->type_name("FORMAT")
                              ->transform(CLI::Validator(
                                  [](std::string& name) -> std::string {
                                      // Lowered in a copy, so that a refusal still quotes the name
                                      // as it was typed. The cast to unsigned char is needed
                                      // because tolower is undefined for negative values other
                                      // than EOF.
                                      std::string lower = name;
                                      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                                      if (!format_named(lower))
                                          return quoted_argument(name) + " is not a format; give " + format_names(0);
                                      name = lower;
                                      return {};
                                  },
                                  ""));
    format_option->needs(batch_option);
    // The conditions are read against the program's fields once the command
    // line is whole (run_batch), before any character is made.
    std::vector<std::string> where;
    // A vector option would by itself swallow several words after one flag.
    // allow_extra_args(false) limits each --where to one condition, and take_all keeps those of
    // every repetition, so "--where a=1 --where b=2" leaves two entries.
    auto* where_option =
        app.add_option("--where", where,
                       "With --batch: keep only characters whose FIELD compares so to VALUE (=, !=, <, <=, >, >=; "
                       "a list of names for = and !=, such as class=Esper,Scout); repeat it, all must hold")
            ->type_name("EXPR")
            ->take_all()
            ->allow_extra_args(false)
            ->needs(batch_option);
    std::string each;
    auto* each_option = app.add_option("--each", each, "With --batch N: N characters of each value the program can give FIELD (such as class)")
                            ->type_name("FIELD")
                            ->needs(batch_option);
    std::string tries;
    auto* tries_option =
        app.add_option("--tries", tries, "With --where or --each: make at most N characters (default 1000 for each one asked for)")
            ->type_name("N")
            ->check(decimal_number(1, kMostTries));
    // CLI11 records an exclusion on both options, so each pair is stated once, whichever of the
    // two comes first. needs, by contrast, works one way only.
    batch_option->excludes(show_option)->excludes(save_option)->excludes(print_option);
    show_option->excludes(seed_option)->excludes(save_option);
    const PdfOptions pdf = add_pdf_options(app, batch_option, save_option);
    std::string per_page;
    auto* per_page_option =
        app.add_option("--per-page", per_page, "With --format pdf: N characters' stat cards a page, 2 or 4, with cut marks, instead of a sheet each")
            ->type_name("N")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    // The range 2 to 4 lets 3 through, so cards_per_page_valid has the last word.
                    // It is asked only after the range has held, when the value is small enough
                    // for the cast to int.
                    unsigned long long value = 0;
                    if (decimal_fault(text, 2, 4, value).empty() && cards_per_page_valid(static_cast<int>(value)))
                        return {};
                    return quoted_argument(text) + " is not a number of cards a page; give 2 or 4";
                },
                ""));

    std::string output;
    auto* output_option =
        app.add_option("--output", output, "With --format foundry: write each character into DIR as a file of its own")
            ->type_name("DIR");
    verify_option->excludes(batch_option)->excludes(show_option)->excludes(seed_option)->excludes(save_option)->excludes(print_option);

    if (const std::optional<int> status = parse_cli(app, argc, argv)) return status;
    // The validator's upper bound is the largest 32-bit value, so the cast loses nothing.
    if (seed_option->count()) options.seed = static_cast<std::uint32_t>(decimal_value(seed));
    if (save_option->count()) options.save_dir = save_dir;
    if (print_option->count()) options.print_to = print_to;
    if (show_option->count()) options.show = show;
    if (batch_option->count()) options.batch = static_cast<long long>(decimal_value(batch));
    if (verify_option->count()) options.verify = verify;
    // format_named cannot come back empty here: the text is either the default "json" or a name
    // the transformer found and stored in lower case, as "PDF" becomes "pdf".
    options.format = *format_named(format);
    take_pdf_options(pdf, options);
    options.where = where;
    if (each_option->count()) options.each = each;
    if (tries_option->count()) options.tries = decimal_value(tries);
    if (output_option->count()) options.output = output;
    // For conditions the parser is not told of: the same message form as its own failures, and the
    // same status 2 that parse_cli returns.
    const auto refuse = [&](const char* problem) {
        std::fputs(usage_failure(program, problem).c_str(), stderr);
        return 2;
    };
    if (output_option->count() && options.format != BatchFormat::foundry) return refuse("--output needs --format foundry");
    if (per_page_option->count()) {
        // Testing the format covers --batch too: --format needs --batch, so without a batch the
        // format is still json and is refused here.
        if (options.format != BatchFormat::pdf) return refuse("--per-page needs --batch with --format pdf");
        options.cards_per_page = static_cast<int>(decimal_value(per_page));
    }
    // Either of the two will do, which needs cannot say: naming both there would demand both.
    if (tries_option->count() && !where_option->count() && !each_option->count())
        return refuse("--tries needs --where or --each");
    return std::nullopt;
}

}  // namespace gen
