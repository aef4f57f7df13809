// What the select screens do to the progress: a just-solved level lands, opens the next and is
// saved; a chapter's last landing opens the ornaments, raises the stage, saves and hands over to
// the hub; the same through the shell, with the back button during the animation. Also a
// picture of every screen, fresh and half solved.
#include "play/screens_select_support.h"

#include <utility>

#include "app/SceneRoutes.h"
#include "core/SoundBank.h"
#include "screens/HubScreen.h"

namespace {

// Per screen, from the game's rules: the landing takes about 1.03 s (chapter 4 about 0.47 s);
// the completion starts from its resting opening and hands over after the stated seconds, and
// the opening then settles at its end value.
struct ChapterTiming {
    int chapter;
    double landingSeconds;
    float openingAtRest, openingWhenComplete;
    double completionSeconds;
};
const ChapterTiming timings[] = {
    {1, 1.03, 0.2f, 1.0f, 4.0},   {2, 1.03, 0.4f, 1.002f, 2.0}, {3, 1.03, 0.2f, 1.002f, 0.8 / 0.3},
    {4, 0.47, 0.3f, 1.002f, 3.5}, {5, 1.03, 0.2f, 1.002f, 4.0}, {6, 1.03, 0.0f, 1.0f, 5.0},
};

std::string fileOf(int stage, int openLevel) { return std::to_string(stage) + "\r\n" + std::to_string(openLevel); }

class SelectLanding : public SelectRun {
protected:
    // Frames until the level is no longer landing; their number.
    int runUntilLanded(SelectScreen& screen, int chapter, int level, int limit = 200) {
        int frames = 0;
        while (levelState(chapter, level) == LevelState::JustSolved && frames < limit) {
            frameRecorded(screen);
            ++frames;
        }
        return frames;
    }

    // Every screen: a just-solved level lands in its time, opens the next and is saved, once.
    void checkLandings() {
        for (const ChapterTiming& t : timings) {
            SCOPED_TRACE("chapter " + std::to_string(t.chapter));
            SelectScreen& screen = selectScreenOf(t.chapter);
            getProgress().stage = t.chapter;
            setRow(t.chapter, {LevelState::Solved, LevelState::Solved, LevelState::JustSolved});
            removeSavedFile();
            screen.markerTimer = 0;
            const int soundsBefore = playsOf(landingSound);

            // The pointer resting on the level holds its landing, except on chapter 6, where a level
            // still landing does not count as under the pointer.
            const ofVec2f c = screen.buttonCentre(3);
            setMouse(c.x, c.y, false);
            runFrames(screen, 20);
            if (t.chapter == 6)
                EXPECT_GT(screen.markerTimer, 0.0f);
            else
                EXPECT_EQ(screen.markerTimer, 0.0f) << "held while the pointer rests on it";
            EXPECT_EQ(levelState(t.chapter, 3), LevelState::JustSolved);

            parkMouse();
            screen.markerTimer = 0;
            const int landingFrames = runUntilLanded(screen, t.chapter, 3);
            EXPECT_NEAR(landingFrames * frameSeconds, t.landingSeconds, 2 * frameSeconds);
            EXPECT_EQ(levelState(t.chapter, 3), LevelState::Solved);
            EXPECT_EQ(levelState(t.chapter, 4), LevelState::Open);
            EXPECT_EQ(levelState(t.chapter, 5), LevelState::Locked);
            EXPECT_EQ(savedFile(), fileOf(t.chapter, 4));
            EXPECT_EQ(playsOf(landingSound), soundsBefore + 1);
            EXPECT_EQ(screen.markerTimer, 0.0f);

            // Landed once: nothing more happens.
            removeSavedFile();
            runFrames(screen, 10);
            EXPECT_EQ(savedFile(), "none");
            EXPECT_EQ(playsOf(landingSound), soundsBefore + 1);
    }
    }

