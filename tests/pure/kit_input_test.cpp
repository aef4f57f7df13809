// Window-system input to app hooks: modifier pairs, auto-repeat, hold tracking, buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/harness.h"
#include "kit/shell.h"

using kit::detail::InputRouter;
using kit::detail::KeyAction;
namespace keys = kit::keys;

namespace {

// Feeds key, button and cursor events straight into an InputRouter, with no window, and checks
// which app hooks it calls. Recorder writes the hooks it overrides as strings such as "press 1280"
// or "dragged 8 9 0", in call order, so comparing the lists checks order and count as well as
// content. RouterFixture joins a fresh recorder to a fresh router and counts close requests. The
// router remembers held keys, held buttons and the cursor between events, so what an event
// produces depends on those before it.
class Recorder : public ofBaseApp {
public:
    std::vector<std::string> calls;
    // The repeat flag is read inside the hook because it is only meaningful there; the key tests
    // check that it is down again afterwards.
    void keyPressed(int key) override {
        calls.push_back("press " + std::to_string(key) + (kit::isRepeat() ? " repeat" : ""));
    }
    void keyReleased(int key) override { calls.push_back("release " + std::to_string(key)); }
    void mouseMoved(int x, int y) override { calls.push_back("moved " + xy(x, y)); }
    void mouseDragged(int x, int y, int b) override { calls.push_back("dragged " + xy(x, y) + " " + std::to_string(b)); }
    void mousePressed(int x, int y, int b) override { calls.push_back("down " + xy(x, y) + " " + std::to_string(b)); }
    void mouseReleased(int x, int y, int b) override { calls.push_back("up " + xy(x, y) + " " + std::to_string(b)); }

private:
    static std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

// The router holds a pointer to app and a callback that captures this, so a fixture must stay
// where it was built and not be copied.
struct RouterFixture {
    Recorder app;
    InputRouter router;
    int closes = 0;
    RouterFixture() {
        router.app = &app;
        router.requestClose = [this] { ++closes; };
    }
};

struct KeyStep {
    int key;
    KeyAction action;
};

// The steps of one case go to one router in order, and expected is the complete list of hooks, so
// an extra call fails as well as a missing one.
struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;
    std::vector<std::string> expected;
};

constexpr KeyAction P = KeyAction::Press;
constexpr KeyAction R = KeyAction::Release;
constexpr KeyAction Rep = KeyAction::Repeat;

}  // namespace

