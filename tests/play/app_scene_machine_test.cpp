// Every edge of the scene graph, made through the values the screens hand over: where it
// leads, whether it waits one update, fades, blocks input, changes music or progress.
#include "play/app_shell_support.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "chapters/Chapter1Screen.h"
#include "chapters/Chapter2Screen.h"
#include "chapters/Chapter3Screen.h"
#include "chapters/Chapter4Screen.h"
#include "chapters/Chapter5Screen.h"
#include "chapters/Chapter6Screen.h"
#include "core/FadeOverlay.h"
#include "core/InputState.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "core/SoundBank.h"
#include "screens/HubScreen.h"
#include "screens/SelectScreens.h"
#include "screens/TitleMenu.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {

// The music a scene change must bring. Unchanged expects none of the three chapter pairs to be
// played or stopped. Each Starts value expects its own pair to be played and the other two, as
// well as the title music, to be stopped.
enum class Music { Unchanged, Starts12, Starts34, Starts56 };

// One edge of the graph and all that must be true after it. The rows fill it by position, so a
// field added or moved here has to be added or moved in every row.
struct Transition {
    const char* name;
    // A level of 0 means that the scene has no level that matters; the test then starts it with
    // level 1.
    int from, level;
    // Sets the value a screen would hand over and nothing more. The lambdas capture nothing, which
    // lets them convert to a plain function pointer and obliges them to reach the screens through
    // globals.
    void (*act)();
    // A toLevel of -1 leaves the level unchecked, for targets that are not play screens.
    int to, toLevel;
    // Whether the switch waits one update, whether a fade from black runs after it, and whether
    // the input block is still counting then. A false is checked as strictly as a true.
    bool pending, fade, block;
    Music music;
    int justSolvedRow;  // the row the hand-back marks for the level played, or 0 (marked by the screen itself)
};

