/*
 * Keeps the PC's state in memory and exchanges it with the host. Output changes only screen_,
 * which the host gets to see when a wait, a sound or a printing passes it along. Input arrives in
 * batches from wait_event or poll_events; take() sorts it into the key queue, the button bits and
 * the motion counters, which the reading methods then consume. After a printing,
 * drop_input_from_busy_time() handles the batch instead, so that its keys never reach the queue.
 */
#include "platform/pc.h"

#include <algorithm>
#include <cstdlib>

namespace pc {

// The page starts as blanks in grey on black, as every Cell does.
Pc::Pc(Host& host) : host_(host) {}

void Pc::write_cells(int row, int col, std::span<const Cell> cells) {
    if (row < 1 || row > kRows) return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int c = col + static_cast<int>(i);
        // Cells left of column 1 are skipped, not shifted: with col -1, cells[2] is the first to
        // land, in column 1.
        if (c < 1) continue;
        if (c > kColumns) break;
        screen_.at(row, c) = cells[i];
    }
}

void Pc::set_attributes(int row, int col, int count, std::uint8_t attr) {
    if (row < 1 || row > kRows) return;
    // The end is counted from the unclamped col, so col -1 with count 4 colours columns 1 and 2
    // only.
    for (int c = std::max(col, 1); c < col + count && c <= kColumns; ++c) screen_.at(row, c).attr = attr;
}

void Pc::read_rect(int row, int col, int width, int height, std::vector<Cell>& out) const {
    // Negative sizes count as 0. The index i advances for cells outside the page too, which keeps
    // each cell at its place in the rectangle.
    out.assign(static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0)), Cell{' ', 7});
    std::size_t i = 0;
    for (int r = row; r < row + height; ++r)
        for (int c = col; c < col + width; ++c, ++i)
            if (r >= 1 && r <= kRows && c >= 1 && c <= kColumns) out[i] = screen_.at(r, c);
}

void Pc::clear_screen() {
    for (auto& row : screen_.cells)
        for (auto& c : row) c = Cell{' ', text_attr_};
    screen_.cursor_row = 1;
    screen_.cursor_col = 1;
    wrap_pending_ = false;
}

void Pc::locate(int row, int col) {
    screen_.cursor_row = std::clamp(row, 1, kRows);
    screen_.cursor_col = std::clamp(col, 1, kColumns);
    wrap_pending_ = false;
}

void Pc::scroll_up() {
    for (int r = 1; r < kRows; ++r)
        std::copy(std::begin(screen_.cells[r]), std::end(screen_.cells[r]), std::begin(screen_.cells[r - 1]));
    for (auto& c : screen_.cells[kRows - 1]) c = Cell{' ', text_attr_};
}

void Pc::line_feed() {
    screen_.cursor_col = 1;
    wrap_pending_ = false;
    if (screen_.cursor_row == kRows)
        scroll_up();
    else
        ++screen_.cursor_row;
}

// The wrap at column 80 is delayed, so text ending exactly there does not scroll the page from row
// 25, and a '\n' after it makes one line break, not two. locate() and clear_screen() cancel a
// pending wrap.
void Pc::print(std::string_view text) {
    for (const char ch : text) {
        if (ch == '\n') {
            line_feed();
            continue;
        }
        // A character written in column 80 leaves the cursor there; the next
        // character (not a line end) starts the following row.
        if (wrap_pending_) line_feed();
        screen_.at(screen_.cursor_row, screen_.cursor_col) = Cell{static_cast<std::uint8_t>(ch), text_attr_};
        if (screen_.cursor_col == kColumns)
            wrap_pending_ = true;
        else
            ++screen_.cursor_col;
    }
}

void Pc::print_line(std::string_view text) {
    print(text);
    line_feed();
}

void Pc::set_colours(int foreground, int background, int border) {
    // As on the PC: foreground 16..31 is the blinking form of 0..15.
    const int fg = foreground & 15;
    const int blink = (foreground & 16) ? 0x80 : 0;
    // Foreground 30 on background 1 gives 0x80 | 0x10 | 0x0E = 0x9E. Cells already on the page
    // keep their attribute.
    text_attr_ = static_cast<std::uint8_t>(blink | ((background & 7) << 4) | fg);
    screen_.border = border & 15;
}