    // Every screen: set-up opens the ornaments fully only for a chapter already complete (a level
    // still landing does not count); the last landing starts the completion, which plays the
    // unlock sound once (however short the sound), raises the stage, saves and hands over to the
    // hub once; the opening then settles. With the stage already past the chapter, the ornaments
    // open but nothing is handed over or saved.
    void checkCompletions() {
        for (const ChapterTiming& t : timings) {
            SCOPED_TRACE("chapter " + std::to_string(t.chapter));
            SelectScreen& screen = selectScreenOf(t.chapter);
            const int n = chapterLevelCounts[t.chapter];
            ofSoundPlayer& unlock = getSoundBank()[SoundSlot::Unlock];
            parkMouse();

            setWholeRow(t.chapter, LevelState::Solved);
            screen.setup();
            EXPECT_FLOAT_EQ(screen.opening, t.openingWhenComplete) << "complete at set-up";
            getProgress().levels[t.chapter][n - 1] = LevelState::Open;
            screen.setup();
            EXPECT_FLOAT_EQ(screen.opening, t.openingAtRest) << "incomplete at set-up";

            for (bool stageIsThisChapter : {true, false}) {
                SCOPED_TRACE(stageIsThisChapter ? "stage at the chapter" : "stage past the chapter");
                const int stage = stageIsThisChapter ? t.chapter : t.chapter + 1;
                getProgress().stage = stage;
                setWholeRow(t.chapter, LevelState::Solved);
                getProgress().levels[t.chapter][n] = LevelState::JustSolved;
                screen.setup();
                EXPECT_FLOAT_EQ(screen.opening, t.openingAtRest) << "a level still landing";
                removeSavedFile();
                const int unlocksBefore = playsOf(unlockSound);

                const int landing = runUntilLanded(screen, t.chapter, n);
                EXPECT_NEAR(landing * frameSeconds, t.landingSeconds, 2 * frameSeconds);
                EXPECT_FLOAT_EQ(screen.opening, t.openingAtRest) << "nothing starts before the landing";
                if (stageIsThisChapter) {
                    EXPECT_EQ(savedFile(), fileOf(t.chapter, n + 1));
                }
                const std::string afterLanding = savedFile();

                int completionFrames = 0;
                while (screen.selected != SelectResult::BackToHub && screen.opening < 1.001f &&
                       completionFrames < 400) {
                    frameRecorded(screen);
                    unlock.stop();  // as if the sound were over at once
                    ++completionFrames;
                }
                EXPECT_EQ(playsOf(unlockSound), unlocksBefore + 1) << "one completion, one unlock sound";
                if (stageIsThisChapter) {
                    ASSERT_EQ(screen.selected, SelectResult::BackToHub);
                    EXPECT_NEAR(completionFrames * frameSeconds, t.completionSeconds, 2 * frameSeconds);
                    EXPECT_GT(screen.opening, 1.0f);
                    EXPECT_EQ(getProgress().stage, t.chapter + 1);
                    EXPECT_EQ(savedFile(), t.chapter < chapterCount ? fileOf(t.chapter + 1, 1) : fileOf(7, 0));
                    screen.selected = SelectResult::None;
                } else {
                    EXPECT_EQ(screen.selected, SelectResult::None);
                    EXPECT_EQ(getProgress().stage, stage);
                    EXPECT_EQ(savedFile(), afterLanding) << "no save of its own";
                }

                // It settles, and never hands over again.
                removeSavedFile();
                runFrames(screen, 30);
                const float settled = screen.opening;
                runFrames(screen, 30);
                EXPECT_EQ(screen.opening, settled);
                EXPECT_GE(settled, 1.001f);
                EXPECT_LT(settled, 1.001f + 0.3f / 60 + 1e-6f) << "one frame's rise past its end at most";
                EXPECT_EQ(screen.selected, SelectResult::None);
                EXPECT_EQ(savedFile(), "none");
                EXPECT_EQ(playsOf(unlockSound), unlocksBefore + 1);
            }
            getProgress().stage = 0;
    }
    }
};

TEST_F(SelectLanding, ALevelLandsOpensTheNextAndSavesAndTheLastCompletesTheChapterOnce) {
    startAt(smallWidth, smallHeight);
    {
        SCOPED_TRACE("a level within the chapter");
        checkLandings();
    }
    // Each chapter's row as a fresh game has it: a completion saves the next chapter's row.
    for (int chapter = 1; chapter <= chapterCount; ++chapter) setRow(chapter, {LevelState::Open});
    SCOPED_TRACE("the chapter's last level");
    checkCompletions();
}

// What a frame of a select screen may change, to tell that a draw changed none of it.
struct SelectState {
    std::string file;
    float opening, markerTimer, inputDelay;
    int selected;
    bool prevLeftDown, unlockPlayed;
    std::vector<float> trail;
    int stage;
    std::vector<int> row;
    size_t sounds;

