// The stretches of the game, each played the way a player meets it: from the title to the hub,
// a chapter's part on the hub, its select screen's buttons in order, each level solved, the
// chapter's completion and the stage raised on the hub; the studio's tools, one export each.
#include <algorithm>
#include <cmath>

#include "playthrough.h"

namespace playthrough {

namespace {

// The shell blocks presses for a moment at each scene switch: a block of 1 that decays at 1.8
// per second.
constexpr double inputBlockSeconds = 1 / 1.8;
// The title: its name fades in from -325 at 350 per second up to 500, holds until its clock
// (0.7 of the time) passes 4, and fades out at 200 per second; then the doors part at 0.25 H
// per second, and a button takes a click once they have uncovered it, which for Continue and
// New Game takes them 0.46 H apart.
constexpr double titleSeconds = 825.0 / 350 + std::max(0.0, 4 / 0.7 - 825.0 / 350) + 500.0 / 200 + 0.46 / 0.25;
// The title: New Game's transition (the background and the bars at 1.1 per second).
constexpr double newGameSeconds = 1 / 1.1;
// The hub after New Game: its intro clock starts 6.9 s below zero and skips from 3 to 9; from
// 17 the outline is drawn at 0.06 per second, then the facade fades in at 0.2 and the scene at
// 250 per 255.
constexpr double hubIntroSeconds = 6.9 + 3 + (17 - 9) + 1 / 0.06 + 1 / 0.2 + 255.0 / 250;
// The hub after Continue: the overlay's delay, then the scene fades in.
constexpr double hubContinueSeconds = 0.2 + 255.0 / 250;
// A select screen: a solved level's marker lands in about 1.03 s (chapter 4: 0.47 s), and
// chapters 4 and 5 take no press for 1 s after their play screen returns.
constexpr double landingSeconds = 1.1;
constexpr double selectInputDelay = 1.0;
// The completion: the ornament opens from its start value to 1 at the chapter's rate.
constexpr int chapterLevelCounts[] = {8, 12, 7, 7, 6, 7};
constexpr double openingStart[] = {0.2, 0.4, 0.2, 0.3, 0.2, 0};
constexpr double openingRate[] = {0.2, 0.3, 0.3, 0.2, 0.2, 0.2};
// The tools menu's first showing: the title, its fade, then the buttons up to alpha 100.
constexpr double toolsMenuIntroSeconds = 555.0 / 200 + 100.0 / 200;
constexpr double margin = playMargin;

std::string savedGame(int stage, int level) { return std::to_string(stage) + "\r\n" + std::to_string(level); }

void newGame(Script& s, const std::string& name) {
    s.note("From no progress file: New Game on the title, then the hub's intro.");
    const Point button = titleButton(s.settings, TitleButton::NewGame);
    s.frame = 1 + s.framesFor(titleSeconds + margin);
    s.move(button);
    s.waitFrames(2);
    s.click(button);
    s.wait(newGameSeconds + hubIntroSeconds + margin);
    s.report();
    s.screenshot(name + "-hub.png");
    s.waitFrames(1);
}

void continueGame(Script& s) {
    s.note("Continue on the title, then the hub.");
    const Point button = titleButton(s.settings, TitleButton::Continue);
    s.frame = 1 + s.framesFor(titleSeconds + margin);
    s.move(button);
    s.waitFrames(2);
    s.click(button);
    s.wait(std::max(inputBlockSeconds, hubContinueSeconds) + margin);
}

// From the hub: the chapter's part, each level from its select screen, the completion, back
// on the hub with the stage raised.
bool playChapter(Script& s, int chapter, const LevelPlayer& player, const std::string& name, std::string& problem) {
    s.note("Chapter " + std::to_string(chapter) + "'s part on the hub.");
    s.click(hubPart(s.settings, chapter));
    s.wait(inputBlockSeconds + margin);
    for (int level = 1; level <= chapterLevelCounts[chapter - 1]; ++level) {
        s.note("Level " + std::to_string(level) + ".");
        // The select screen takes the press in its draw; the shell enters the level in the next
        // update, and the play screen draws first in that frame.
        const Point button = selectButton(s.settings, chapter, level);
        s.move(button);
        s.waitFrames(1);
        const int entry = s.frame + 1;
        s.click(button);
        s.move(selectCentre(s.settings));
        if (!player(s, level, entry, problem)) return false;
        // Off the buttons, so that the solved level's marker lands.
        s.move(selectCentre(s.settings));
        s.wait(inputBlockSeconds + landingSeconds + (chapter == 4 || chapter == 5 ? selectInputDelay : 0) + margin);
        if (s.settings.trace) {
            s.report();
            s.screenshot(name + "-chapter" + std::to_string(chapter) + "-level" + std::to_string(level) + ".png");
            s.waitFrames(1);
        }
    }
    s.note("The chapter's completion, then the hub.");
    s.wait((1 - openingStart[chapter - 1]) / openingRate[chapter - 1] + inputBlockSeconds + margin);
    s.report();
    s.screenshot(name + "-chapter" + std::to_string(chapter) + ".png");
    s.waitFrames(1);
    return true;
}

}  // namespace

bool writeStretches(const Settings& settings, const std::string& outDir, std::vector<Stretch>& stretches, std::string& problem) {
    (void)outDir;
    LevelPlayer chapter1, chapter3;
    if (!chapter1Player(settings, chapter1, problem) || !chapter3Player(settings, chapter3, problem)) return false;

    stretches.clear();
    {
        Stretch st;
        st.name = "playthrough_start";
        Script s(settings);
        newGame(s, st.name);
        if (!playChapter(s, 1, chapter1, st.name, problem)) return false;
        s.end();
        st.script = s.text();
        st.frames = s.frame;
        stretches.push_back(st);
    }
    {
        Stretch st;
        st.name = "playthrough_chapter3";
        st.saveFile = savedGame(3, 1);
        Script s(settings);
        continueGame(s);
        if (!playChapter(s, 3, chapter3, st.name, problem)) return false;
        s.end();
        st.script = s.text();
        st.frames = s.frame;
        stretches.push_back(st);
    }
    return true;
}

}  // namespace playthrough
