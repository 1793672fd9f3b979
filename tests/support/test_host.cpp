/*
 * Plays the PC's part from a script and records what the program does to it. The key and event
 * calls go through together, which queues one batch; each wait hands out one batch, and a wait
 * with none left throws ScriptEnded.
 */
#include "tests/support/test_host.h"

namespace pc {

TestHost& TestHost::keys(std::string_view text) {
    // Without the cast a signed char above 127 would widen wrongly: 0xBA would become 65466
    // instead of 186.
    for (const char ch : text) key(static_cast<std::uint8_t>(ch));
    return *this;
}

TestHost& TestHost::key(std::uint16_t code) { return event(InputEvent::key_code(code)); }

TestHost& TestHost::keys(std::initializer_list<std::uint16_t> codes) {
    for (const std::uint16_t c : codes) key(c);
    return *this;
}

TestHost& TestHost::together(std::vector<InputEvent> events) {
    script_.push_back(std::move(events));
    return *this;
}

TestHost& TestHost::event(InputEvent e) { return together({e}); }

std::vector<InputEvent> TestHost::wait_event(const Screen& screen) {
    ++waits;
    last_screen = &screen;
    // Runs after the count and before the script check, so the hook can test waits for the current
    // number and also sees the page on which the script ends.
    if (on_wait) on_wait(screen);
    if (script_.empty()) throw ScriptEnded();
    std::vector<InputEvent> events = std::move(script_.front());
    script_.pop_front();
    return events;
}

void TestHost::tone(const Screen&, int frequency_hz, int duration_ms) {
    sounds.push_back({Sound::Kind::tone, frequency_hz, duration_ms});
}

void TestHost::beep(const Screen&) { sounds.push_back({Sound::Kind::beep, 0, 0}); }

bool TestHost::send_to_printer(const Screen& screen, std::string_view bytes) {
    last_screen = &screen;
    // Refused outputs count too: with fail_print_at 12, eleven go through, the twelfth fails and
    // the thirteenth prints again.
    ++print_calls;
    if (printer_off || print_calls == fail_print_at) return false;
    printed.append(bytes);
    return true;
}

void TestHost::start_program(std::string_view file_name) {
    // Stored before the throw, so tests can read the name after catching ProgramStarted.
    started_program = std::string(file_name);
    throw ProgramStarted(started_program);
}

std::string row_text(const Screen& screen, int row) { return cells_text(screen, row, 1, kColumns); }

// Stops at the right edge, so the text can be shorter than count.
std::string cells_text(const Screen& screen, int row, int col, int count) {
    std::string s;
    for (int c = col; c < col + count && c <= kColumns; ++c) s.push_back(static_cast<char>(screen.at(row, c).ch));
    return s;
}

}  // namespace pc
