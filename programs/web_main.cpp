// The generators in a web page: the page says which one to run, with which
// seed, or which finished character (from a link or the browser's list) to
// open at its final menu.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "programs/driver.h"
#include "programs/text_codec.h"
#include "rules/dice.h"
#include "rules/profile.h"
#include "rules/record.h"
#include "rules/sheet_files.h"
#include "rules/verification.h"
#include "platform/pc.h"
#include "platform/web/web_host.h"

namespace {

// The profile of the program the page names; HUMANGEN for a name it does not
// know.
const gen::GenotypeProfile& profile_for(std::string_view program) {
    for (const gen::GenotypeProfile* p : {&gen::humangen_profile(), &gen::altergen_profile(), &gen::beastgen_profile()})
        if (p->program_name == program) return *p;
    return gen::humangen_profile();
}

// The time as "YYYY?MM?DD?HH?MM?SS" with the given separators, in UTC or in
// local time (snprintf rather than strftime: strftime is a large part of
// the page's script).
std::string formatted(std::time_t when, bool utc, const char* format) {
    std::tm t{};
    if (utc)
        gmtime_r(&when, &t);
    else
        localtime_r(&when, &t);
    char text[32];
    std::snprintf(text, sizeof text, format, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// The names the terminal programs give the saved files:
// NAME-YYYYMMDD-HHMMSS, the name in ASCII letters, digits, "-" and "_".
std::string file_stem(const gen::Character& ch, const gen::GenotypeProfile& profile, std::time_t now) {
    std::string part;
    for (const char c : ch.character_name) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        part += kept ? c : '_';
    }
    if (part.empty()) part = profile.program_name;
    return part + "-" + formatted(now, false, "%04d%02d%02d-%02d%02d%02d");
}

// The three files of a finished character, as the terminal programs write
// them with --save, go to the page.
void offer_files(const gen::Character& ch, const gen::GenotypeProfile& profile, const gen::RecordMeta& meta,
                 bool made_here, std::string verification = {}) {
    const gen::TextCodec& codec = gen::utf8_codec();
    web::CharacterFiles files;
    const gen::Json record = gen::record_json(ch, profile, meta, codec);
    files.json = record.dump(2) + "\n";
    files.text = gen::text_sheet(ch, profile, codec);
    files.markdown = gen::markdown_sheet(ch, profile, codec, record.value("roll_code", ""));
    files.stem = file_stem(ch, profile, std::time(nullptr));
    files.made_here = made_here;
    files.verification = std::move(verification);
    web::offer_character(files);
}

}  // namespace

int main() {
    const gen::GenotypeProfile& profile = profile_for(web::requested_program());
    const web::PageStart start = web::page_start();
    web::WebHost host;
    pc::Pc pc(host);

    if (start.record) {
        // Checked as strictly as a record file: a link is outside input.
        gen::Character shown;
        gen::RecordMeta meta;
        if (const std::optional<gen::RecordError> error =
                gen::read_record_text(*start.record, profile, gen::utf8_codec(), shown, meta)) {
            web::refuse_record(error->field.empty() ? error->reason : error->field + ": " + error->reason);
            return 0;
        }
        // Replayed as --verify replays it, for the page to say.
        offer_files(shown, profile, meta, false, gen::verify_record_text(*start.record, gen::utf8_codec()).line);
        gen::show_character(profile, pc, shown);
    }

    // As the terminal's --seed: the dice from the page's seed, else from the
    // time of day; the record keeps the seed either way.
    const std::uint32_t seed = start.seed.value_or(gen::seed_from_time_of_day(pc.time_of_day()));
    gen::SeededSource source(seed);
    gen::RunHooks hooks;
    hooks.finished = [&](const gen::Character& ch, const gen::RollRecord& roll) {
        offer_files(ch, profile, {formatted(std::time(nullptr), true, "%04d-%02d-%02dT%02d:%02d:%02dZ"), seed, roll}, true);
    };
    gen::Character ch;
    gen::run_generator(profile, pc, source, ch, hooks);
}
