#pragma once
// What the select-screen tests share: the game started on a window of a given size, one frame of
// a select screen run by hand with its geometry recorded, presses at a point, progress rows and
// the file on disk.
#include "play/app_shell_support.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/Chapters.h"
#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "core/Progress.h"
#include "core/ShellVignette.h"
#include "screens/SelectScreens.h"

constexpr int smallWidth = 640, smallHeight = 360;
constexpr double frameSeconds = 1.0 / 60;

class SelectRun : public ShellRun {
protected:
    // The game on a w x h window with the banks loaded and the six screens set up.
    void startAt(int w, int h, const std::vector<std::string>& fixtures = {}, double dt = frameSeconds) {
        startOn(w, h, dt, fixtures);
        scratch.allocate(8, 8);
    }

    // Where the ornaments stand in a frame a test runs by hand: as the screen's update left them,
    // or taken as at rest or as moving from where they stood in the frame before.
    enum class Ornaments { AsUpdated, Resting, Moving };

    // The screen's update as in a frame, then the ornaments stood as asked.
    static void update(SelectScreen& screen, Ornaments ornaments) {
        screen.update();
        if (ornaments == Ornaments::Resting) screen.shown.previousOpening = screen.shown.opening;
        if (ornaments == Ornaments::Moving) screen.shown.previousOpening = screen.shown.opening - 1;
    }

    // One frame of the screen between the shell's frames: its update, then its draw. What the
    // primitives emit is recorded instead of drawn, and the clear lands on a tiny buffer, so even
    // a large window costs next to nothing.
    DrawRecording frameRecorded(SelectScreen& screen, Ornaments ornaments = Ornaments::AsUpdated) {
        update(screen, ornaments);
        DrawRecording recording;
        scratch.begin();
        setDrawRecording(&recording);
        screen.draw();
        setDrawRecording(nullptr);
        scratch.end();
        return recording;
    }

    // The screen drawn as the shell shows it: its vignette laid over the screen, unless the
    // screen's own pictures already held it.
    struct AsShown {
        SelectScreen& screen;
        void draw() {
            screen.draw();
            if (!screen.paintsShellVignette())
                ShellVignette::draw(ShellVignette::selectAlpha, float(ofGetWidth()), float(ofGetHeight()));
        }
    };

    // One frame of the screen alone, drawn as the shell shows it, into a buffer of the window's size.
    static ofPixels shownAlone(SelectScreen& screen, Ornaments ornaments = Ornaments::AsUpdated) {
        update(screen, ornaments);
        AsShown shown{screen};
        return drawnAlone(shown);
    }

    // The same onto a target that takes copies of a picture's samples as the window does, so that
    // what the screen copies onto the window is copied there.
    static ofPixels shownAsOnWindow(SelectScreen& screen, Ornaments ornaments = Ornaments::AsUpdated) {
        update(screen, ornaments);
        return drawnAsOnWindow([&] { AsShown{screen}.draw(); });
    }

    void runFrames(SelectScreen& screen, int n) {
        for (int i = 0; i < n; ++i) frameRecorded(screen);
    }

    static void setMouse(float x, float y, bool leftDown) {
        InputState& in = getInputState();
        in.mouseX = x;
        in.mouseY = y;
        in.mouseXInt = int(x);
        in.mouseYInt = int(y);
        in.leftDown = leftDown;
    }

    static void parkMouse() { setMouse(-1000, -1000, false); }

    // The trail gathered at the pointer, so that it stands still between draws.
    static void gatherTrail(SelectScreen& screen) {
        for (ofVec2f& p : screen.trail) p = {getInputState().mouseX, getInputState().mouseY};
    }

    // A press at (x, y) as a player makes it: the pointer arrives with the button up, then the
    // button goes down. The level it chose, or None; the choice is cleared again.
    int pressAt(SelectScreen& screen, float x, float y) {
        setMouse(x, y, false);
        frameRecorded(screen);
        setMouse(x, y, true);
        frameRecorded(screen);
        const int chosen = screen.selected;
        screen.selected = SelectResult::None;
        setMouse(x, y, false);
        return chosen;
    }

    // Levels 1 to the chapter's count, one state each (missing ones Locked); the rest of the
    // rebuilt row Locked.
    static void setRow(int chapter, std::initializer_list<int> states) {
        int* row = getProgress().levels[chapter];
        for (int d = 0; d < Progress::rebuiltColumns; ++d) row[d] = LevelState::Locked;
        int d = 1;
        for (int s : states) row[d++] = s;
    }

    static void setWholeRow(int chapter, int state) {
        int* row = getProgress().levels[chapter];
        for (int d = 0; d < Progress::rebuiltColumns; ++d) row[d] = LevelState::Locked;
        for (int d = 1; d <= chapterLevelCounts[chapter]; ++d) row[d] = state;
    }

    static int levelState(int chapter, int level) { return getProgress().levels[chapter][level]; }

    // "Save.txt" in the game's working folder, or "none".
    static std::string savedFile() {
        std::ifstream in(kit::harness::workDir() + "/Save.txt", std::ios::binary);
        if (!in) return "none";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void removeSavedFile() { std::remove((kit::harness::workDir() + "/Save.txt").c_str()); }

    static int playsOf(const std::string& file) {
        int n = 0;
        for (const kit::harness::SoundCall& c : kit::harness::soundLog())
            if (c.operation == "play" && c.file == file) ++n;
        return n;
    }

    ofFbo scratch;
};

constexpr const char* unlockSound = "Music/effect0.mp3";
constexpr const char* landingSound = "Music/effect1.wav";
