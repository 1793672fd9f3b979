// The test host: a script of keys and mouse events in, recorded sounds, printed
// bytes and the started program out. A run ends cleanly when its script is used
// up (ScriptEnded) or when the program starts another one (ProgramStarted).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace pc {

// Thrown when the program waits for input and the script has no event left.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("test script used up") {}
};

// Thrown when the program starts another program (which ends it).
struct ProgramStarted : std::runtime_error {
    explicit ProgramStarted(std::string name) : std::runtime_error("started " + name), file_name(std::move(name)) {}
    std::string file_name;
};

struct Sound {
    enum class Kind : std::uint8_t { tone, beep };
    Kind kind;
    int frequency_hz;
    int duration_ms;
    friend bool operator==(const Sound&, const Sound&) = default;
};

class TestHost final : public Host {
public:
    // ---- Script ----
    // Each entry is delivered by one wait (one wake-up of the program).
    TestHost& keys(std::string_view text);            // one key event per character
    TestHost& key(std::uint16_t code);
    TestHost& keys(std::initializer_list<std::uint16_t> codes);
    // Several events that arrive together, before the program looks again
    // (typed-ahead keys, a mouse reading with motion and a button).
    TestHost& together(std::vector<InputEvent> events);
    TestHost& event(InputEvent e);
    TestHost& motion(int dx, int dy) { return event(InputEvent::motion(dx, dy)); }
    TestHost& press(MouseButton b) { return event(InputEvent::press(b)); }
    TestHost& release(MouseButton b) { return event(InputEvent::release(b)); }
    std::size_t events_left() const { return script_.size(); }

    // Called on every wait, before the next event is taken: lets a test look at
    // the screen at each prompt (for example to check invariants).
    std::function<void(const Screen&)> on_wait;

    // ---- Devices ----
    bool mouse_attached = true;
    double clock = 43200.0;   // seconds since midnight
    // Printer faults: the output with this 1-based index fails (0: none). Each
    // call of send_to_printer() counts as one output.
    int fail_print_at = 0;
    bool printer_off = false;   // every output fails

    // ---- Records ----
    std::vector<Sound> sounds;
    std::string printed;         // bytes the printer accepted
    int print_calls = 0;
    std::string started_program;
    std::vector<Question> questions;   // as the PC told them, in order
    int waits = 0;
    const Screen* last_screen = nullptr;

    // ---- Host ----
    std::vector<InputEvent> wait_event(const Screen& screen) override;
    std::vector<InputEvent> poll_events() override { return {}; }
    bool mouse_present() override { return mouse_attached; }
    void tone(const Screen&, int frequency_hz, int duration_ms) override;
    void beep(const Screen&) override;
    void question(const Question& q) override { questions.push_back(q); }
    double time_of_day() override { return clock; }
    bool send_to_printer(const Screen& screen, std::string_view bytes) override;
    [[noreturn]] void start_program(std::string_view file_name) override;

private:
    std::deque<std::vector<InputEvent>> script_;
};

// The text of one row of a screen (80 characters, code page 437 bytes).
std::string row_text(const Screen& screen, int row);
// The text of a run of cells.
std::string cells_text(const Screen& screen, int row, int col, int count);

}  // namespace pc
