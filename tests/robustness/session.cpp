#include "tests/robustness/session.h"

#include <deque>

#include "programs/driver.h"
#include "tests/robustness/invariants.h"
#include "tests/robustness/session_events.h"
#include "tests/support/test_host.h"

namespace robust {
namespace {

// Ends a session from inside the program's wait, once a check has failed.
struct SessionStop {};

// The dice: a generator seeded from the decisions, and in some sessions
// loaded, so that the ends of every range come up often: growth entries that
// fill a list to its 15 slots, the highest and lowest scores.
class DiceSource final : public gen::UniformSource {
public:
    DiceSource(std::uint32_t seed, Choices& choices, std::uint32_t loaded_percent)
        : source_(seed), choices_(choices), loaded_(loaded_percent) {}
    float next() override {
        // Never more than a few loaded draws in a row, and none once the
        // decisions are used up (a fuzzing input's end): dice that always
        // fall the same way would never let a mutation list settle.
        if (loaded_ == 0 || run_ >= 4 || choices_.used_up() || !choices_.percent(loaded_)) {
            run_ = 0;
            return source_.next();
        }
        ++run_;
        return choices_.percent(50) ? 0.99999f : 0.0f;
    }

private:
    gen::SeededSource source_;
    Choices& choices_;
    std::uint32_t loaded_;
    int run_ = 0;   // loaded draws in a row
};

std::uint32_t seed_from(Choices& c) { return c.below(65536) << 16 | c.below(65536); }
std::uint32_t loading(Choices& c) { return c.percent(20) ? static_cast<std::uint32_t>(c.between(5, 40)) : 0; }

std::string page_dump(const PageText& page) {
    std::string s;
    for (int r = 1; r <= pc::kRows; ++r) {
        s += "  |";
        for (const char ch : page.row(r)) s += (static_cast<unsigned char>(ch) >= 32 && ch != 127) ? ch : '.';
        s += "|\n";
    }
    return s;
}

class Session {
public:
    Session(const gen::GenotypeProfile& profile, Choices& choices, const SessionSettings& settings)
        : profile_(profile),
          choices_(choices),
          settings_(settings),
          events_(choices),
          dice_seed_(seed_from(choices)),
          loaded_(loading(choices)),
          dice_(dice_seed_, choices, loaded_) {
        host_.mouse_attached = choices.percent(85);
        const std::uint32_t printer = choices.below(100);
        host_.printer_off = printer < 15;
        if (printer >= 85) host_.fail_print_at = choices.between(1, 80);
        host_.on_wait = [this](const pc::Screen& s) { on_wait(s); };
    }

    SessionReport run();

private:
    void on_wait(const pc::Screen& screen);
    void check_prompt(Prompt prompt, Findings& f);
    void fail(const Findings& f, const PageText* page);
    void hand_over(Prompt prompt, const pc::Screen& screen);
    void check_printed(Findings& f);