// The hub's picks do not follow the scene numbers throughout: pick 4 leads to Select5 with the
// music of chapters 5 and 6, and pick 5 to Select4 with that of chapters 3 and 4. Input blocking
// differs between chapters too, so a row can't be copied from its neighbour unchecked.
const Transition transitions[] = {
    // name                  from              lvl  act                                                        to                lvl pend  fade   block  music
    {"title new game", Scene::Title, 0, [] { titleMenu.choice = TitleChoice::NewGame; }, Scene::Hub, -1, false, false, true, Music::Unchanged, 0},
    {"title continue", Scene::Title, 0, [] { titleMenu.choice = TitleChoice::Continue; }, Scene::Hub, -1, false, true, true, Music::Unchanged, 0},
    {"hub part 1", Scene::Hub, 0, [] { hubScreen.pick = 1; }, Scene::Select1, -1, true, true, true, Music::Starts12, 0},
    {"hub part 2", Scene::Hub, 0, [] { hubScreen.pick = 2; }, Scene::Select2, -1, true, true, true, Music::Starts12, 0},
    {"hub part 3", Scene::Hub, 0, [] { hubScreen.pick = 3; }, Scene::Select3, -1, true, true, true, Music::Starts34, 0},
    {"hub part 4", Scene::Hub, 0, [] { hubScreen.pick = 4; }, Scene::Select5, -1, true, true, true, Music::Starts56, 0},
    {"hub part 5", Scene::Hub, 0, [] { hubScreen.pick = 5; }, Scene::Select4, -1, true, true, true, Music::Starts34, 0},
    {"hub part 6", Scene::Hub, 0, [] { hubScreen.pick = 6; }, Scene::Select6, -1, true, true, true, Music::Starts56, 0},
    {"hub door", Scene::Hub, 0, [] { hubScreen.pick = 7; }, Scene::ToolsMenu, -1, true, true, true, Music::Unchanged, 0},
    {"select 1 level", Scene::Select1, 0, [] { selectScreenOf(1).selected = 3; }, Scene::Play1, 3, false, true, false, Music::Unchanged, 0},
    {"select 2 level", Scene::Select2, 0, [] { selectScreenOf(2).selected = 12; }, Scene::Play2, 12, false, true, false, Music::Unchanged, 0},
    {"select 3 level", Scene::Select3, 0, [] { selectScreenOf(3).selected = 2; }, Scene::Play3, 2, false, true, true, Music::Unchanged, 0},
    {"select 4 level", Scene::Select4, 0, [] { selectScreenOf(4).selected = 7; }, Scene::Play4, 7, false, true, false, Music::Unchanged, 0},
    {"select 5 level", Scene::Select5, 0, [] { selectScreenOf(5).selected = 6; }, Scene::Play5, 6, false, true, true, Music::Unchanged, 0},
    {"select 6 level", Scene::Select6, 0, [] { selectScreenOf(6).selected = 1; }, Scene::Play6, 1, false, true, true, Music::Unchanged, 0},
    {"select 1 back", Scene::Select1, 0, [] { selectScreenOf(1).selected = SelectResult::BackToHub; }, Scene::Hub, -1, false, true, false, Music::Unchanged, 0},
    {"select 2 back", Scene::Select2, 0, [] { selectScreenOf(2).selected = SelectResult::BackToHub; }, Scene::Hub, -1, false, true, false, Music::Unchanged, 0},
    {"select 3 back", Scene::Select3, 0, [] { selectScreenOf(3).selected = SelectResult::BackToHub; }, Scene::Hub, -1, false, true, false, Music::Unchanged, 0},
    {"select 4 back", Scene::Select4, 0, [] { selectScreenOf(4).selected = SelectResult::BackToHub; }, Scene::Hub, -1, false, true, false, Music::Unchanged, 0},
    {"select 5 back", Scene::Select5, 0, [] { selectScreenOf(5).selected = SelectResult::BackToHub; }, Scene::Hub, -1, false, true, true, Music::Unchanged, 0},
    {"select 6 back", Scene::Select6, 0, [] { selectScreenOf(6).selected = SelectResult::BackToHub; }, Scene::Hub, -1, false, true, true, Music::Unchanged, 0},
    {"play 1 done", Scene::Play1, 4, [] { chapter1Screen.done = true; }, Scene::Select1, -1, false, true, true, Music::Unchanged, 0},
    {"play 2 done", Scene::Play2, 4, [] { chapter2Screen.done = true; }, Scene::Select2, -1, false, true, true, Music::Unchanged, 0},
    {"play 3 done", Scene::Play3, 4, [] { chapter3Screen.done = true; }, Scene::Select3, -1, false, true, true, Music::Unchanged, 0},
    {"play 4 done", Scene::Play4, 4, [] { chapter4Screen.done = true; }, Scene::Select4, -1, false, true, true, Music::Unchanged, 4},
    {"play 5 done", Scene::Play5, 4, [] { chapter5Screen.done = true; }, Scene::Select5, -1, false, true, true, Music::Unchanged, 5},
    {"play 6 done", Scene::Play6, 4, [] { chapter6Screen.done = true; }, Scene::Select6, -1, false, true, true, Music::Unchanged, 0},
    {"tools menu tool", Scene::ToolsMenu, 0, [] { toolsMenu.chosenTool = 4; }, Scene::Tool4, -1, false, false, true, Music::Unchanged, 0},
    {"tool exit", Scene::Tool2, 0, [] { getToolPanel().exitRequested = true; }, Scene::ToolsMenu, -1, false, false, true, Music::Unchanged, 0},
    {"leave a level", Scene::Play3, 2, [] { getPauseMenu().leaveRequested = true; }, Scene::Select3, -1, false, false, false, Music::Unchanged, 0},
    {"leave a tool", Scene::Tool5, 0, [] { getPauseMenu().leaveRequested = true; }, Scene::Hub, -1, false, false, false, Music::Unchanged, 0},
    {"leave a select screen", Scene::Select5, 0, [] { getPauseMenu().leaveRequested = true; }, Scene::Hub, -1, false, false, false, Music::Unchanged, 0},
};

class SceneTransition : public ShellRun, public ::testing::WithParamInterface<Transition> {};

