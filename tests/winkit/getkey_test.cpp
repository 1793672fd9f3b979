/*
 * Scripts key presses, mouse motion and clicks on the test host and checks which key code GETKEY
 * gives for them, and whether it counts as coming from the mouse. A case builds a fresh
 * KitFixture, queues its events and then calls get(), so the script has to be in place before the
 * read. Events passed to one together() call arrive in the same wake-up, which is how "at once" is
 * told apart from "one after the other". The last test checks KEYSOUND through the sounds the host
 * has collected.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/winkit/kit_fixture.h"

namespace winkit::testing {
namespace {

using E = pc::InputEvent;
using pc::MouseButton;

// The key GETKEY returns, or none when it is still waiting as the script ends.
std::optional<std::uint16_t> get(KitFixture& f) {
    // A wait with nothing left in the script throws ScriptEnded. Turning that into nullopt lets
    // "no key yet" be compared like any other result.
    try {
        return f.kit.GETKEY();
    } catch (const pc::ScriptEnded&) {
        return std::nullopt;
    }
}

// Motion adds up over wake-ups until it reaches 18 vertically or 35 sideways: 17 gives nothing, 17
// and then 1 gives down. When several things arrive together, a key wins over the mouse, a button
// over motion and vertical motion over sideways motion.
TEST(GetKey, MouseMotionButtonsAndKeys) {
    struct Case {
        const char* what;
        i16 mode;
        std::vector<std::vector<E>> script;   // one entry per wake-up
        std::optional<std::uint16_t> key;
        // What key_from_mouse() must say afterwards; it is false as well when no key came at all.
        bool from_mouse;
    };
    const E left = E::press(MouseButton::left), right = E::press(MouseButton::right);
    const Case cases[] = {
        {"down 18", 1, {{E::motion(0, 18)}}, pc::key::down, true},
        {"down 17: nothing yet", 1, {{E::motion(0, 17)}}, std::nullopt, false},
        {"down 17, then 1 more", 1, {{E::motion(0, 17)}, {E::motion(0, 1)}}, pc::key::down, true},
        {"down 17, then a key", 1, {{E::motion(0, 17)}, {E::key_code('x')}}, 'x', false},
        {"up 18", 1, {{E::motion(0, -18)}}, pc::key::up, true},
        {"up 17: nothing yet", 1, {{E::motion(0, -17)}}, std::nullopt, false},
        {"right 35 and down 20 in one reading", 1, {{E::motion(35, 20)}}, pc::key::down, true},
        {"right 35, down 20 arriving together", 1, {{E::motion(35, 0), E::motion(0, 20)}}, pc::key::down, true},
        {"right 35", 1, {{E::motion(35, 0)}}, pc::key::right, true},
        {"right 34: nothing yet", 1, {{E::motion(34, 0)}}, std::nullopt, false},
        {"left 35", 1, {{E::motion(-35, 3)}}, pc::key::left, true},
        {"left button", 1, {{left}}, 13, true},
        {"right button", 1, {{right}}, 27, true},
        {"both buttons: the left one", 1, {{left, right}}, 13, true},
        {"a left click within one reading", 1, {{left, E::release(MouseButton::left)}}, 13, true},
        {"a right click within one reading", 1, {{right, E::release(MouseButton::right)}}, 27, true},
        {"a button beats motion", 1, {{E::motion(0, 40), right}}, 27, true},
        {"a key beats the mouse", 1, {{E::motion(0, 40), E::key_code('k')}}, 'k', false},
        {"mode 2: motion gives nothing", 2, {{E::motion(0, 50)}, {E::motion(80, 0)}}, std::nullopt, false},
        {"mode 2: the buttons still work", 2, {{E::motion(0, 50)}, {left}}, 13, true},
        {"mode 2: a key after motion is a key", 2, {{E::motion(0, 50)}, {E::key_code('x')}}, 'x', false},
        {"mode 0: the buttons give nothing", 0, {{left}, {E::motion(0, 50)}}, std::nullopt, false},
        {"mode 0: keys still work", 0, {{left}, {E::key_code(pc::key::page_down)}}, pc::key::page_down, false},
    };
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MOUSEMODE(k.mode);
        for (const auto& wake : k.script) f.host.together(wake);
        EXPECT_EQ(get(f), k.key) << k.what;
        EXPECT_EQ(f.kit.key_from_mouse(), k.from_mouse) << k.what;
    }
}

TEST(GetKey, WithoutAMouseOnlyKeysCount) {
    KitFixture f;
    // This has to be set before the first GETKEY, because that call is the one that looks for the
    // mouse.
    f.host.mouse_attached = false;
    f.host.press(MouseButton::left).motion(0, 50).key('q');
    EXPECT_EQ(get(f), 'q');
    EXPECT_FALSE(f.kit.mouse_present());
}

TEST(GetKey, MouseIsResetOnTheFirstCall) {
    KitFixture f;
    EXPECT_FALSE(f.kit.mouse_present());
    f.host.key('a');
    get(f);
    EXPECT_TRUE(f.kit.mouse_present());
}

TEST(GetKey, ButtonKeys) {
    struct Case {
        i16 left_key, right_key;
        MouseButton button;
        std::uint16_t key;
    };
    // Only the low byte of a configured code comes back: 269 is 256 + 13 and gives 13, 283 is 256
    // + 27 and gives 27. Codes below 256 such as 65 are returned unchanged.
    const Case cases[] = {{269, 27, MouseButton::left, 13},
                          {13, 283, MouseButton::right, 27},
                          {65, 66, MouseButton::left, 65},
                          {65, 66, MouseButton::right, 66}};
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MOUSEKEYS(k.left_key, k.right_key);
        f.host.press(k.button);
        EXPECT_EQ(get(f), k.key) << k.left_key << "," << k.right_key;
    }
}

TEST(GetKey, MouseModeOutsideZeroToTwoIsOne) {
    for (const auto& [given, kept] : {std::pair<i16, i16>{0, 0}, {1, 1}, {2, 2}, {3, 1}, {-1, 1}}) {
        KitFixture f;
        f.kit.MOUSEMODE(given);
        EXPECT_EQ(f.kit.mouse_mode(), kept) << given;
    }
}

TEST(GetKey, HeldButtonIsWaitedForBeforeTheNextKey) {
    KitFixture f;
    // The 'x' arrives while the button is still down, so the second call must both wait for the
    // release and keep the key it met on the way.
    f.host.press(MouseButton::left).key('x').release(MouseButton::left);
    EXPECT_EQ(get(f), 13);
    EXPECT_EQ(get(f), 'x');   // not another 13: the button went up first
    EXPECT_EQ(f.host.events_left(), 0u);

    KitFixture g;   // still held when the script ends: nothing is read
    g.host.press(MouseButton::left).key('x');
    EXPECT_EQ(get(g), 13);
    EXPECT_EQ(get(g), std::nullopt);

    KitFixture h;   // a quick click counts once
    h.host.together({E::press(MouseButton::left), E::release(MouseButton::left)}).key('x');
    EXPECT_EQ(get(h), 13);
    EXPECT_EQ(get(h), 'x');
}

TEST(GetKey, ClickBetweenTwoCallsIsNoKey) {
    KitFixture f;
    f.host.key('a').together({E::press(MouseButton::left), E::release(MouseButton::left)}).key('b');
    EXPECT_EQ(get(f), 'a');
    f.pc.idle();   // the click comes while the program does something else
    EXPECT_EQ(get(f), 'b');
}

TEST(GetKey, KeysTypedAheadAreDropped) {
    KitFixture f;
    // The three keys share one wake-up, so returning 'a' discards 'b' and down. The 'c' is a
    // separate event that arrives later and is therefore kept.
    f.host.together({E::key_code('a'), E::key_code('b'), E::key_code(pc::key::down)}).key('c');
    EXPECT_EQ(get(f), 'a');
    EXPECT_EQ(get(f), 'c');
}

TEST(KeySound, FollowsTheSoundMode) {
    const pc::Sound click{pc::Sound::Kind::tone, 1200, 4}, beep{pc::Sound::Kind::beep, 0, 0};
    const std::pair<i16, std::vector<pc::Sound>> cases[] = {{1, {click}}, {2, {beep}}, {0, {}}, {3, {}}, {-1, {}}};
    for (const auto& [mode, sounds] : cases) {
        KitFixture f;
        // The fixture has already called INITWIND once; a later call still replaces the sound
        // mode, its second argument.
        f.kit.INITWIND(1, mode, 7, 0, 1);
        f.kit.KEYSOUND();
        EXPECT_EQ(f.host.sounds, sounds) << mode;
    }
}

}  // namespace
}  // namespace winkit::testing
