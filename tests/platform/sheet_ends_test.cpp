// Each sheet ends at its form feed: the line end after it is left out, also
// when it comes with the next bytes.
#include "platform/sheet_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

TEST(SheetEnds, TheLineEndAfterAFormFeedIsLeftOut) {
    struct Case {
        std::vector<std::string> sent;
        std::string kept;
    };
    const Case cases[] = {
        {{"one\r\n\f\r\ntwo\r\n\f\r\n"}, "one\r\n\ftwo\r\n\f"},
        {{"one\f", "\r\ntwo"}, "one\ftwo"},     // in the next bytes
        {{"one\f\n", "two"}, "one\ftwo"},       // a line feed alone
        {{"one\f\r", "\ntwo"}, "one\f\ntwo"},   // CR LF cut in two: the CR is the line end
        {{"one\f", "", "\r\n"}, "one\f"},       // nothing in between keeps the wait
        {{"one\fx\r\n"}, "one\fx\r\n"},         // not a line end: kept
        {{"\r\n\r\n"}, "\r\n\r\n"},             // no form feed, nothing left out
    };
    for (const Case& c : cases) {
        SheetEnds ends;
        std::string kept;
        for (const std::string& bytes : c.sent) kept += ends.take(bytes);
        EXPECT_EQ(kept, c.kept) << testing::PrintToString(c.sent);
    }
}

}  // namespace
}  // namespace pc