    SelectState(const SelectScreen& s, std::string savedFile) : file(std::move(savedFile)) {
        opening = s.opening;
        markerTimer = s.markerTimer;
        inputDelay = s.inputDelay;
        selected = s.selected;
        prevLeftDown = s.prevLeftDown;
        unlockPlayed = s.unlockPlayed;
        stage = getProgress().stage;
        sounds = kit::harness::soundLog().size();
        for (const ofVec2f& p : s.trail) trail.insert(trail.end(), {p.x, p.y});
        const int* levels = getProgress().levels[s.chapter()];
        row.assign(levels, levels + Progress::rebuiltColumns);
    }
    bool operator==(const SelectState&) const = default;
};

// One moment drawn twice shows one picture and leaves the screen, the progress, the file and the
// sounds as the frame's update left them: while a level lands with a button held and the
// pointer's trail moving, and halfway through the completion that hands over to the hub.
TEST_F(SelectLanding, AMomentDrawnTwiceShowsOnePictureAndChangesNothing) {
    startAt(smallWidth, smallHeight);
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        SelectScreen& screen = selectScreenOf(chapter);
        getProgress().stage = chapter;
        for (bool completing : {false, true}) {
            SCOPED_TRACE(completing ? "completing" : "landing");
            if (completing) {
                setWholeRow(chapter, LevelState::Solved);
                screen.setup();
                screen.opening = (screen.layout->openingStart + screen.layout->openingFinished) / 2;
            } else {
                setRow(chapter, {LevelState::Solved, LevelState::Open, LevelState::JustSolved});
                screen.setup();
                screen.markerTimer = 0.5f;
            }
            const ofVec2f held = screen.buttonCentre(2);
            setMouse(held.x - 5, held.y, true);
            screen.update();
            setMouse(held.x, held.y, true);
            screen.update();
            const SelectState updated(screen, savedFile());
            AsShown shown{screen};
            const ofPixels first = drawnAlone(shown);
            EXPECT_TRUE(SelectState(screen, savedFile()) == updated) << "the first draw changed the screen";
            const ofPixels second = drawnAlone(shown);
            EXPECT_TRUE(SelectState(screen, savedFile()) == updated) << "the second draw changed the screen";
            EXPECT_TRUE(testsupport::samePixels(first, second));
            screen.selected = SelectResult::None;
            parkMouse();
        }
        getProgress().stage = 0;
    }
}

// Through the shell on a small window, at 15 frames a second: chapter 1's last landing runs the
// completion and returns to the hub with the new stage saved, all while the window is minimised,
// where the game updates without drawing. Then chapter 2's last landing,
// which opens the entry past its twelve levels: the file keeps the chapter whole on a reload;
// leaving with the back button during the completion still saves the new stage. Then, in the
// same run, a picture of every screen.
class SelectShell : public SelectRun {};