void Pc::take(const std::vector<InputEvent>& events) {
    bool dropped = false;
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::key:
            if (e.key == 0) break;
            if (keys_.size() < kKeyBufferSize)
                keys_.push_back(e.key);
            else
                dropped = true;
            break;
        case InputEvent::Kind::mouse_motion:
            motion_dx_ += e.dx;
            motion_dy_ += e.dy;
            break;
        case InputEvent::Kind::pointer_moved:
            motion_dx_ += e.dx * kMickeysPerColumn;
            motion_dy_ += e.dy * kMickeysPerRow;
            break;
        case InputEvent::Kind::wheel:
            motion_dy_ += e.dy * kMickeysPerRow;
            break;
        case InputEvent::Kind::mouse_press:
            buttons_ |= static_cast<int>(e.button);
            // pressed_ outlives the release, so a click that begins and ends within one batch is
            // still seen by mouse_buttons().
            pressed_ |= static_cast<int>(e.button);
            break;
        case InputEvent::Kind::mouse_release:
            buttons_ &= ~static_cast<int>(e.button);
            break;
        }
    }
    // Checked after the loop, so a long paste beeps once; the flag holds back further beeps until
    // read_key() or flush_keys() leaves the queue empty.
    if (dropped && !keys_dropped_) {
        keys_dropped_ = true;
        host_.beep(screen_);
    }
}

// ask() only stores the question. Telling the host here means that a question replaced before any
// wait is never announced.
void Pc::idle() {
    if (!question_told_) {
        host_.question(question_);
        question_told_ = true;
    }
    take(host_.wait_event(screen_));
}

void Pc::ask(Question question) {
    if (question == question_) return;
    question_ = std::move(question);
    question_told_ = false;
}

std::optional<std::uint16_t> Pc::key_waiting() {
    // The host is polled only when the queue is empty, so keys already queued are served without a
    // poll.
    if (keys_.empty()) take(host_.poll_events());
    if (keys_.empty()) return std::nullopt;
    return keys_.front();
}

// Loops because idle() may return with mouse events alone.
std::uint16_t Pc::read_key() {
    while (!key_waiting()) idle();
    const std::uint16_t k = keys_.front();
    keys_.pop_front();
    if (keys_.empty()) keys_dropped_ = false;
    return k;
}

void Pc::flush_keys() {
    take(host_.poll_events());
    keys_.clear();
    keys_dropped_ = false;
}

std::string Pc::read_line() {
    const CursorShape shape_before = screen_.cursor_shape;
    screen_.cursor_shape = CursorShape::normal;
    std::string line;
    const int start_col = screen_.cursor_col;
    for (;;) {
        const std::uint16_t k = read_key();
        if (k == key::enter) break;
        if (k == key::backspace) {
            if (!line.empty()) {
                line.pop_back();
                --screen_.cursor_col;
                screen_.at(screen_.cursor_row, screen_.cursor_col) = Cell{' ', text_attr_};
            }
            continue;
        }
        // Only printable characters are taken: control codes never reach the
        // page or the printer. The echo keeps to the cursor's row.
        const bool printable = (k >= 32 && k < 127) || (k >= 128 && k <= 254);
        // From start column 70 this takes ten characters, columns 70 to 79. The cursor then rests
        // in column 80 and never leaves the row, which keeps the cell accesses here within the
        // page.
        if (!printable || start_col + static_cast<int>(line.size()) >= kColumns) continue;
        line.push_back(static_cast<char>(k));
        screen_.at(screen_.cursor_row, screen_.cursor_col) = Cell{static_cast<std::uint8_t>(k), text_attr_};
        ++screen_.cursor_col;
    }
    screen_.cursor_shape = shape_before;
    line_feed();
    return line;
}

bool Pc::mouse_reset() {
    buttons_ = pressed_ = 0;
    motion_dx_ = motion_dy_ = 0;
    return host_.mouse_present();
}

int Pc::mouse_buttons() {
    take(host_.poll_events());
    // Joins the buttons held now with those pressed since the last reading; a button still down is
    // reported again at the next call, a finished click is not.
    const int buttons = buttons_ | pressed_;
    pressed_ = 0;
    return buttons;
}

void Pc::mouse_motion(int& dx, int& dy) {
    take(host_.poll_events());
    dx = motion_dx_;
    dy = motion_dy_;
    motion_dx_ = motion_dy_ = 0;
}

bool Pc::print_to_printer(std::string_view bytes) {
    const bool ok = host_.send_to_printer(screen_, bytes);
    drop_input_from_busy_time();
    return ok;
}

// A key typed while a hung printer held the PC was meant for the screen the
// user saw then; taken later, it would answer a question never shown. A
// button that went down meanwhile is still held, but not a click.
void Pc::drop_input_from_busy_time() {
    // Motion and wheel events in this batch are discarded too. Keys queued before the printing
    // began stay in keys_.
    for (const InputEvent& e : host_.poll_events()) {
        if (e.kind == InputEvent::Kind::mouse_press) buttons_ |= static_cast<int>(e.button);
        if (e.kind == InputEvent::Kind::mouse_release) buttons_ &= ~static_cast<int>(e.button);
    }
}

void Pc::start_program(std::string_view file_name) {
    host_.start_program(file_name);
    // A host's start_program does not come back; if one ever did, stop here.
    std::abort();
}

}  // namespace pc
