// Replays the input a generator received in the web page through the native
// build and writes what it printed, so that the browser tests can compare the
// page's print view with the native bytes of the same character.
//
//   web_print_reference PROGRAM CLOCK INPUT_LOG OUT_FILE
//
// CLOCK is the time of day the page gave the program (it seeds the dice).
// INPUT_LOG has one line per time the program took input: "wait" or "poll",
// then the events: k<code> key, m<dx>,<dy> motion, p<b> press, r<b> release
// (b: 1 left, 2 right).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "programs/driver.h"
#include "rules/profile.h"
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
    case 'm': {
        const std::size_t comma = rest.find(',');
        if (comma == std::string::npos) return false;
        e = pc::InputEvent::motion(std::stoi(rest.substr(0, comma)), std::stoi(rest.substr(comma + 1)));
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
    if (argc != 5) {
        std::cerr << "usage: web_print_reference PROGRAM CLOCK INPUT_LOG OUT_FILE\n";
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
    try {
        gen::run_generator(*profile, pc);
    } catch (const pc::ProgramStarted& started) {
        std::ofstream out(argv[4], std::ios::binary);
        out << host.printed;
        if (!out) return 1;
        std::cout << profile->program_name << " started " << started.file_name << " after printing "
                  << host.printed.size() << " bytes\n";
        return 0;
    } catch (const pc::ScriptEnded&) {
        std::cerr << "the input ran out before the program started another one\n";
        return 1;
    }
}
