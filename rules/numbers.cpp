/*
 * Formats whole numbers and pads, cuts or trims text for sheets laid out in fixed columns.
 */
#include "rules/numbers.h"

namespace gen {

std::string number_text(int value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : " ") + digits + " ";
}

std::string fixed_number(int value, int width) {
    std::string s = std::to_string(value);
    // A number too wide is never cut: 123 in 2 columns stays "123" and pushes the rest of its line
    // right.
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string fitted(std::string_view text, std::size_t width) {
    // One allocation: the text, then the blanks.
    const std::string_view kept = text.substr(0, width);
    std::string s;
    s.reserve(width);
    s.append(kept);
    // The cut above keeps kept.size() at or below width, so this unsigned subtraction cannot wrap.
    s.append(width - kept.size(), ' ');
    return s;
}

std::string trimmed(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

}  // namespace gen
