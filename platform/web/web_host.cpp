/*
 * Carries the program's screens, sounds, print jobs and questions out to the page's JavaScript,
 * and brings input events and the page's start options back in. Texts, cells and events cross as
 * plain addresses and lengths in the module's memory, so both sides depend on the sizes and word
 * order fixed here. Waiting for input drives the rest: it shows the screen if it changed, hands
 * over the collected print job, and then suspends until the page has events. The free functions at
 * the end fetch what a run starts from and give the page its finished character or the reason for
 * a refusal.
 */
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

namespace web {
namespace {

// An input event crosses from the page as five 32-bit numbers: kind, key
// code, horizontal and vertical motion, button (the page's KIND and BUTTON
// are written from pc::InputEvent::Kind and pc::MouseButton).
constexpr int kEventWords = 5;
// The page gets this as its limit for one call, and both event buffers are sized from it: 256
// events of 5 words are 1280 ints.
constexpr int kEventCapacity = 256;
// A longer name is cut to its first 32 characters. No terminating null is stored, so the returned
// length alone marks the end.
constexpr int kProgramNameCapacity = 32;

// The cells cross as raw memory, and present() compares them with memcmp, so a cell must hold its
// two bytes and no padding.
static_assert(sizeof(pc::Cell) == 2, "the page reads the cells as character and attribute bytes");
constexpr int kScreenBytes = static_cast<int>(sizeof(pc::Screen::cells));
static_assert(kScreenBytes == pc::kRows * pc::kColumns * 2);

// The page's side of the host; the bodies are JavaScript. Sizes come from
// here as arguments, so the glue repeats none of them.
EM_JS(void, js_present, (const void* cells, int bytes, int row, int col, int shape, int border), {
    Module.chargen.present(HEAPU8.slice(cells, cells + bytes), row, col, shape, border);
});

// Suspends the C++ caller while the page's own event loop goes on. HEAP32 is indexed in 32-bit
// words, hence the shift of the byte address: with out at 4096 the first event starts at index
// 1024, and event 2 at 1024 + 2 * 5 = 1034.
EM_ASYNC_JS(int, js_wait_events, (int* out, int capacity, int words), {
    const events = await Module.chargen.nextEvents(capacity);
    for (let i = 0; i < events.length; i++) HEAP32.set(events[i], (out >> 2) + i * words);
    return events.length;
});

// Lays the events out as js_wait_events does, but awaits nothing, so the caller goes straight on
// with whatever the page had.
EM_JS(int, js_poll_events, (int* out, int capacity, int words), {
    const events = Module.chargen.takeEvents(capacity, "poll");
    for (let i = 0; i < events.length; i++) HEAP32.set(events[i], (out >> 2) + i * words);
    return events.length;
});

EM_JS(int, js_mouse_present, (), { return Module.chargen.mousePresent() ? 1 : 0; });
EM_JS(void, js_tone, (int frequency_hz, int duration_ms), { Module.chargen.tone(frequency_hz, duration_ms); });
EM_JS(void, js_beep, (), { Module.chargen.beep(); });
EM_JS(double, js_time_of_day, (), { return Module.chargen.timeOfDay(); });
// slice() makes a copy, which the page needs because finish_print_job() clears the buffer as soon
// as this returns.
EM_JS(void, js_print, (const char* bytes, int count), {
    Module.chargen.printSheet(HEAPU8.slice(bytes, bytes + count));
});
// A view without a copy is enough here, since the string is built before the call returns. Each
// byte becomes one character code.
EM_JS(void, js_start_program, (const char* name, int length), {
    Module.chargen.startProgram(String.fromCharCode.apply(null, HEAPU8.subarray(name, name + length)));
});
// The question's texts cross as code page 437 bytes, the prompt first and
// then the entries, each ended by a line feed (no text holds one).
EM_JS(void, js_question, (int kind, const char* texts, int bytes, int current, int top_row, int bottom_row, int bar_row,
                          int left_col, int right_col), {
    Module.chargen.question({ kind, texts: HEAPU8.slice(texts, texts + bytes), current, topRow: top_row,
                              bottomRow: bottom_row, barRow: bar_row, leftCol: left_col, rightCol: right_col });
});
// The page is being replaced: nothing is left to do but wait for that.
EM_ASYNC_JS(void, js_wait_forever, (), { await new Promise(() => {}); });
// The program name the page was made for, as ASCII.
EM_JS(int, js_program_name, (char* out, int capacity), {
    const name = Module.chargen.program;
    const length = Math.min(name.length, capacity);
    for (let i = 0; i < length; i++) HEAPU8[out + i] = name.charCodeAt(i) & 127;
    return length;
});

// The page's seed, -1 for none.
EM_JS(double, js_seed, (), { return Module.chargen.seed ?? -1; });
// The record's UTF-8 bytes: its length first, then the bytes into `out`.
EM_JS(int, js_record_length, (), {
    const r = Module.chargen.record;
    if (r === null || r === undefined) return -1;
    Module.chargenRecordBytes = new TextEncoder().encode(r);
    return Module.chargenRecordBytes.length;
});
// Must follow a js_record_length() that did not return -1: it copies the bytes encoded there, so
// the length and the text cannot disagree. `out` needs room for that length. The bytes are dropped
// afterwards, so another copy needs another length call first.
EM_JS(void, js_record_copy, (char* out), {
    HEAPU8.set(Module.chargenRecordBytes, out);
    Module.chargenRecordBytes = null;
});
// All texts are decoded into JavaScript strings during the call, so the C++ strings need to live
// no longer than that. Each comes with its byte count and needs no terminating null.
EM_JS(void, js_offer_character, (const char* json, int json_n, const char* text, int text_n, const char* md, int md_n,
                                 const char* csv, int csv_n, const char* roster, int roster_n, const char* stem,
                                 int stem_n, int made_here, const char* verified, int verified_n), {
    const utf8 = (p, n) => new TextDecoder().decode(HEAPU8.subarray(p, p + n));
    Module.chargen.offerCharacter({
        json: utf8(json, json_n), text: utf8(text, text_n), markdown: utf8(md, md_n), csv: utf8(csv, csv_n),
        roster: utf8(roster, roster_n), stem: utf8(stem, stem_n), madeHere: made_here !== 0,
        verification: utf8(verified, verified_n),
    });
});
EM_JS(void, js_refuse_record, (const char* reason, int n), {
    Module.chargen.refuseRecord(new TextDecoder().decode(HEAPU8.subarray(reason, reason + n)));
});

// Turns `count` groups of five words into events, in the page's order. Only the words of those
// groups are read, so the rest of the caller's buffer may stay unset.
std::vector<pc::InputEvent> decode(const int* words, int count) {
    std::vector<pc::InputEvent> events;
    events.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int* w = words + i * kEventWords;
        pc::InputEvent e;
        e.kind = static_cast<pc::InputEvent::Kind>(w[0]);
        e.key = static_cast<std::uint16_t>(w[1]);
        e.dx = w[2];
        e.dy = w[3];
        // Every number but the one for right reads as left, so the result is one of these two
        // whatever the page sends.
        e.button = w[4] == static_cast<int>(pc::MouseButton::right) ? pc::MouseButton::right : pc::MouseButton::left;
        events.push_back(e);
    }
    return events;
}

}  // namespace

