// SCROLL: the pick list in the current window.
#include <algorithm>

#include "winkit/frame_tables.h"
#include "winkit/kit.h"

namespace winkit {

namespace {

// `text` blank-filled or cut to `width` columns.
std::string fitted(const std::string& text, int width) {
    std::string s = text.substr(0, static_cast<std::size_t>(std::max(0, width)));
    s.resize(static_cast<std::size_t>(std::max(0, width)), ' ');
    return s;
}

// An item's line: one blank, `text` blank-filled or cut to `width` columns,
// one blank. Written into a string of blanks rather than joined with +, which
// GCC 12 at -O3 misreads as an overlapping copy (-Wrestrict).
std::string item_line(const std::string& text, int width) {
    const std::size_t w = static_cast<std::size_t>(std::max(0, width));
    std::string line(w + 2, ' ');
    text.copy(line.data() + 1, std::min(w, text.size()));
    return line;
}

// The heading without the blanks that centre it in the window.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

struct Kit::PickList {
    Kit& kit;
    const std::vector<std::string>& items;
    int count;
    int hotcolor;
    bool auto_accept;

    int rows = 0;        // list lines in the window
    int current = 1;     // the item under the bar
    int bar_row = 1;     // its window line
    int thumb_row = 1;
    bool found = false;  // a letter search found an item
    std::uint8_t normal = 0, bar = 0, hot_normal = 0, hot_bar = 0;
    pc::Question question{};   // the list as the host is told of it

    void enter(const std::string& heading, i16& choice);
    void redraw();
    bool wait(i16& exitkey);

