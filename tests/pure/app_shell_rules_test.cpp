// The shell's pure rules: the start-up window, the input record and direct scene entry.
#include <gtest/gtest.h>

#include "app/Scene.h"
#include "app/game.h"
#include "core/InputState.h"
#include "kit/of.h"

namespace {

TEST(StartupWindowSize, FollowsTheDesktopHeightWithTheFiveSevensFactor) {
    struct Case { int desktop, width, height; };
    // 720 and 1440 land one pixel short of the 16:9 size: the double products fall just
    // below the next integer and are truncated.
    const Case cases[] = {{720, 895, 503}, {768, 955, 537}, {1080, 1343, 756}, {1440, 1791, 1007}};
    for (const Case& c : cases) {
        WindowSize s = startupWindowSize(c.desktop);
        EXPECT_EQ(s.width, c.width) << c.desktop;
        EXPECT_EQ(s.height, c.height) << c.desktop;
    }
}

// Which flag a key drives, for presses and releases in the kit's codes, modifiers in their
// generic-then-specific pairs.
TEST(InputStateKeys, EachKeyCodeSetsAndClearsItsFlag) {
    struct Case { const char* name; int codes[2]; bool InputState::*flag; };
    const Case cases[] = {
        {"space", {32, 0}, &InputState::spaceDown},
        {"escape", {OF_KEY_ESC, 0}, &InputState::escapeDown},
        {"enter", {OF_KEY_RETURN, 0}, &InputState::enterDown},
        {"left alt", {OF_KEY_ALT, OF_KEY_LEFT_ALT}, &InputState::altDown},
        {"left ctrl", {OF_KEY_CONTROL, OF_KEY_LEFT_CONTROL}, &InputState::ctrlDown},
        {"right ctrl", {OF_KEY_CONTROL, OF_KEY_RIGHT_CONTROL}, &InputState::ctrlDown},
    };
    for (const Case& c : cases) {
        InputState in;
        for (int code : c.codes)
            if (code) in.recordKeyPressed(code);
        EXPECT_TRUE(in.*c.flag) << c.name;
        in.startUpdate();  // seen, so that its release lands at once
        in.recordKeyPressed(c.codes[0]);  // an auto-repeat repeats the same assignment
        EXPECT_TRUE(in.*c.flag) << c.name;
        in.startUpdate();
        for (int code : c.codes)
            if (code) in.recordKeyReleased(code);
        EXPECT_FALSE(in.*c.flag) << c.name;
    }
}

TEST(InputStateKeys, OtherKeysChangeNothing) {
    InputState in;
    for (int code : {65, int('Z'), 1282 /* the right Alt's own code */}) in.recordKeyPressed(code);
    EXPECT_FALSE(in.altDown || in.spaceDown || in.escapeDown || in.enterDown || in.ctrlDown);
}

TEST(InputStateMouse, ButtonsAndPositions) {
    InputState in;
    EXPECT_EQ(in.mouseX, 0);  // before any mouse event
    EXPECT_EQ(in.mouseYInt, 0);

    in.recordMousePressed(30, 40, OF_MOUSE_BUTTON_MIDDLE, false);
    EXPECT_FALSE(in.leftDown || in.rightDown) << "the middle button only moves the position";
    EXPECT_EQ(in.mouseXInt, 30);
    EXPECT_FLOAT_EQ(in.mouseY, 40.f);

    in.recordMousePressed(5, 6, OF_MOUSE_BUTTON_RIGHT, true);
    EXPECT_TRUE(in.rightDown) << "the input block holds back only the left button";
    in.startUpdate();
    in.recordMouseReleased(7, 8, OF_MOUSE_BUTTON_RIGHT);
    EXPECT_FALSE(in.rightDown);

    in.recordMousePressed(9, 10, OF_MOUSE_BUTTON_LEFT, true);
    EXPECT_FALSE(in.leftDown) << "a left press during a block is lost";
    EXPECT_EQ(in.mouseXInt, 9) << "but its position is kept";

    in.recordMousePressed(11, 12, OF_MOUSE_BUTTON_LEFT, false);
    in.recordMouseReleased(13, 14, OF_MOUSE_BUTTON_LEFT);
    EXPECT_FLOAT_EQ(in.mouseX, 13.f) << "a release places the pointer";
}

// A press and its release both between two updates: every button and key the game reads is
// down for the next update and up for the one after, so a screen acting on the press, while
// held or on the release sees one whole click. Steps: P press, R release, and an update that
// must see the input down (D) or up (U).
TEST(InputStateQuickClick, APressReleasedBeforeAnyUpdateSawItIsOneWholeClick) {
    struct Input {
        const char* name;
        void (*press)(InputState&);
        void (*release)(InputState&);
        bool InputState::*flag;
    };
    const Input inputs[] = {
        {"left button", [](InputState& in) { in.recordMousePressed(1, 2, OF_MOUSE_BUTTON_LEFT, false); },
         [](InputState& in) { in.recordMouseReleased(1, 2, OF_MOUSE_BUTTON_LEFT); }, &InputState::leftDown},
        {"right button", [](InputState& in) { in.recordMousePressed(1, 2, OF_MOUSE_BUTTON_RIGHT, false); },
         [](InputState& in) { in.recordMouseReleased(1, 2, OF_MOUSE_BUTTON_RIGHT); }, &InputState::rightDown},
        {"space", [](InputState& in) { in.recordKeyPressed(32); }, [](InputState& in) { in.recordKeyReleased(32); },
         &InputState::spaceDown},
        {"escape", [](InputState& in) { in.recordKeyPressed(OF_KEY_ESC); },
         [](InputState& in) { in.recordKeyReleased(OF_KEY_ESC); }, &InputState::escapeDown},
        {"enter", [](InputState& in) { in.recordKeyPressed(OF_KEY_RETURN); },
         [](InputState& in) { in.recordKeyReleased(OF_KEY_RETURN); }, &InputState::enterDown},
        {"left alt",
         [](InputState& in) {
             in.recordKeyPressed(OF_KEY_ALT);
             in.recordKeyPressed(OF_KEY_LEFT_ALT);
         },
         [](InputState& in) {
             in.recordKeyReleased(OF_KEY_ALT);
             in.recordKeyReleased(OF_KEY_LEFT_ALT);
         },
         &InputState::altDown},
        {"right ctrl",
         [](InputState& in) {
             in.recordKeyPressed(OF_KEY_CONTROL);
             in.recordKeyPressed(OF_KEY_RIGHT_CONTROL);
         },
         [](InputState& in) {
             in.recordKeyReleased(OF_KEY_CONTROL);
             in.recordKeyReleased(OF_KEY_RIGHT_CONTROL);
         },
         &InputState::ctrlDown},
    };
    struct Sequence { const char* name; const char* steps; };
    const Sequence sequences[] = {
        {"a click between two updates", "PRDUU"},
        {"a press held over updates lets up at its release", "PDDRU"},
        {"two clicks between two updates are one click", "PRPRDUU"},
        {"a press, release and press between updates is held on", "PRPDDRU"},
        {"a click after the update that saw a quick click's press makes it a longer one", "PRDPRDU"},
        {"nothing pressed stays up", "UU"},
    };
    for (const Input& input : inputs)
        for (const Sequence& sequence : sequences) {
            InputState in;
            int update = 0;
            for (const char* step = sequence.steps; *step; ++step) {
                if (*step == 'P') input.press(in);
                if (*step == 'R') input.release(in);
                if (*step != 'D' && *step != 'U') continue;
                in.startUpdate();
                ++update;
                EXPECT_EQ(in.*input.flag, *step == 'D')
                    << input.name << ", " << sequence.name << ": update " << update;
            }
        }
}

// Clearing forgets a release held back, and a press lost to the input block holds none back.
TEST(InputStateQuickClick, ClearingAndTheInputBlockLeaveNothingHeldBack) {
    InputState in;
    in.recordMousePressed(1, 2, OF_MOUSE_BUTTON_LEFT, false);
    in.recordMouseReleased(1, 2, OF_MOUSE_BUTTON_LEFT);
    in.clearKeysAndButtons();
    in.startUpdate();
    EXPECT_FALSE(in.leftDown);
    in.recordMousePressed(1, 2, OF_MOUSE_BUTTON_LEFT, true);
    in.recordMouseReleased(1, 2, OF_MOUSE_BUTTON_LEFT);
    in.startUpdate();
    EXPECT_FALSE(in.leftDown);
}

TEST(DirectEntry, AcceptsKnownScenesAndTheLevelsOfTheirChapter) {
    struct Case { int scene, level; bool valid; };
    const Case cases[] = {
        {Scene::Title, 0, true},    {Scene::Hub, 99, true},      {Scene::Select5, 0, true},
        {Scene::Tool6, 0, true},    {Scene::Play1, 8, true},     {Scene::Play1, 9, false},
        {Scene::Play2, 12, true},   {Scene::Play5, 6, true},     {Scene::Play5, 7, false},
        {Scene::Play4, 7, true},    {Scene::Play6, 0, false},    {Scene::Play3, -1, false},
        {7, 1, false},              {107, 0, false},             {1005, 0, false},
        {-1, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidDirectEntry(c.scene, c.level), c.valid) << c.scene << " " << c.level;
}

}  // namespace