// Sends a screen to the page only if its cells, cursor or border differ from the last one sent, so
// repeated waits on an unchanged screen cost one comparison.
void WebHost::present(const pc::Screen& s) {
    // shown_once_ is tested first because shown_ holds no presented screen at the start; a first
    // screen equal to its initial value would otherwise never reach the page.
    const bool same = shown_once_ && std::memcmp(shown_.cells, s.cells, sizeof s.cells) == 0 &&
                      shown_.cursor_row == s.cursor_row && shown_.cursor_col == s.cursor_col &&
                      shown_.cursor_shape == s.cursor_shape && shown_.border == s.border;
    if (same) return;
    shown_ = s;
    shown_once_ = true;
    js_present(s.cells, kScreenBytes, s.cursor_row, s.cursor_col, static_cast<int>(s.cursor_shape), s.border);
}

// Runs at every wait, so the empty test keeps waits without printing from producing a sheet.
// Clearing the job afterwards keeps it from being printed again at the next wait.
void WebHost::finish_print_job() {
    if (print_job_.empty()) return;
    js_print(print_job_.data(), static_cast<int>(print_job_.size()));
    print_job_.clear();
}

// The screen goes out before the suspension, so the user sees what the program is waiting on.
std::vector<pc::InputEvent> WebHost::wait_event(const pc::Screen& screen) {
    present(screen);
    // Whatever was printed since the last wait is one sheet: the program
    // prints without waiting in between.
    finish_print_job();
    int words[kEventCapacity * kEventWords];
    const int count = js_wait_events(words, kEventCapacity, kEventWords);
    return decode(words, count);
}