    const std::string& item(int i) const;
    void draw_line(int i, int line, bool in_bar);
    int draw_page_from(int first);
    std::optional<int> step_for(std::uint16_t key);
    int letter_step(std::uint16_t key);
    void move(int step);
    void move_thumb();
};

void Kit::SCROLL(const std::vector<std::string>& items, const std::vector<std::string>&, const std::string& heading,
                 i16 count, const std::string& options, i16& choice, i16& exitkey, i16 hotcolor) {
    if (current_window_ < 0 || count < 1) {   // nothing to show a list in, or nothing to pick
        exitkey = 27;
        return;
    }
    const bool auto_accept = options.find_first_of("Aa") != std::string::npos;
    PickList list{*this, items, count, hotcolor, auto_accept};
    list.enter(heading, choice);
    do list.redraw();
    while (list.wait(exitkey));
    pc_.ask({});
    choice = static_cast<i16>(list.current);
}

void Kit::PickList::enter(const std::string& heading, i16& choice) {
    const WindowContext& w = kit.context_;
    const int a = w.colour & 127;
    normal = static_cast<std::uint8_t>(a);
    bar = static_cast<std::uint8_t>((a & 7) * 16 + (a & 112) / 16);
    hot_normal = static_cast<std::uint8_t>((a & 112) + (hotcolor & 15));
    hot_bar = static_cast<std::uint8_t>((bar & 112) + (hotcolor & 15));
    rows = w.usable_height - 2;
    if (kit.current_has_title_area() && !heading.empty()) {
        i16 title_line = -1;
        const auto colour = static_cast<std::uint8_t>(w.colour);
        kit.print_in_window(fitted(heading, w.width - 4), title_line, 2, kChecksOffNoHot, colour, colour);
    }
    question.kind = pc::Question::Kind::list;
    question.prompt = trimmed(heading);
    for (int i = 1; i <= count; ++i) question.entries.push_back(item(i));
    question.top_row = w.origin_row + 1;
    question.bottom_row = w.origin_row + rows;
    question.left_col = w.left_col + 1;
    question.right_col = w.left_col + w.width - 2;
    thumb_row = 1;
    if (choice < 1 || choice > count) choice = 1;
    current = choice;
    if (count <= rows) {
        draw_page_from(1);
        bar_row = choice;
    } else {
        draw_page_from(std::max(1, choice - rows + 1));
        bar_row = std::min<int>(choice, rows);
    }
}

void Kit::PickList::redraw() {
    if (count > 1 && kit.settings_.scroll_bar != 0) move_thumb();
    draw_line(current, bar_row, true);
    question.current = current;
    question.bar_row = kit.context_.origin_row + bar_row;
    kit.pc_.ask(question);
}

// Waits for a key that moves the bar (true) or ends the list (false).
bool Kit::PickList::wait(i16& exitkey) {
    for (;;) {
        if (found) {
            exitkey = 13;
            return false;
        }
        const std::uint16_t key = kit.GETKEY();
        if (key == pc::key::escape || key == pc::key::enter) {
            exitkey = static_cast<i16>(key);
            return false;
        }
        const std::optional<int> step = step_for(key);
        if (!step) continue;   // the mouse at an end of the list: no wrap, no signal
        if (*step == 0) {
            kit.KEYSOUND();
            continue;
        }
        move(*step);
        return true;
    }
}

const std::string& Kit::PickList::item(int i) const {
    static const std::string none;
    return i >= 1 && static_cast<std::size_t>(i) <= items.size() ? items[static_cast<std::size_t>(i - 1)] : none;
}

void Kit::PickList::draw_line(int i, int line, bool in_bar) {
    const std::string text = item_line(item(i), kit.context_.width - 4);
    i16 r = static_cast<i16>(line);
    const i16 hot_position = hotcolor != 0 ? i16{2} : kChecksOffNoHot;
    kit.print_in_window(text, r, 1, hot_position, in_bar ? bar : normal, in_bar ? hot_bar : hot_normal);
}

// Draws items from `first` on lines 1, 2, ... until the page or the items run
// out; returns the last line drawn. Lines below it are left as they are.
int Kit::PickList::draw_page_from(int first) {
    int line = 0;
    for (int i = first; i <= count && line < rows; ++i) draw_line(i, ++line, false);
    return line;
}

// The move a key asks for; 0 for a key without effect (the signal), none for
// the mouse pushing past an end of the list.
std::optional<int> Kit::PickList::step_for(std::uint16_t key) {
    const bool wraps = count <= rows && !kit.key_from_mouse();
    switch (key) {
    case pc::key::down:
        if (current < count) return 1;
        if (kit.key_from_mouse()) return std::nullopt;
        return wraps ? 1 - current : 0;
    case pc::key::up:
        if (current > 1) return -1;
        if (kit.key_from_mouse()) return std::nullopt;
        return wraps ? count - current : 0;
    case pc::key::page_down: return current < count ? 2 * rows - bar_row : 0;
    case pc::key::page_up: return current > 1 ? -(rows + bar_row - 1) : 0;
    case pc::key::end: return count - current;
    case pc::key::home: return 1 - current;
    default: return key >= 1 && key <= 255 ? letter_step(key) : 0;
    }
}

// The first item at or after the current one, else from the top, whose first
// character is the key's letter in either case.
int Kit::PickList::letter_step(std::uint16_t key) {
    const char c = upper(static_cast<char>(key));
    const auto starts_with = [&](int i) { return !item(i).empty() && upper(item(i)[0]) == c; };
    int at = 0;
    for (int i = current; i <= count && at == 0; ++i)
        if (starts_with(i)) at = i;
    for (int i = 1; i < current && at == 0; ++i)
        if (starts_with(i)) at = i;
    if (at == 0) return 0;
    found = auto_accept;
    return at - current;
}

void Kit::PickList::move(int step) {
    draw_line(current, bar_row, false);
    current = std::clamp(current + step, 1, count);
    const int new_row = bar_row + step;
    if (new_row >= 1 && new_row <= rows) {
        bar_row = new_row;
    } else if (new_row < 1) {
        draw_page_from(current);
        bar_row = 1;
    } else {
        bar_row = draw_page_from(std::max(1, current - rows + 1));
    }
}

// The position mark on the right frame line: item 1 on line 1, the last item
// on the last line.
void Kit::PickList::move_thumb() {
    const int style = kit.current_line_style();
    if (style == 0) return;
    const int new_row = (2 * (current - 1) * (rows - 1) + 3 * (count - 1)) / (2 * (count - 1));
    const std::uint8_t mark = current == 1 ? kScrollMarks.first : current == count ? kScrollMarks.last : kScrollMarks.between;
    const auto colour = static_cast<std::uint8_t>(kit.context_.frame_colour);
    const i16 col = static_cast<i16>(kit.context_.width - 1);
    i16 r = static_cast<i16>(thumb_row);
    kit.print_in_window(std::string(1, static_cast<char>(kFrameCharacters[style].vertical)), r, col,
                        kChecksOffNoHot, colour, colour);
    r = static_cast<i16>(new_row);
    kit.print_in_window(std::string(1, static_cast<char>(mark)), r, col, kChecksOffNoHot, colour, colour);
    thumb_row = new_row;
}

}  // namespace winkit