    const gen::GenotypeProfile& profile_;
    Choices& choices_;
    SessionSettings settings_;
    SessionEvents events_;
    // Decided in this order, first of all.
    std::uint32_t dice_seed_;
    std::uint32_t loaded_;
    DiceSource dice_;
    pc::TestHost host_;
    pc::Pc pc_{host_};
    gen::Character ch_;
    SessionReport report_;
    int wakeups_ = 0;
    std::size_t printed_checked_ = 0;   // bytes of the printer output already looked at
    int last_step_ = -1;
    Prompt last_prompt_ = Prompt::unknown;
    bool leave_confirmed_ = false;   // Y at the confirmation: VORLE must start now
    std::deque<std::string> recent_;  // the last few waits, for failure reports
};

void Session::check_prompt(Prompt prompt, Findings& f) {
    if (prompt == Prompt::unknown) {
        f.push_back("the program waits at a screen that no step shows");
        return;
    }
    const bool belongs = (prompt != Prompt::stock_list || gen::runs(profile_, gen::Step::stock_pick)) &&
                         (prompt != Prompt::human_question || gen::runs(profile_, gen::Step::human_characteristics)) &&
                         (prompt != Prompt::mutation_pause || gen::runs(profile_, gen::Step::mutation_pause));
    if (!belongs) f.push_back(std::string(prompt_name(prompt)) + " in " + std::string(profile_.program_name));
    if (step_of(prompt) < last_step_)
        f.push_back("went back from " + std::string(prompt_name(last_prompt_)) + " to " + std::string(prompt_name(prompt)));
}

void Session::fail(const Findings& f, const PageText* page) {
    std::string where = "wait " + std::to_string(report_.waits) + " (" + std::string(prompt_name(last_prompt_)) + ")";
    for (const std::string& finding : f) report_.failures.push_back(where + ": " + finding);
    std::string context = "  last waits:\n";
    for (const std::string& line : recent_) context += "    " + line + "\n";
    if (page != nullptr) context += "  page:\n" + page_dump(*page);
    report_.failures.push_back(context);
}

void Session::on_wait(const pc::Screen& screen) {
    ++report_.waits;
    const PageText page(screen);
    const Prompt prompt = read_prompt(page);
    Findings f;
    if (leave_confirmed_) f.push_back("Y at the confirmation did not start VORLE");
    check_prompt(prompt, f);
    last_prompt_ = prompt;
    last_step_ = std::max(last_step_, step_of(prompt));
    report_.reached[static_cast<std::size_t>(prompt)] = true;
    check_record(ch_, profile_, f);
    check_page(screen, page, prompt, ch_, profile_, f);
    check_printed(f);
    if (!f.empty()) {
        fail(f, &page);
        throw SessionStop();
    }
    if (wakeups_ >= settings_.max_wakeups || choices_.used_up()) return;   // the script ends here
    hand_over(prompt, screen);
}

// The printer gets text, line ends and form feeds: no other control code,
// whatever was typed as the name.
void Session::check_printed(Findings& f) {
    for (; printed_checked_ < host_.printed.size(); ++printed_checked_) {
        const auto b = static_cast<unsigned char>(host_.printed[printed_checked_]);
        if ((b >= 32 && b != 127) || b == '\r' || b == '\n' || b == '\f') continue;
        f.push_back("control code " + std::to_string(b) + " sent to the printer");
        return;
    }
}

// Chooses the next events and notes what they must lead to.
void Session::hand_over(Prompt prompt, const pc::Screen& screen) {
    std::vector<pc::InputEvent> batch = events_.next(prompt, screen, ch_);
    ++wakeups_;
    if (prompt == Prompt::confirm_leave) {
        // The keyboard buffer is empty here: the first Y or N decides.
        for (const pc::InputEvent& e : batch) {
            if (e.kind != pc::InputEvent::Kind::key) continue;
            if (e.key == 'Y' || e.key == 'y') leave_confirmed_ = true;
            if (e.key == 'Y' || e.key == 'y' || e.key == 'N' || e.key == 'n') break;
        }
    }
    std::string line = "wait " + std::to_string(report_.waits) + " " + std::string(prompt_name(prompt)) + ":";
    for (const pc::InputEvent& e : batch) line += " " + describe(e);
    if (settings_.trace) report_.trace += line + "\n";
    recent_.push_back(std::move(line));
    if (recent_.size() > 8) recent_.pop_front();
    host_.together(std::move(batch));
}

SessionReport Session::run() {
    try {
        gen::run_generator(profile_, pc_, dice_, ch_);
    } catch (const pc::ProgramStarted& started) {
        Findings f;
        if (started.file_name != "VORLE") f.push_back("started '" + started.file_name + "'");
        if (!leave_confirmed_) f.push_back("VORLE started without Y at the confirmation");
        check_complete(ch_, profile_, f);
        report_.started_vorle = f.empty();
        if (!f.empty()) fail(f, nullptr);
    } catch (const pc::ScriptEnded&) {
    } catch (const SessionStop&) {
    } catch (const std::exception& e) {
        fail({std::string("the program threw: ") + e.what()}, nullptr);
    }
    return report_;
}

}  // namespace

SessionReport run_session(const gen::GenotypeProfile& profile, Choices& choices, const SessionSettings& settings) {
    Session session(profile, choices, settings);
    return session.run();
}

const gen::GenotypeProfile* profile_named(std::string_view name) {
    for (const gen::GenotypeProfile* p : {&gen::humangen_profile(), &gen::altergen_profile(), &gen::beastgen_profile()})
        if (p->program_name == name) return p;
    return nullptr;
}

std::vector<Prompt> prompts_of(const gen::GenotypeProfile& profile) {
    std::vector<Prompt> all;
    for (int i = 0; i < kPromptKinds; ++i) {
        const auto p = static_cast<Prompt>(i);
        if (p == Prompt::unknown || (p == Prompt::stock_list && !gen::runs(profile, gen::Step::stock_pick)) ||
            (p == Prompt::human_question && !gen::runs(profile, gen::Step::human_characteristics)) ||
            (p == Prompt::mutation_pause && !gen::runs(profile, gen::Step::mutation_pause)))
            continue;
        all.push_back(p);
    }
    return all;
}

}  // namespace robust
