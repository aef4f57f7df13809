// The level buttons of the six select screens: where they are drawn and where they take a
// press, at two window sizes; the press rules of each screen; real presses entering the levels;
// and what the buttons leave behind in the drawing state.
#include "play/screens_select_support.h"

#include <algorithm>

#include "app/SceneRoutes.h"
#include "core/ImageBank.h"

namespace {

// Each screen's buttons as the game's rules place them: chapter 1 on an octagon (offsets in
// units of H), the others clockwise round a circle from the top, level N straight above the
// centre. Sizes and hover reaches are multiples of H and of the button size.
struct ButtonRule {
    int chapter;
    float radius;  // 0: the octagon
    float size;
    float hoverReach;
    bool exactMiddleY;
};
const ButtonRule buttonRules[] = {
    {1, 0, 0.045f, 1, false},       {2, 0.168f, 0.035f, 1, false}, {3, 0.16f, 0.05f, 0.8f, false},
    {4, 0.145f, 0.045f, 1, false}, {5, 0.145f, 0.045f, 1, true},  {6, 0.11f, 0.035f, 1, false},
};
constexpr float octagon[9][2] = {{0, 0},       {0.095f, -0.095f}, {0.1425f, 0},  {0.095f, 0.095f}, {0, 0.1425f},
                                 {-0.095f, 0.095f}, {-0.1425f, 0}, {-0.095f, -0.095f}, {0, -0.1425f}};

ofVec2f ruleCentre(const ButtonRule& r, int level, int W, int H) {
    // The centre in whole pixels, but chapter 5 keeps the exact middle height.
    const float cx = float(W / 2), cy = r.exactMiddleY ? H / 2.0f : float(H / 2);
    if (r.radius == 0) return {cx + octagon[level][0] * H, cy + octagon[level][1] * H};
    const double a = 2 * M_PI * level / chapterLevelCounts[r.chapter];
    return {cx + float(r.radius * H * std::sin(a)), cy - float(r.radius * H * std::cos(a))};
}

ofVec2f centreOf(const DrawRecording::Batch& b) {
    ofVec2f c;
    for (const DrawRecording::Vertex& v : b.vertices) c += ofVec2f(v.x, v.y);
    return c / float(b.vertices.size());
}

// The squares turned 45 degrees whose corners lie `reach` from their centre: an unlocked
// button's diamonds. Figure strokes, pictures and numbers are rectangles of other shapes.
std::vector<ofVec2f> diamondsOfReach(const DrawRecording& r, float reach) {
    std::vector<ofVec2f> found;
    for (const DrawRecording::Batch& b : r.batches) {
        if (b.mode != GL_QUADS || b.vertices.size() != 4) continue;
        const ofVec2f c = centreOf(b);
        bool diamond = true;
        for (const DrawRecording::Vertex& v : b.vertices) {
            const float dx = v.x - c.x, dy = v.y - c.y;
            const bool onAxis = std::abs(dx) < 0.01f * reach || std::abs(dy) < 0.01f * reach;
            diamond = diamond && onAxis && std::abs(std::hypot(dx, dy) - reach) < 0.01f * reach;
        }
        if (diamond) found.push_back(c);
    }
    return found;
}

// The four-segment discs of that reach: a locked button's diamonds.
std::vector<ofVec2f> flatDiamondsOfReach(const DrawRecording& r, float reach) {
    std::vector<ofVec2f> found;
    for (const DrawRecording::Batch& b : r.batches) {
        if (b.mode != GL_TRIANGLES || b.vertices.size() != 12) continue;
        const ofVec2f c(b.vertices[2].x, b.vertices[2].y);
        if (std::abs(std::hypot(b.vertices[0].x - c.x, b.vertices[0].y - c.y) - reach) < 0.01f * reach)
            found.push_back(c);
    }
    return found;
}

const ofVec2f* nearest(const std::vector<ofVec2f>& points, ofVec2f to, float within) {
    const ofVec2f* best = nullptr;
    for (const ofVec2f& p : points)
        if ((p - to).length() < within && (!best || (p - to).length() < (*best - to).length())) best = &p;
    return best;
}

// Per screen: does a button held down while the pointer moves onto it choose the level (only a
// press that begins over the button does on chapter 2), do presses wait out the second after a
// level returns (chapters 4 and 5), and can a level still landing be pressed (not on chapter 6).
struct PressRule {
    int chapter;
    bool heldMoveChooses;
    bool waitsAfterReturn;
    bool landingLevelTakesPress;
};
const PressRule pressRules[] = {
    {1, true, false, true}, {2, false, false, true}, {3, true, false, true},
    {4, true, true, true},  {5, true, true, true},   {6, true, false, false},
};

class SelectButtons : public SelectRun {
protected:
    // For the window as it is now.
    void checkEveryButton() {
        const int W = ofGetWidth(), H = ofGetHeight();
        for (const ButtonRule& rule : buttonRules) {
            SCOPED_TRACE("chapter " + std::to_string(rule.chapter));
            SelectScreen& screen = selectScreenOf(rule.chapter);
            const int n = chapterLevelCounts[rule.chapter];
            const float size = rule.size * H;
            parkMouse();

            setWholeRow(rule.chapter, LevelState::Open);
            const std::vector<ofVec2f> open = diamondsOfReach(frameRecorded(screen), 1.1f * size);
            ASSERT_EQ(int(open.size()), n) << "one outer diamond per open button";
            setWholeRow(rule.chapter, LevelState::Locked);
            const std::vector<ofVec2f> locked = flatDiamondsOfReach(frameRecorded(screen), 1.1f * size);
            ASSERT_EQ(int(locked.size()), n) << "one outer diamond per locked button";

            for (int level = 1; level <= n; ++level) {
                SCOPED_TRACE("level " + std::to_string(level));
                const ofVec2f expected = ruleCentre(rule, level, W, H);
                const ofVec2f* drawnOpen = nearest(open, expected, 0.5f);
                const ofVec2f* drawnLocked = nearest(locked, expected, 0.5f);
                ASSERT_TRUE(drawnOpen) << "no open button drawn at " << expected.x << ", " << expected.y;
                ASSERT_TRUE(drawnLocked) << "no locked button drawn at " << expected.x << ", " << expected.y;

                // Locked: nothing, even dead centre.
                setWholeRow(rule.chapter, LevelState::Locked);
                EXPECT_EQ(pressAt(screen, drawnLocked->x, drawnLocked->y), SelectResult::None);

                // Open: the level drawn there, anywhere strictly inside the hover reach and nowhere
                // just outside it.
                setWholeRow(rule.chapter, LevelState::Open);
                const ofVec2f c = *drawnOpen;
                EXPECT_EQ(pressAt(screen, c.x, c.y), level);
                const float reach = rule.hoverReach * size;
                for (int k = 0; k < 8; ++k) {
                    const double a = k * M_PI / 4;
                    const ofVec2f dir(float(std::cos(a)), float(std::sin(a)));
                    const ofVec2f in = c + dir * (0.97f * reach), out = c + dir * (1.03f * reach);
                    EXPECT_EQ(pressAt(screen, in.x, in.y), level) << "just inside, direction " << k;
                    EXPECT_EQ(pressAt(screen, out.x, out.y), SelectResult::None) << "just outside, direction " << k;
                }
            }
        }
    }