TEST_P(SceneTransition, LeadsWhereTheGraphSaysWithItsSideEffects) {
    const Transition& t = GetParam();
    startIn(t.from, t.level ? t.level : 1);
    // A copy, taken after the start and before the act, so that the comparison at the end shows
    // only what the transition changed.
    Progress before = getProgress();
    // Clears a fade that entering the first scene may have left, so that one found later belongs
    // to this transition.
    getFadeOverlay().mode = FadeMode::Idle;
    getFadeOverlay().alpha = 0;
    // Sound calls are looked up from the coming frame on, which keeps those made while starting
    // out of the result.
    long actFrame = kit::harness::frame() + 1;

    t.act();
    frames(1);
    // For a pending edge the first frame only records the request: after hub pick 1 the scene is
    // still Hub, pendingScene is Select1 and input is not blocked yet. The second frame makes the
    // switch, and the checks below then hold for both kinds of edge.
    if (t.pending) {
        EXPECT_EQ(currentScene(), t.from) << "a requested switch waits for the next update";
        EXPECT_EQ(getShellState().pendingScene, t.to);
        EXPECT_EQ(getShellState().inputBlockTimer, 0.f);
        frames(1);
    }
    EXPECT_EQ(currentScene(), t.to);
    if (t.toLevel > 0) {
        EXPECT_EQ(currentPlayLevel(), t.toLevel);
    }
    EXPECT_EQ(getFadeOverlay().mode == FadeMode::FromBlack, t.fade);
    EXPECT_EQ(getShellState().inputBlockTimer > 0, t.block);
    EXPECT_FALSE(getPauseMenu().leaveRequested);

    // Null for Unchanged, which matches no pair below and so demands that nothing was played or
    // stopped.
    const char* started = t.music == Music::Starts12 ? music12 : t.music == Music::Starts34 ? music34
                        : t.music == Music::Starts56 ? music56 : nullptr;
    std::vector<std::string> plays = soundCalls("play", actFrame), stops = soundCalls("stop", actFrame);
    for (const char* pair : {music12, music34, music56}) {
        // This compares addresses, not text; it works because both sides come from the same
        // constants.
        EXPECT_EQ(contains(plays, pair), started == pair) << pair;
        // The pair being started must not also be stopped, hence the second condition.
        EXPECT_EQ(contains(stops, pair), started != nullptr && started != pair) << pair;
    }
    EXPECT_EQ(contains(stops, titleMusic), started != nullptr);

    // Rows and levels count from 1, so a justSolvedRow of 0 never matches and the whole table must
    // then be as it was.
    for (int row = 1; row <= chapterCount; ++row)
        for (int level = 1; level <= chapterLevelCounts[row]; ++level) {
            // For "play 4 done" only levels[4][4] is expected to be JustSolved; every other entry
            // keeps its value from before.
            int expected = row == t.justSolvedRow && level == t.level ? int(LevelState::JustSolved)
                                                                       : before.levels[row][level];
            // Edges from the title are left out, since New Game starts the progress afresh.
            if (t.from != Scene::Title) {
                EXPECT_EQ(getProgress().levels[row][level], expected) << row << "," << level;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Graph, SceneTransition, ::testing::ValuesIn(transitions),
                         [](const ::testing::TestParamInfo<Transition>& info) {
                             // Test names may not hold spaces, so "hub part 1" becomes
                             // "hub_part_1". Two names that differ only in punctuation would
                             // collide. The cast is needed because isalnum is undefined for
                             // negative char values.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(ShellRun, LeavingChapters4And5MakesTheirSelectScreenWaitASecond) {
    // The shell sets a second; the screen has drawn once since, counting one frame off it.
    constexpr double afterOneDraw = 1.0 - 1.0 / 60;
    startIn(Scene::Play4, 2);
    chapter4Screen.done = true;
    frames(1);
    // One second less one frame is about 0.98333; the tolerance only absorbs rounding.
    EXPECT_NEAR(selectScreenOf(4).inputDelay, afterOneDraw, 1e-6);
    enterSceneForTest(Scene::Play5, 3);
    chapter5Screen.done = true;
    frames(1);
    EXPECT_NEAR(selectScreenOf(5).inputDelay, afterOneDraw, 1e-6);
    EXPECT_EQ(currentScene(), Scene::Select5);
}

TEST_F(ShellRun, NewGameStartsAtTheFirstChapterAndSavesIt) {
    startIn(Scene::Title);
    titleMenu.choice = TitleChoice::NewGame;
    frames(1);
    EXPECT_EQ(getProgress().stage, 1);
    // The choice is used up by the update that takes it, so the next frame doesn't start the game
    // again.
    EXPECT_EQ(titleMenu.choice, TitleChoice::None);
    // Binary mode keeps the line ending as written, so the comparison sees the same bytes on every
    // platform.
    std::ifstream save(kit::harness::workDir() + "/Save.txt", std::ios::binary);
    // The extra parentheses round the first iterator stop the line from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "1\r\n1") << "chapter 1, its first level open";
}

// The levels with a finale fade their chapter pair's music to silence; the other levels, and
// chapter 2's select screen after the finale, bring it back at 1 per second.
TEST_F(ShellRun, FinalesFadeTheirMusicAndItComesBackAfterwards) {
    struct Case { int scene, level; SoundSlot slot; bool fades; };
    const Case cases[] = {
        {Scene::Play2, 12, SoundSlot::MusicChapters12, true}, {Scene::Play2, 11, SoundSlot::MusicChapters12, false},
        {Scene::Play5, 6, SoundSlot::MusicChapters56, true},  {Scene::Play6, 7, SoundSlot::MusicChapters56, true},
        {Scene::Play6, 6, SoundSlot::MusicChapters56, false},
    };
    startIn(Scene::Hub);
    for (const Case& c : cases) {
        ofSoundPlayer& music = getSoundBank()[c.slot];
        // Half volume leaves room both ways: a finale has to bring it down to 0, and another level
        // has to raise it to 1, which at 1 per second takes 30 of the 60 frames.
        music.setVolume(0.5f);
        enterSceneForTest(c.scene, c.level);
        frames(60);  // one second
        EXPECT_NEAR(music.getVolume(), c.fades ? 0.f : 1.f, 1e-4) << c.scene << " level " << c.level;
    }
    // A second in the finale's level silences the music first, so that the climb measured below
    // starts from 0.
    enterSceneForTest(Scene::Play2, 12);
    frames(60);
    chapter2Screen.done = true;
    // One frame for the switch and 30 for half a second of climbing. The tolerance of 0.02 is just
    // over one frame's step of 1/60, so it doesn't matter whether the switching frame already
    // counts.
    frames(31);
    EXPECT_NEAR(getSoundBank()[SoundSlot::MusicChapters12].getVolume(), 0.5f, 0.02f) << "half-way back";
    // By now the steps would add up to more than 1, so an exact 1 shows that the volume is capped.
    frames(31);
    EXPECT_FLOAT_EQ(getSoundBank()[SoundSlot::MusicChapters12].getVolume(), 1.f) << "and no higher";
}

TEST_F(ShellRun, TheHubAdvancesTheStageOfAFinishedChapterAndSavesIt) {
    // The file is the exact text of the save expected afterwards, or "none" where the hub must not
    // write one.
    struct Case { int stage; bool lastLevelSolved; int expected; const char* file; };
    // Stage 0 and stage 7 have no chapter row of their own to look at.
    const Case cases[] = {{3, true, 4, "4\r\n1"}, {3, false, 3, "none"}, {6, true, 7, "7\r\n0"},
                          {0, true, 0, "none"},     {7, true, 7, "none"}};
    startIn(Scene::Hub);
    const std::string savePath = kit::harness::workDir() + "/Save.txt";
    for (const Case& c : cases) {
        // Without this a save written by an earlier case would pass for one written by this case.
        std::remove(savePath.c_str());
        // A reference to the shell's own progress, so p.stage below shows what the hub made of it.
        Progress& p = getProgress();
        p.stage = c.stage;
        // Stages 0 and 7 would index outside the chapters' rows.
        if (c.stage >= 1 && c.stage <= 6)
            p.levels[c.stage][chapterLevelCounts[c.stage]] = c.lastLevelSolved ? LevelState::Solved : LevelState::Open;
        frames(1);
        EXPECT_EQ(p.stage, c.expected) << "from stage " << c.stage;
        std::ifstream save(savePath, std::ios::binary);
        const std::string bytes = save ? std::string(std::istreambuf_iterator<char>(save), std::istreambuf_iterator<char>()) : "none";
        EXPECT_EQ(bytes, c.file) << "from stage " << c.stage;
        // Undoes the case, and stage 0 then gives the hub nothing to advance before the next one.
        if (c.stage >= 1 && c.stage <= 6) p.levels[c.stage][chapterLevelCounts[c.stage]] = LevelState::Locked;
        p.stage = 0;
    }
}

TEST_F(ShellRun, TheFirstDoorPickSetsTheStudioUpOnce) {
    startIn(Scene::Hub);
    hubScreen.pick = HubScreen::doorPick;
    // One frame takes the pick and the next makes the switch it requested.
    frames(2);
    ASSERT_EQ(currentScene(), Scene::ToolsMenu);
    EXPECT_TRUE(getShellState().studioReady);
    // Used as a marker: if it still stands after the second pick, the panel was left alone.
    getToolPanel().resetRequested = true;
    enterSceneForTest(Scene::Hub, 0);
    hubScreen.pick = HubScreen::doorPick;
    frames(2);
    EXPECT_TRUE(getToolPanel().resetRequested) << "the panel is not set up again at a later door pick";
}

TEST_F(ShellRun, ALeaveMadeWhileTheMenuFadesInLeavesOnceAndIsNotKept) {
    startIn(Scene::Play3, 2);
    inject(kit::Event::keyDown(glfwEscape));
    frames(1);
    inject(kit::Event::keyUp(glfwEscape));
    // Few enough frames that the menu is still fading in when the click comes.
    frames(3);
    ASSERT_FALSE(getPauseMenu().visible) << "still opening";
    click(smallW / 2, smallH / 2);  // Leave, which works as soon as the menu is open
    frames(1);
    EXPECT_EQ(currentScene(), Scene::Select3);
    EXPECT_FALSE(getPauseMenu().leaveRequested);

    enterSceneForTest(Scene::Play3, 2);
    frames(40);  // the menu closes
    inject(kit::Event::keyDown(glfwEscape));
    frames(1);
    inject(kit::Event::keyUp(glfwEscape));
    // Time for the menu to open fully; a leave kept from the first opening would act by now.
    frames(40);
    EXPECT_TRUE(getPauseMenu().visible);
    EXPECT_EQ(currentScene(), Scene::Play3) << "the next opening does not leave by itself";
}

TEST_F(ShellRun, TheBackButtonWaitsOutItsCooldownAfterAToolsExit) {
    // Both are shares of the height, the horizontal one too, so the button keeps its distance from
    // the corner whatever the window's width.
    const int backX = int(0.1 * smallH), backY = int(0.9 * smallH);
    startIn(Scene::Tool1);
    frames(100);
    getToolPanel().exitRequested = true;
    frames(40);  // past the input block, well inside the 1.5 s cooldown
    ASSERT_EQ(currentScene(), Scene::ToolsMenu);
    click(backX, backY);
    frames(2);
    EXPECT_EQ(currentScene(), Scene::ToolsMenu) << "a click within 1.5 s of the tool's exit is lost";
    // With the 40 and 2 frames before, this makes 102 frames or 1.7 s since the exit, just past
    // the cooldown.
    frames(60);
    click(backX, backY);
    // The click only requests the hub; the scene changes in the next frame.
    EXPECT_EQ(getShellState().pendingScene, Scene::Hub);
    frames(1);
    EXPECT_EQ(currentScene(), Scene::Hub);
    EXPECT_EQ(getFadeOverlay().mode, FadeMode::FromBlack);
    EXPECT_GT(getShellState().inputBlockTimer, 0.f);
}

TEST_F(ShellRun, AnInputBlockLosesAPressEvenIfStillHeldAfterIt) {
    startIn(Scene::Title);
    // Continue is used for its side effect: it blocks input as it enters the hub.
    titleMenu.choice = TitleChoice::Continue;
    frames(1);
    // Pressed while the block runs and held until after it ends, so the button is physically down
    // when leftDown is checked.
    inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, 10, 10));
    frames(60);
    EXPECT_LE(getShellState().inputBlockTimer, 0.f);
    EXPECT_FALSE(getInputState().leftDown);
    // The release gets a frame of its own, so that the press after it counts as a new one.
    inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, 10, 10));
    frames(1);
    inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, 10, 10));
    frames(1);
    EXPECT_TRUE(getInputState().leftDown) << "a fresh press after the block counts";
}

}  // namespace
