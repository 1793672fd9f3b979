// Replays the input a generator received in the web page through the native
// build and writes what it printed, so that the browser tests can compare the
// page's print view with the native bytes of the same character.
//
//   web_print_reference PROGRAM CLOCK INPUT_LOG OUT_FILE [MADE SAVE_DIR]
//
// With MADE and SAVE_DIR it also saves the finished character as the
// terminal programs' --save does (the three files, in SAVE_DIR), with MADE
// as the record's time and the seed the clock gave the dice, so that the
// tests can compare the page's downloads with them; and the record's tables
// beside them, as STEM.csv and STEM.roster (the CSV and the roster).
//
// CLOCK is the time of day the page gave the program (it seeds the dice).
// INPUT_LOG has one line per time the program took input: "wait" or "poll",
// then the events: k<code> key, c<columns>,<rows> the pointer's change of
// cell, w<notches> the wheel, m<dx>,<dy> motion in mickeys, p<b> press,
// r<b> release (b: 1 left, 2 right).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "programs/driver.h"
#include "programs/record_files.h"
#include "rules/dice.h"
#include "rules/profile.h"
#include "rules/record_rows.h"
#include "platform/pc.h"
#include "tests/support/test_host.h"

namespace {

const gen::GenotypeProfile* profile_named(const std::string& name) {
    for (const gen::GenotypeProfile* p : {&gen::humangen_profile(), &gen::altergen_profile(), &gen::beastgen_profile()})
        if (p->program_name == name) return p;
    return nullptr;
}

pc::MouseButton button_of(const std::string& digits) {
    return digits == "2" ? pc::MouseButton::right : pc::MouseButton::left;
}

bool parse_event(const std::string& token, pc::InputEvent& e) {
    if (token.size() < 2) return false;
    const std::string rest = token.substr(1);
    switch (token[0]) {
    case 'k': e = pc::InputEvent::key_code(static_cast<std::uint16_t>(std::stoi(rest))); return true;
    case 'p': e = pc::InputEvent::press(button_of(rest)); return true;
    case 'r': e = pc::InputEvent::release(button_of(rest)); return true;
    case 'w': e = pc::InputEvent::wheel(std::stoi(rest)); return true;
    case 'c':
    case 'm': {
        const std::size_t comma = rest.find(',');
        if (comma == std::string::npos) return false;
        const int x = std::stoi(rest.substr(0, comma));
        const int y = std::stoi(rest.substr(comma + 1));
        e = token[0] == 'c' ? pc::InputEvent::pointer_moved(x, y) : pc::InputEvent::motion(x, y);
        return true;
    }
    default: return false;
    }
}

// Fills the host's script; false (with a message) when the log cannot be
// replayed exactly.
bool load_script(std::istream& in, pc::TestHost& host) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string how;
        if (!(words >> how)) continue;
        std::vector<pc::InputEvent> batch;
        for (std::string token; words >> token;) {
            pc::InputEvent e;
            if (!parse_event(token, e)) {
                std::cerr << "line " << number << ": bad event '" << token << "'\n";
                return false;
            }
            batch.push_back(e);
        }
        // The test host hands out input only when the program waits.
        if (how != "wait") {
            std::cerr << "line " << number << ": input taken without waiting cannot be replayed\n";
            return false;
        }
        host.together(std::move(batch));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 7) {
        std::cerr << "usage: web_print_reference PROGRAM CLOCK INPUT_LOG OUT_FILE [MADE SAVE_DIR]\n";
        return 2;
    }
    const gen::GenotypeProfile* profile = profile_named(argv[1]);
    if (!profile) {
        std::cerr << "unknown program " << argv[1] << "\n";
        return 2;
    }
    pc::TestHost host;
    host.clock = std::strtod(argv[2], nullptr);
    std::ifstream log(argv[3]);
    if (!log || !load_script(log, host)) {
        std::cerr << "cannot replay " << argv[3] << "\n";
        return 2;
    }
    pc::Pc pc(host);
    bool saved_files = false;
    try {
        // As run_generator(profile, pc) seeds the dice, with the saving hook.
        const std::uint32_t seed = gen::seed_from_time_of_day(pc.time_of_day());
        gen::SeededSource source(seed);
        gen::RunHooks hooks;
        if (argc == 7)
            hooks.finished = [&](const gen::Character& ch, const gen::RollRecord& roll) {
                saved_files = true;
                const gen::SavedCharacter saved = gen::save_character(argv[6], ch, *profile, {argv[5], seed, roll}, std::time(nullptr));
                if (!saved.error.empty()) std::cerr << saved.error << "\n";
                if (saved.paths.empty()) return;
                const std::string json = saved.paths.front();
                const std::string stem = json.substr(0, json.size() - 5);
                std::ifstream record_file(json);
                const gen::Json record = gen::Json::parse(record_file);
                std::ofstream(stem + ".csv", std::ios::binary) << gen::csv_of(record, *profile);
                std::ofstream(stem + ".roster", std::ios::binary) << gen::roster_of(record, *profile);
            };
        gen::Character ch;
        gen::run_generator(*profile, pc, source, ch, hooks);
    } catch (const pc::ProgramStarted& started) {
        std::ofstream out(argv[4], std::ios::binary);
        out << host.printed;
        if (!out) return 1;
        std::cout << profile->program_name << " started " << started.file_name << " after printing "
                  << host.printed.size() << " bytes\n";
        return 0;
    } catch (const pc::ScriptEnded&) {
        // Saving needs only the input up to the final menu.
        if (saved_files) return 0;
        std::cerr << "the input ran out before the program started another one\n";
        return 1;
    }
}