    void checkPressRules() {
        for (const PressRule& rule : pressRules) {
            SCOPED_TRACE("chapter " + std::to_string(rule.chapter));
            SelectScreen& screen = selectScreenOf(rule.chapter);
            const ofVec2f c = screen.buttonCentre(2);
            setRow(rule.chapter, {LevelState::Solved, LevelState::Open});

            // Held down elsewhere, then moved onto the button.
            setMouse(c.x + 0.3f * ofGetHeight(), c.y, true);
            frameRecorded(screen);
            setMouse(c.x, c.y, true);
            frameRecorded(screen);
            EXPECT_EQ(screen.selected == 2, rule.heldMoveChooses) << "a held button moved onto the level";
            screen.selected = SelectResult::None;
            parkMouse();
            frameRecorded(screen);

            // The delay the shell leaves after a level returns; the screen counts it down by the frame
            // time in every update, and the first at or below 0 takes the press.
            screen.inputDelay = selectReturnDelay;
            setMouse(c.x, c.y, true);
            int frames = 0;
            while (screen.selected == SelectResult::None && frames < 120) {
                frameRecorded(screen);
                ++frames;
            }
            screen.selected = SelectResult::None;
            if (rule.waitsAfterReturn)
                EXPECT_NEAR(frames * frameSeconds, selectReturnDelay, 1.5 * frameSeconds)
                    << "frames until a press is taken";
            else
                EXPECT_EQ(frames, 1) << "the others take the press at once";
            parkMouse();
            screen.inputDelay = 0;
            frameRecorded(screen);

            // A level landing after its solve, with the pointer resting on it and the button held.
            setRow(rule.chapter, {LevelState::Solved, LevelState::JustSolved});
            screen.markerTimer = 0;
            setMouse(c.x, c.y, false);
            frameRecorded(screen);
            setMouse(c.x, c.y, true);
            runFrames(screen, 5);
            EXPECT_EQ(screen.selected == 2, rule.landingLevelTakesPress) << "a press on the landing level";
            // The pointer on the button holds the landing, except where the level cannot be hovered.
            if (rule.landingLevelTakesPress)
                EXPECT_EQ(screen.markerTimer, 0.0f);
            else
                EXPECT_GT(screen.markerTimer, 0.0f);
            screen.selected = SelectResult::None;
            screen.markerTimer = 0;
            parkMouse();
        }
    }
};

// At the size the game opens with on a 1920 x 1080 desktop, then after the window grows to
// 3840 x 2160: the layout follows the window, not the size it was set up at. Each screen's own
// press rules are checked in the same run, at the first size.
TEST_F(SelectButtons, TakePressesWhereDrawnAndByEachScreensRule) {
    startAt(1343, 756);
    {
        SCOPED_TRACE("1343 x 756");
        checkEveryButton();
        checkPressRules();
    }
    inject(kit::Event::size(3840, 2160));
    frames(1);
    ASSERT_EQ(ofGetWidth(), 3840);
    ASSERT_EQ(ofGetHeight(), 2160);
    SCOPED_TRACE("3840 x 2160");
    checkEveryButton();
}

// Real presses through the shell: an open button enters its level's play scene, a locked one
// leaves the screen as it is.
TEST_F(SelectButtons, PressesEnterTheLevelsOfOpenButtonsOnly) {
    startAt(smallWidth, smallHeight);
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const int selectScene = selectRouteOfChapter(chapter).scene;
        const int playScene = playRouteOfChapter(chapter).scene;
        SelectScreen& screen = selectScreenOf(chapter);
        for (int level = 1; level <= chapterLevelCounts[chapter]; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            setRow(chapter, {LevelState::Solved});
            getProgress().levels[chapter][level] = level == 2 ? LevelState::Locked : LevelState::Open;
            enterSceneForTest(selectScene, 1);
            const ofVec2f c = screen.buttonCentre(level);
            const int x = int(std::lround(c.x)), y = int(std::lround(c.y));
            // Entering a level of chapters 3, 5 and 6 blocks the left button for a moment; a
            // player coming back from the level has waited it out.
            getShellState().inputBlockTimer = 0;
            // The pointer arrives with the button up, then the button goes down.
            inject(kit::Event::move(x, y));
            frames(1);
            inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, x, y));
            frames(2);
            inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, x, y));
            if (level == 2) {
                EXPECT_EQ(currentScene(), selectScene) << "a press on a locked button";
                EXPECT_EQ(screen.selected, SelectResult::None);
            } else {
                EXPECT_EQ(currentScene(), playScene);
                EXPECT_EQ(currentPlayLevel(), level);
            }
        }
    }
}

}  // namespace