// Neither shows a screen nor hands over a print job; both stay as they are until the next
// wait_event(), or for the job also start_program().
std::vector<pc::InputEvent> WebHost::poll_events() {
    int words[kEventCapacity * kEventWords];
    const int count = js_poll_events(words, kEventCapacity, kEventWords);
    return decode(words, count);
}

bool WebHost::mouse_present() { return js_mouse_present() != 0; }

// The screen passed in is not presented; a change in it shows only at the next wait.
void WebHost::tone(const pc::Screen&, int frequency_hz, int duration_ms) { js_tone(frequency_hz, duration_ms); }

void WebHost::beep(const pc::Screen&) { js_beep(); }

double WebHost::time_of_day() { return js_time_of_day(); }

// Only collects: the bytes go through sheet_ends_ and join the job in call order. True means that
// the output was taken, not that it was printed.
bool WebHost::send_to_printer(const pc::Screen&, std::string_view bytes) {
    print_job_.append(sheet_ends_.take(bytes));
    return true;
}

// The page tells the entries apart by the line feeds alone. A prompt "Keep?" with the entries
// "Yes" and "No" crosses as "Keep?\nYes\nNo\n", 13 bytes.
void WebHost::question(const pc::Question& q) {
    std::string texts = q.prompt + '\n';
    for (const std::string& entry : q.entries) texts += entry + '\n';
    js_question(static_cast<int>(q.kind), texts.data(), static_cast<int>(texts.size()), q.current, q.top_row,
                q.bottom_row, q.bar_row, q.left_col, q.right_col);
}

void WebHost::start_program(std::string_view file_name) {
    // No further wait_event() will come to hand over the last print job, so it has to go out
    // before the page is replaced.
    finish_print_job();
    js_start_program(file_name.data(), static_cast<int>(file_name.size()));
    js_wait_forever();
    // The promise awaited above never resolves. The abort keeps the [[noreturn]] promise in terms
    // the compiler can see.
    std::abort();
}

std::string requested_program() {
    char name[kProgramNameCapacity];
    const int length = js_program_name(name, kProgramNameCapacity);
    return std::string(name, static_cast<std::size_t>(length));
}

PageStart page_start() {
    PageStart start;
    const double seed = js_seed();
    // A double holds both -1 for none and every 32-bit seed exactly. A number outside 0 to
    // 4294967295 counts as no seed, and a fraction is cut off: 12.7 gives 12.
    if (seed >= 0 && seed <= 4294967295.0) start.seed = static_cast<std::uint32_t>(seed);
    const int length = js_record_length();
    // Only -1 means no record. A length of 0 still sets start.record, to an empty string, so the
    // caller can tell the two apart.
    if (length >= 0) {
        std::string record(static_cast<std::size_t>(length), '\0');
        js_record_copy(record.data());
        start.record = std::move(record);
    }
    return start;
}

void offer_character(const CharacterFiles& f) {
    js_offer_character(f.json.data(), static_cast<int>(f.json.size()), f.text.data(), static_cast<int>(f.text.size()),
                       f.markdown.data(), static_cast<int>(f.markdown.size()), f.csv.data(),
                       static_cast<int>(f.csv.size()), f.roster.data(), static_cast<int>(f.roster.size()),
                       f.stem.data(), static_cast<int>(f.stem.size()), f.made_here ? 1 : 0, f.verification.data(),
                       static_cast<int>(f.verification.size()));
}

void refuse_record(const std::string& reason) { js_refuse_record(reason.data(), static_cast<int>(reason.size())); }

}  // namespace web