TEST(KitInput, KeysBecomeKitCodesInOrder) {
    // A modifier gives two hooks per event, the generic code first, on release too: left alt is
    // 1280 then 1281, right alt 1280 then 1282. Releases need a matching press, so in the letters
    // case the release of Z leaves only "press 65".
    const std::vector<KeyCase> cases = {
        {"left alt press: generic then left", {{keys::LeftAlt, P}}, {"press 1280", "press 1281"}},
        {"right alt: generic then right", {{keys::RightAlt, P}, {keys::RightAlt, R}},
         {"press 1280", "press 1282", "release 1280", "release 1282"}},
        {"right ctrl release: generic then right", {{keys::RightControl, P}, {keys::RightControl, R}},
         {"press 768", "press 770", "release 768", "release 770"}},
        {"left ctrl", {{keys::LeftControl, P}}, {"press 768", "press 769"}},
        {"enter repeat is another press, marked", {{keys::Enter, P}, {keys::Enter, Rep}, {keys::Enter, R}},
         {"press 13", "press 13 repeat", "release 13"}},
        {"alt repeat repeats the pair", {{keys::LeftAlt, P}, {keys::LeftAlt, Rep}},
         {"press 1280", "press 1281", "press 1280 repeat", "press 1281 repeat"}},
        {"keypad enter is return", {{keys::KeypadEnter, P}, {keys::KeypadEnter, R}}, {"press 13", "release 13"}},
        {"space arrives once", {{keys::Space, P}, {keys::Space, R}}, {"press 32", "release 32"}},
        {"release of a key not held is dropped", {{keys::Space, R}}, {}},
        {"second release is dropped", {{keys::Enter, P}, {keys::Enter, R}, {keys::Enter, R}},
         {"press 13", "release 13"}},
        {"press of a held key is delivered again", {{keys::Space, P}, {keys::Space, P}}, {"press 32", "press 32"}},
        {"letters keep their token", {{'A', P}, {'Z', R}}, {"press 65"}},
        {"printable range ends at 126", {{'~', P}, {127, P}}, {"press 126"}},
        {"unmapped keys give nothing", {{290 /* F1 */, P}, {340 /* left shift */, P}, {290, R}}, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new router for each case, because keys left held by one case would let releases
        // through in the next.
        RouterFixture f;
        for (const KeyStep& s : c.steps) f.router.key(s.key, s.action);
        EXPECT_EQ(f.app.calls, c.expected);
        // Checked after cases that end in a repeat as well, so the flag must be cleared once the
        // hooks return.
        EXPECT_FALSE(kit::isRepeat());
    }
}

TEST(KitInput, EscapeClosesOnlyOnARealPressWhileAllowed) {
    RouterFixture f;
    f.router.key(keys::Escape, P);
    EXPECT_EQ(f.app.calls, std::vector<std::string>{"press 27"}) << "delivered before the close";
    EXPECT_EQ(f.closes, 1);
    f.router.key(keys::Escape, Rep);
    EXPECT_EQ(f.closes, 1) << "an auto-repeat never closes";

    RouterFixture kept;
    // This holds back only the close; the app still gets the key press.
    kept.router.escapeQuits = false;
    kept.router.key(keys::Escape, P);
    EXPECT_EQ(kept.app.calls, std::vector<std::string>{"press 27"});
    EXPECT_EQ(kept.closes, 0);
}

TEST(KitInput, MouseButtonsAreRenumbered) {
    struct Case {
        int glfw, kit;
    };
    // GLFW: 1 right, 2 middle. Kit: 1 middle, 2 right.
    const Case cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {7, 7}, {8, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(kit::mapMouseButton(c.glfw), c.kit) << "GLFW button " << c.glfw;
    EXPECT_EQ(OF_MOUSE_BUTTON_RIGHT, 2);
}

// Pressing 2 is reported as 2, so the router expects kit numbers, already renumbered by
// mapMouseButton.
TEST(KitInput, MotionIsADragWithTheLowestHeldButton) {
    RouterFixture f;
    f.router.moveTo(5, 6);
    f.router.pressButton(2);
    f.router.moveTo(-3, 7);  // drags may leave the window
    // Button 0 is pressed second but is the lower number, so the next motion is a drag with 0 and
    // not with 2.
    f.router.pressButton(0);
    f.router.moveTo(8, 9);
    f.router.releaseButton(0);
    f.router.releaseButton(2);
    // No button is held any more, so the same call is a plain move again.
    f.router.moveTo(1, 1);
    const std::vector<std::string> expected = {"moved 5 6",   "down 5 6 2",   "dragged -3 7 2", "down -3 7 0",
                                               "dragged 8 9 0", "up 8 9 0", "up 8 9 2",       "moved 1 1"};
    EXPECT_EQ(f.app.calls, expected);
}

TEST(KitInput, ButtonReleasesAreDedupedAndCarryTheCursor) {
    RouterFixture f;
    f.router.releaseButton(0);  // not held
    // Sets the position without calling a hook, so the expected list has no "moved" entry.
    f.router.placeCursor(40, 50);
    f.router.pressButton(0);
    f.router.pressButton(0);    // a second press of a held button is still a press
    f.router.releaseButton(0);
    // Held is a yes or no and not a count: two presses are ended by the first release, and this
    // one is dropped.
    f.router.releaseButton(0);
    const std::vector<std::string> expected = {"down 40 50 0", "down 40 50 0", "up 40 50 0"};
    EXPECT_EQ(f.app.calls, expected);
}

TEST(KitInput, CursorIsQueriedUntilTheFirstCursorEvent) {
    RouterFixture f;
    int queries = 0;
    f.router.queryCursor = [&](int& x, int& y) {
        ++queries;
        x = 11;
        y = 12;
        return true;
    };
    // No cursor event has come yet, so the position is asked for and the press lands at 11 12. The
    // move then supplies 30 31, which the release uses without a second query.
    f.router.pressButton(1);
    f.router.moveTo(30, 31);
    f.router.releaseButton(1);
    EXPECT_EQ(queries, 1);
    const std::vector<std::string> expected = {"down 11 12 1", "dragged 30 31 1", "up 30 31 1"};
    EXPECT_EQ(f.app.calls, expected);
}

TEST(KitInput, ReleaseAllLetsGoOfEverythingOnce) {
    RouterFixture f;
    f.router.placeCursor(3, 4);
    f.router.key(keys::LeftAlt, P);
    f.router.pressButton(0);
    // Drops the presses so that the list below holds only what releaseAll sends.
    f.app.calls.clear();
    f.router.releaseAll();
    // Keys are let go before buttons, the generic alt code before the left one, and the button
    // carries the last cursor position.
    const std::vector<std::string> expected = {"release 1280", "release 1281", "up 3 4 0"};
    EXPECT_EQ(f.app.calls, expected);
    f.app.calls.clear();
    // The window system's own releases that follow are duplicates now.
    f.router.key(keys::LeftAlt, R);
    f.router.releaseButton(0);
    EXPECT_TRUE(f.app.calls.empty());
}
