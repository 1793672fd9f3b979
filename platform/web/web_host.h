// The web host: the emulated PC in a web page (built with Emscripten).
//
// The page (web/page.mjs and its modules) draws the cells, turns key and mouse
// events into PC input events and keeps them in its own queue. Every wait for
// input presents the page and then awaits a promise that the page's input
// handlers resolve, so the program uses no processor time while it waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sheet_ends.h"

namespace web {

class WebHost final : public pc::Host {
public:
    std::vector<pc::InputEvent> wait_event(const pc::Screen& screen) override;
    std::vector<pc::InputEvent> poll_events() override;
    bool mouse_present() override;
    void tone(const pc::Screen& screen, int frequency_hz, int duration_ms) override;
    void beep(const pc::Screen& screen) override;
    double time_of_day() override;
    // A browser does not tell whether printing worked: the sheet goes to the
    // page's print view and the print dialog, and the output counts as sent.
    bool send_to_printer(const pc::Screen& screen, std::string_view bytes) override;
    // The page offers the answers as controls of its own (web/answers.mjs).
    void question(const pc::Question& question) override;
    [[noreturn]] void start_program(std::string_view file_name) override;

private:
    void present(const pc::Screen& screen);
    void finish_print_job();

    pc::Screen shown_;
    bool shown_once_ = false;
    std::string print_job_;   // printer bytes since the program last waited
    pc::SheetEnds sheet_ends_;   // a sheet ends at its form feed
};

// Which generator the page asked for, by its program name ("HUMANGEN", ...).
std::string requested_program();

// What the page asks of the run: the dice's seed (?seed=N), or a finished
// character's record to open at the final menu (from a link or the
// browser's list of characters).
struct PageStart {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> record;   // UTF-8 JSON text
};
PageStart page_start();

// A finished character's files for the page's downloads; made_here: made in
// this run (the page keeps it in the browser's list), not opened.
struct CharacterFiles {
    std::string json;
    std::string text;
    std::string markdown;
    std::string csv;      // its CSV and its roster (Markdown), as --format writes them
    std::string roster;
    std::string stem;   // the file name without its extension
    bool made_here = false;
    // Of a character opened from a link or a file: what verifying its record
    // says, one line ("verified: ..." or the field that differs).
    std::string verification;
};
void offer_character(const CharacterFiles& files);

// The page's record is unusable: the page says why, and nothing runs.
void refuse_record(const std::string& reason);

}  // namespace web
