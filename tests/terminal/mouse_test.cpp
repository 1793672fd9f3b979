/*
 * Checks how mouse reports from a terminal become input events, in two stages. The decoders turn
 * the text or the three bytes of a report into a MouseReport of button code, column, row and
 * release flag, or refuse it. A MouseTracker then compares each report with what came before and
 * appends moves, presses, releases and wheel turns. The tracker tests go through run(), which
 * feeds its steps in order to one tracker, so the events expected of a step depend on the earlier
 * ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/mouse.h"

namespace term {
namespace {

using pc::InputEvent;
using pc::MouseButton;

// The final letter alone tells a press (M) from a release (m); the button code is the same in
// both.
TEST(MouseReports, SgrReportsAreDecoded) {
    const std::pair<std::string, MouseReport> cases[] = {
        {"0;10;5M", {0, 10, 5, false}},   {"0;10;5m", {0, 10, 5, true}},    {"2;80;25M", {2, 80, 25, false}},
        {"35;1;1M", {35, 1, 1, false}},   {"64;40;12M", {64, 40, 12, false}}, {"65;40;12M", {65, 40, 12, false}},
        {"16;3;4M", {16, 3, 4, false}},   {"0;300;200M", {0, 300, 200, false}},
    };
    for (const auto& [body, report] : cases) EXPECT_EQ(decode_sgr(body), report) << body;
}

// Columns and rows count from 1, so a zero in either is refused, as are missing, extra or
// non-numeric fields.
TEST(MouseReports, BrokenSgrReportsAreRefused) {
    for (const char* body : {"", "M", "0;10M", "0;10;5", "a;1;1M", "0;0;5M", "0;10;0M", "0;10;5;7M", "0;10;5X",
                             ";10;5M", "0;;5M", "-1;3;3M"})
        EXPECT_FALSE(decode_sgr(body)) << body;
}

// Each byte carries its value plus 32: 42 is column 10. Button code 3 is the release, and it
// doesn't say which button went up.
TEST(MouseReports, X10ReportsAreDecoded) {
    EXPECT_EQ(decode_x10(32 + 0, 32 + 10, 32 + 5), (MouseReport{0, 10, 5, false}));
    EXPECT_EQ(decode_x10(32 + 3, 32 + 10, 32 + 5), (MouseReport{3, 10, 5, true}));
    EXPECT_EQ(decode_x10(32 + 2, 32 + 80, 32 + 25), (MouseReport{2, 80, 25, false}));
    // Motion without a button and the wheel also carry button bits 3 or 0..1;
    // they are not releases.
    EXPECT_EQ(decode_x10(32 + 35, 33, 33), (MouseReport{35, 1, 1, false}));
    EXPECT_EQ(decode_x10(32 + 64, 33, 33), (MouseReport{64, 1, 1, false}));
    EXPECT_EQ(decode_x10(32 + 0, 32 + 200, 33), (MouseReport{0, 200, 1, false}));
    EXPECT_FALSE(decode_x10(31, 40, 40));
    // A column byte of 32 decodes to column 0, which lies before the first column.
    EXPECT_FALSE(decode_x10(32, 32, 40));
}

struct Step {
    MouseReport report;
    std::vector<InputEvent> events;
};

void run(const std::vector<Step>& steps) {
    MouseTracker tracker;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::vector<InputEvent> out;
        tracker.take(steps[i].report, out);
        // A wrong count ends run() here, because the loop below indexes the expected events by the
        // size of out.
        ASSERT_EQ(out.size(), steps[i].events.size()) << "step " << i;
        for (std::size_t k = 0; k < out.size(); ++k) {
            EXPECT_EQ(out[k].kind, steps[i].events[k].kind) << "step " << i;
            EXPECT_EQ(out[k].dx, steps[i].events[k].dx) << "step " << i;
            EXPECT_EQ(out[k].dy, steps[i].events[k].dy) << "step " << i;
            EXPECT_EQ(out[k].button, steps[i].events[k].button) << "step " << i;
        }
    }
}

// 32 marks motion and 3 in the low bits means no button.
constexpr int kMove = 35;   // motion with no button

TEST(MouseTracker, MovementIsTheChangeOfCell) {
    run({
        {{kMove, 40, 10, false}, {}},   // where the pointer is: no movement yet
        {{kMove, 40, 11, false}, {InputEvent::pointer_moved(0, 1)}},
        {{kMove, 40, 11, false}, {}},
        {{kMove, 44, 11, false}, {InputEvent::pointer_moved(4, 0)}},
        {{kMove, 42, 9, false}, {InputEvent::pointer_moved(-2, -2)}},
        {{32, 42, 8, false}, {InputEvent::pointer_moved(0, -1)}},      // a drag moves too
    });
}

// When a wheel report also comes from a new cell, the move is expected before the notch.
TEST(MouseTracker, TheWheelTurnsByNotches) {
    run({
        {{kMove, 5, 5, false}, {}},
        {{64, 5, 5, false}, {InputEvent::wheel(-1)}},
        {{65, 5, 5, false}, {InputEvent::wheel(1)}},
        {{66, 5, 5, false}, {}},   // sideways wheel
        {{65, 6, 5, false}, {InputEvent::pointer_moved(1, 0), InputEvent::wheel(1)}},
    });
}

TEST(MouseTracker, ButtonsComeFromPressAndRelease) {
    run({
        {{0, 10, 5, false}, {InputEvent::press(MouseButton::left)}},
        {{0, 10, 5, false}, {}},   // still down
        {{0, 10, 5, true}, {InputEvent::release(MouseButton::left)}},
        {{2, 11, 5, false}, {InputEvent::pointer_moved(1, 0), InputEvent::press(MouseButton::right)}},
        {{2, 11, 5, true}, {InputEvent::release(MouseButton::right)}},
        {{1, 11, 5, false}, {}},   // middle button
        {{1, 11, 5, true}, {}},
        {{16, 11, 5, false}, {InputEvent::press(MouseButton::left)}},   // with Ctrl held
        {{16, 11, 5, true}, {InputEvent::release(MouseButton::left)}},
    });
}

// Code 3 names no button, so the tracker must remember which are down; a second release finds none
// and yields nothing.
TEST(MouseTracker, AnX10ReleaseLetsGoOfEveryButton) {
    run({
        {{0, 10, 5, false}, {InputEvent::press(MouseButton::left)}},
        {{2, 10, 5, false}, {InputEvent::press(MouseButton::right)}},
        {{3, 10, 5, true}, {InputEvent::release(MouseButton::left), InputEvent::release(MouseButton::right)}},
        {{3, 10, 5, true}, {}},
    });
}

}  // namespace
}  // namespace term
