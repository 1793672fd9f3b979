/*
 * Filters printer bytes in one pass, with a flag carrying state between calls.
 */
#include "platform/sheet_ends.h"

namespace pc {

std::string SheetEnds::take(std::string_view bytes) {
    std::string kept;
    kept.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (after_form_feed_) {
            // Cleared before the tests, so one line end at most goes: "\f\n\n" keeps its second
            // LF.
            after_form_feed_ = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') continue;
        }
        kept += c;
        if (c == '\f') after_form_feed_ = true;
    }
    return kept;
}

}  // namespace pc
