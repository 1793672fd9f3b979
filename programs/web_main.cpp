// The generators in a web page: the page says which one to run, with which
// seed, or which finished character (from a link or the browser's list) to
// open at its final menu.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "programs/driver.h"
#include "programs/text_codec.h"
#include "rules/dice.h"
#include "rules/profile.h"
#include "rules/record.h"
#include "rules/record_rows.h"
#include "rules/sheet_files.h"
#include "rules/verification.h"
#include "platform/pc.h"
#include "platform/web/web_host.h"

namespace {

// The profile of the program the page names; HUMANGEN for a name it does not
// know.
const gen::GenotypeProfile& profile_for(std::string_view program) {
    const gen::GenotypeProfile* named = gen::profile_named(program);
    return named != nullptr ? *named : gen::humangen_profile();
}

// The files of a finished character, as the terminal programs write them
// with --save, and its CSV and roster, as --format writes them, go to the
// page.
void offer_files(const gen::Character& ch, const gen::GenotypeProfile& profile, const gen::RecordMeta& meta,
                 bool made_here, std::string verification = {}) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const gen::CharacterFiles set = gen::character_files(ch, profile, meta, gen::utf8_codec(), local);
    web::CharacterFiles files;
    files.json = set.bytes_of(".json");
    files.text = set.bytes_of(".txt");
    files.markdown = set.bytes_of(".md");
    files.csv = gen::csv_of(set.record, profile);
    files.roster = gen::roster_of(set.record, profile);
    files.stem = set.stem;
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
        offer_files(ch, profile, {gen::record_time(std::time(nullptr)), seed, roll}, true);
    };
    gen::Character ch;
    gen::run_generator(profile, pc, source, ch, hooks);
}