TEST_F(SelectShell, CompletionsThenEveryScreenFreshAndHalfSolved) {
    constexpr double dt = 1.0 / 15;
    startAt(smallWidth, smallHeight,
            {std::string(LOCUS_SOURCE_DIR) + "/tests/scripts/fixtures/select/last-of-chapter1/Save.txt"}, dt);
    ASSERT_EQ(getProgress().stage, 1);
    ASSERT_EQ(levelState(1, 8), LevelState::Open);
    getProgress().levels[1][8] = LevelState::JustSolved;  // as chapter 1 leaves it
    enterSceneForTest(Scene::Select1, 1);
    inject(kit::Event::move(smallWidth - 10, 10));
    inject(kit::Event::size(0, 0));
    int updates = 0;
    while (currentScene() == Scene::Select1 && updates < 300) {
        frames(1);
        ++updates;
    }
    EXPECT_EQ(currentScene(), Scene::Hub);
    EXPECT_NEAR(updates * dt, 1.03 + 4.0, 3 * dt) << "the landing, then the completion";
    EXPECT_EQ(getProgress().stage, 2);
    EXPECT_EQ(savedFile(), "2\r\n1");
    inject(kit::Event::size(smallWidth, smallHeight));

    // Chapter 2, its last level just solved.
    setWholeRow(2, LevelState::Solved);
    getProgress().levels[2][12] = LevelState::JustSolved;
    SelectScreen& select2 = selectScreenOf(2);
    select2.setup();
    enterSceneForTest(Scene::Select2, 1);
    updates = 0;
    while (levelState(2, 12) == LevelState::JustSolved && updates < 100) {
        frames(1);
        ++updates;
    }
    EXPECT_EQ(savedFile(), "2\r\n13") << "the open entry past the last level";
    {
        Progress kept = getProgress();
        getProgress().load();
        SCOPED_TRACE("reloaded");
        EXPECT_EQ(getProgress().stage, 2);
        for (int d = 1; d <= 12; ++d) EXPECT_EQ(levelState(2, d), LevelState::Solved) << "level " << d;
        getProgress() = kept;
    }

    // Into the completion, then out through the back button at (0.1 H, 0.9 H).
    frames(10);
    ASSERT_GT(select2.opening, 0.4f);
    ASSERT_LT(select2.opening, 1.0f);
    const int bx = int(0.1 * smallHeight), by = int(0.9 * smallHeight);
    inject(kit::Event::move(bx, by));
    frames(1);
    click(bx, by);
    frames(2);
    EXPECT_EQ(currentScene(), Scene::Hub);
    EXPECT_EQ(getProgress().stage, 3);
    EXPECT_EQ(savedFile(), "3\r\n1") << "the stage the hub raised";

    // Back on the screen later, the ornaments finish opening without a second hand-over.
    enterSceneForTest(Scene::Select2, 1);
    frames(int((1.001 - select2.opening) / 0.3 / dt) + 3);
    EXPECT_EQ(currentScene(), Scene::Select2);
    EXPECT_GE(select2.opening, 1.001f);
    EXPECT_EQ(getProgress().stage, 3);

    // A picture of each screen with its chapter fresh and half solved, into the build folder, drawn
    // without a GL error and with its shaders and pictures loaded. The corner pictures of a solved
    // button (chapters 1 and 2) are drawn first; the diamonds over them are plain colour, so nothing
    // of a picture may stay bound, and chapter 1's own blend factors are gone once its draw ends.
    const std::string out = std::string(LOCUS_BINARY_DIR) + "/replay-out/";
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SelectScreen& screen = selectScreenOf(chapter);
        for (bool half : {false, true}) {
            SCOPED_TRACE("chapter " + std::to_string(chapter) + (half ? " half solved" : " fresh"));
            const int n = chapterLevelCounts[chapter];
            setRow(chapter, {LevelState::Open});
            if (half) {
                for (int d = 1; d <= n / 2; ++d) getProgress().levels[chapter][d] = LevelState::Solved;
                getProgress().levels[chapter][n / 2 + 1] = LevelState::Open;
            }
            screen.setup();
            enterSceneForTest(selectRouteOfChapter(chapter).scene, 1);
            inject(kit::Event::move(smallWidth - 40, 40));
            frames(3);
            EXPECT_TRUE(screen.picture.lightLoaded());
            EXPECT_TRUE(screen.buttonShaderLoaded());
            EXPECT_TRUE(screen.picture.imageLoaded());
            EXPECT_TRUE(screen.ornamentLoaded());
            ofPixels picture;
            ASSERT_TRUE(kit::harness::grabWindow(picture));
            ofImage shot;
            shot.setFromPixels(picture);
            EXPECT_TRUE(shot.saveImage(out + "select" + std::to_string(chapter) + (half ? "-half" : "-fresh") + ".png"));

            if (half && chapter <= 2) {
                // Between the number (0.4 of the size from the centre) and the inner diamond's edge
                // (0.9) of solved level 1.
                const ofVec2f c = screen.buttonCentre(1);
                const float x = c.x + 0.62f * screen.buttonSize();
                const ofColor got = picture.getColor(int(std::lround(x)), int(std::lround(c.y)));
                const ofColor innerDiamond(255, 255, 200);
                EXPECT_NEAR(got.r, innerDiamond.r, 3);
                EXPECT_NEAR(got.g, innerDiamond.g, 3);
                EXPECT_NEAR(got.b, innerDiamond.b, 3);
            }
            GLint srcAlpha = 0, dstAlpha = 0;
            glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
            glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
            EXPECT_EQ(srcAlpha, GL_SRC_ALPHA);
            EXPECT_EQ(dstAlpha, GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
