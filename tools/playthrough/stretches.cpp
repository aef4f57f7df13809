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
constexpr int gridTool = 1, arcTool = 2;
constexpr double toolsMenuIntroSeconds = 555.0 / 200 + 100.0 / 200;
constexpr double margin = playMargin;
// The scenes the reports name: the hub, each chapter's select screen, the tools menu.
constexpr int hubScene = 1;
constexpr int selectScenes[] = {2, 3, 4, 5, 1004, 6};
constexpr int toolsMenuScene = 100;
// The game saved once every chapter is done: stage 7, and no open level.
constexpr int gameDoneStage = 7;

std::string savedGame(int stage, int level) { return std::to_string(stage) + "\r\n" + std::to_string(level); }

// What the game must show at a report: its scene, the stage, each chapter's row of the progress
// table and the bytes of "Save.txt", as the report prints them.
struct Expected {
    int scene = 0;
    int stage = 0;
    int solvedChapters = 0;    // rows before this one (and it, once the game is done) all solved
    int openLevel = 1;         // in the stage's row: the levels before it solved, it open
    std::string save;          // the progress file's bytes
};

// The report of the progress table, as a pattern of the report's lines from "exit" on.
std::string reportPattern(const Expected& e, int dialogs) {
    std::string p = "frame [0-9]+\nscene " + std::to_string(e.scene) + "\nlevel -?[0-9]+\ninput [^\n]*\nmouse [^\n]*\n";
    p += "exit none\ngl-errors 0\ndialogs " + std::to_string(dialogs) + "\nstage " + std::to_string(e.stage) + "\n";
    for (int row = 1; row <= 6; ++row) {
        p += "row " + std::to_string(row) + ":";
        for (int level = 1; level <= chapterLevelCounts[row - 1]; ++level) {
            int state = level == 1 ? 0 : -1;
            if (row <= e.solvedChapters) state = 1;
            else if (row == e.stage) state = level < e.openLevel ? 1 : level == e.openLevel ? 0 : -1;
            p += " " + std::to_string(state);
        }
        p += "\n";
    }
    std::string save;
    for (char c : e.save) save += c == '\r' ? "\\\\r" : c == '\n' ? "\\\\n" : std::string(1, c);
    return p + "save: " + save + "\n\n";
}

// The state a stretch meets after `level` of `chapter` has landed on its select screen, or after
// the chapter's completion has raised the stage on the hub.
Expected afterLevel(int chapter, int level) {
    Expected e;
    e.scene = selectScenes[chapter - 1];
    e.stage = chapter;
    e.solvedChapters = chapter - 1;
    e.openLevel = level + 1;
    e.save = savedGame(chapter, level + 1);
    return e;
}
Expected afterChapter(int chapter) {
    Expected e;
    e.scene = hubScene;
    e.stage = chapter + 1;
    e.solvedChapters = chapter;
    e.save = chapter + 1 == gameDoneStage ? savedGame(gameDoneStage, 0) : savedGame(chapter + 1, 1);
    return e;
}

// A stretch's script and the report patterns it expects, built together.
struct Run {
    Script script;
    std::string expected;
    int dialogs = 0;
    explicit Run(const Settings& s) : script(s) {}
    void check(const Expected& e, const std::string& screenshot) {
        script.report();
        script.screenshot(screenshot);
        script.waitFrames(1);
        expected += reportPattern(e, dialogs);
    }
};

// A title button once the doors have uncovered it; its glow follows the pointer a frame late,
// so the pointer comes first.
void pressTitleButton(Script& s, TitleButton which) {
    const Point button = titleButton(s.settings, which);
    s.frame = 1 + s.framesFor(titleSeconds + margin);
    s.move(button);
    s.waitFrames(2);
    s.click(button);
}

void newGame(Run& run, const std::string& name) {
    Script& s = run.script;
    s.note("From no progress file: New Game on the title, then the hub's intro.");
    pressTitleButton(s, TitleButton::NewGame);
    s.wait(newGameSeconds + hubIntroSeconds + margin);
    Expected e;
    e.scene = hubScene;
    e.stage = 1;
    e.save = savedGame(1, 1);
    run.check(e, name + "-hub.png");
}

void continueGame(Script& s) {
    s.note("Continue on the title, then the hub.");
    pressTitleButton(s, TitleButton::Continue);
    s.wait(std::max(inputBlockSeconds, hubContinueSeconds) + margin);
}

// From the hub or the select screen: the chapter's levels `from` to `to` from its select screen,
// and after its last level the completion, back on the hub with the stage raised.
bool playLevels(Run& run, int chapter, int from, int to, bool fromHub, const LevelPlayer& player, const std::string& name,
                std::string& problem) {
    Script& s = run.script;
    if (fromHub) {
        s.note("Chapter " + std::to_string(chapter) + "'s part on the hub.");
        s.click(hubPart(s.settings, chapter));
        s.wait(inputBlockSeconds + margin);
    }
    for (int level = from; level <= to; ++level) {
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
        // The shell's block, the marker's landing and chapters 4 and 5's own delay all run from the
        // return to the select screen.
        s.wait(std::max({inputBlockSeconds, landingSeconds, chapter == 4 || chapter == 5 ? selectInputDelay : 0.0}) + margin);
        if (level == to && level < chapterLevelCounts[chapter - 1])
            run.check(afterLevel(chapter, level), name + "-chapter" + std::to_string(chapter) + "-level" + std::to_string(level) + ".png");
        else if (s.settings.trace)
            run.check(afterLevel(chapter, level), name + "-level" + std::to_string(level) + ".png");
    }
    if (to == chapterLevelCounts[chapter - 1]) {
        s.note("The chapter's completion, then the hub.");
        s.wait((1 - openingStart[chapter - 1]) / openingRate[chapter - 1] + inputBlockSeconds + margin);
        run.check(afterChapter(chapter), name + "-chapter" + std::to_string(chapter) + ".png");
    }
    return true;
}

// The studio through the hub's door: each tool from the tools menu, one export through the save
// dialog into `exportDir`/toolN, and the panel's exit back to the menu.
void visitStudio(Run& run, const std::vector<int>& tools, const std::string& exportDir, const std::string& name) {
    Script& s = run.script;
    s.note("The hub's door, then the tools menu's intro.");
    s.click(hubDoor(s.settings));
    s.wait(inputBlockSeconds + toolsMenuIntroSeconds + margin);
    for (int tool : tools) {
        s.note("Tool " + std::to_string(tool) + ": one export, then back to the menu.");
        s.click(toolsMenuButton(s.settings, tool));
        s.wait(inputBlockSeconds + margin);
        if (tool == arcTool) {
            // An empty arc design has no model to export: one stroke first, from a dot to the dot
            // four columns on. The editor visits its dots column by column and a press takes the
            // first within 10 pixels, so the press lies off the dots visited before.
            const Point from = arcEditorDot(s.settings, 2, 4), to = arcEditorDot(s.settings, 6, 4);
            const Point press{from.x + 4, from.y + 4};
            s.move(press);
            s.waitFrames(1);
            s.hold("left");
            s.waitFrames(1);
            s.move(to);
            s.waitFrames(2);
            s.letGo("left");
            s.wait(margin);
        }
        // The save button asks for a name in the tool's next draw: held for one frame, once.
        s.dialog(exportDir + "/tool" + std::to_string(tool));
        s.click(panelButton(s.settings, tool, PanelButton::Save), 1);
        ++run.dialogs;
        s.wait(margin);
        s.screenshot(name + "-tool" + std::to_string(tool) + ".png");
        s.click(panelButton(s.settings, tool, PanelButton::Exit), 1);
        s.wait(inputBlockSeconds + margin);
    }
    Expected e = afterChapter(6);
    e.scene = toolsMenuScene;
    run.check(e, name + "-studio.png");
}

// The whole game in stretches short enough for one test each: a stretch starts from a fresh
// game, or from the game saved where the stretch before it ended (the same bytes its last
// report checks). The first stretch of a chapter comes in through the title and the hub, the
// others at the chapter's select screen. Chapter 6's last stretch runs its last level into the
// credits and back, and leaves the game done.
enum class Start { NewGame, Hub, Select, Studio };
struct StretchPlan {
    const char* name;
    Start start;
    int chapter;
    int from, to;  // levels
    std::vector<int> tools;
    // The stretch's own frame time, where its screens' rules allow a longer one than the
    // settings' without changing what is played (0: the settings').
    double dt = 0;
    // Played in the window the game opens by itself instead of the settings' small one.
    bool defaultWindow = false;
};
// The window the game's start-up rule opens on the replay tool's 1920 x 1080 monitor.
constexpr int defaultWindowWidth = 1343, defaultWindowHeight = 756;
// Where every wait steps by the frame time (the title, the hub's intro, the select screens,
// chapters 1 and 3 and the studio), 10 frames a second play the same game in half the frames.
// Chapter 4's success countdown steps by at most 0.05 s a frame: nothing to gain there.
constexpr double coarseDt = 0.1;
// Chapter 2's bodies move and its countdowns fall by the frame time too; the one cap on a step
// is its spiralling squares' 0.1 s.
constexpr double chapter2Dt = coarseDt;
const StretchPlan plans[] = {
    {"playthrough_start", Start::NewGame, 1, 1, 2, {}, coarseDt, true},
    {"playthrough_chapter1b", Start::Select, 1, 3, 6, {}, coarseDt},
    {"playthrough_chapter1c", Start::Select, 1, 7, 8, {}, coarseDt},
    {"playthrough_chapter2", Start::Hub, 2, 1, 6, {}, chapter2Dt},
    {"playthrough_chapter2b", Start::Select, 2, 7, 12, {}, chapter2Dt},
    {"playthrough_chapter3", Start::Hub, 3, 1, 3, {}, coarseDt},
    {"playthrough_chapter3b", Start::Select, 3, 4, 5, {}, coarseDt},
    {"playthrough_chapter3c", Start::Select, 3, 6, 6, {}, coarseDt},
    {"playthrough_chapter3d", Start::Select, 3, 7, 7, {}, coarseDt},
    {"playthrough_chapter4", Start::Hub, 4, 1, 2, {}},
    {"playthrough_chapter4b", Start::Select, 4, 3, 4, {}},
    {"playthrough_chapter4c", Start::Select, 4, 5, 6, {}},
    {"playthrough_chapter4d", Start::Select, 4, 7, 7, {}},
    {"playthrough_chapter5", Start::Hub, 5, 1, 3, {}},
    {"playthrough_chapter5b", Start::Select, 5, 4, 5, {}},
    {"playthrough_chapter5c", Start::Select, 5, 6, 6, {}},
    {"playthrough_chapter6", Start::Hub, 6, 1, 3, {}},
    {"playthrough_chapter6b", Start::Select, 6, 4, 5, {}},
    {"playthrough_chapter6c", Start::Select, 6, 6, 6, {}},
    {"playthrough_chapter6d", Start::Select, 6, 7, 7, {}},
    {"playthrough_studio", Start::Studio, 0, 0, 0, {1, 2, 3, 4, 5, 6}, coarseDt},
};

// A select screen entered directly takes presses once its first frames are drawn.
constexpr double directEntrySeconds = 0.2;

bool playersFor(const Settings& settings, LevelPlayer players[7], std::string& problem) {
    if (!chapter1Player(settings, players[1], problem) || !chapter2Player(settings, players[2], problem)) return false;
    players[3] = movingChapterPlayer(settings, chapter3Rules());
    players[4] = movingChapterPlayer(settings, chapter4Rules());
    players[5] = sliderChapterPlayer(settings, chapter5Rules(), chapter5Drags());
    players[6] = sliderChapterPlayer(settings, chapter6Rules(), chapter6Drags());
    return true;
}

}  // namespace

bool writeStretches(const Settings& settings, const std::string& outDir, std::vector<Stretch>& stretches, std::string& problem) {
    stretches.clear();
    for (const StretchPlan& plan : plans) {
        // A stretch is a run of the program of its own: the clocks a chapter carries from
        // level to level start afresh.
        Settings stretchSettings = settings;
        if (plan.dt > 0) stretchSettings.dt = plan.dt;
        if (plan.defaultWindow) {
            stretchSettings.width = defaultWindowWidth;
            stretchSettings.height = defaultWindowHeight;
        }
        LevelPlayer players[7];
        if (!playersFor(stretchSettings, players, problem)) return false;
        Stretch st;
        st.name = plan.name;
        st.dt = stretchSettings.dt;
        if (!plan.defaultWindow) st.window = std::to_string(stretchSettings.width) + "x" + std::to_string(stretchSettings.height);
        Run run(stretchSettings);
        Script& s = run.script;
        s.shotPrefix = st.name;
        switch (plan.start) {
            case Start::NewGame: newGame(run, st.name); break;
            case Start::Hub:
                st.saveFile = savedGame(plan.chapter, plan.from);
                continueGame(s);
                break;
            case Start::Select:
                st.saveFile = savedGame(plan.chapter, plan.from);
                st.directScene = selectScenes[plan.chapter - 1];
                s.note("Chapter " + std::to_string(plan.chapter) + "'s select screen, entered directly with level " +
                       std::to_string(plan.from) + " open.");
                s.frame = 3;
                s.wait(directEntrySeconds);
                break;
            case Start::Studio:
                st.saveFile = savedGame(gameDoneStage, 0);
                continueGame(s);
                break;
        }
        if (plan.chapter > 0 &&
            !playLevels(run, plan.chapter, plan.from, plan.to, plan.start != Start::Select, players[plan.chapter], st.name, problem))
            return false;
        if (!plan.tools.empty()) {
            st.exportFolder = outDir + "/" + st.name + "-exports";
            visitStudio(run, plan.tools, st.exportFolder, st.name);
            for (int tool : plan.tools) {
                const std::string folder = st.exportFolder + "/tool" + std::to_string(tool);
                const std::string n = "tool" + std::to_string(tool);
                st.files.push_back(folder + "/Image/" + n + ".png");
                st.files.push_back(folder + "/3DModel/" + n + ".obj");
                // The grid tool writes no drawing (its model, in the tower mode it starts in).
                if (tool != gridTool) st.files.push_back(folder + "/Vector/" + n + ".svg");
            }
        }
        for (const std::string& shot : s.shots) st.files.push_back(outDir + "/" + shot);
        s.end();
        st.script = s.text();
        st.expected = "^" + run.expected + "frame [0-9]+\n";
        st.frames = s.frame;
        stretches.push_back(st);
    }
    return true;
}

}  // namespace playthrough

namespace playthrough {

namespace {
// Long enough for a screen's first pictures, its intro and its fade to be drawn.
constexpr double tourStaySeconds = 3;
// Escape opens the pause menu at 3 per second; Leave is its middle button.
constexpr double pauseOpenSeconds = 1.0 / 3;
// The select screens' corner button to the hub, at (0.1 H, 0.9 H).
constexpr double backButtonAt = 0.1, backButtonRow = 0.9;
// Full screen on the replay tool's default monitor.
constexpr int fullWidth = 1920, fullHeight = 1080;
constexpr int toolCount = 6;

Point backButton(const Settings& s) { return {backButtonAt * s.height, backButtonRow * s.height}; }
}  // namespace

Stretch writeTour(const Settings& settings, int resizes) {
    Settings s = settings;
    s.width = defaultWindowWidth;
    s.height = defaultWindowHeight;
    s.dt = coarseDt;
    Stretch st;
    st.name = resizes ? "tour-resizes" : "tour";
    st.dt = s.dt;
    st.saveFile = savedGame(gameDoneStage, 0);
    Script script(s);
    continueGame(script);
    script.wait(tourStaySeconds);
    script.memory("title,hub");
    for (int chapter = 1; chapter <= 6; ++chapter) {
        const std::string name = "chapter" + std::to_string(chapter);
        script.note("Chapter " + std::to_string(chapter) +
                    ": its select screen, its first level, the pause menu's Leave.");
        script.click(hubPart(s, chapter));
        script.wait(inputBlockSeconds + tourStaySeconds);
        script.memory(name + "-select");
        const Point button = selectButton(s, chapter, 1);
        script.move(button);
        script.waitFrames(1);
        script.click(button);
        script.move(selectCentre(s));
        script.wait(tourStaySeconds);
        script.memory(name + "-play");
        script.key("escape");
        script.wait(pauseOpenSeconds + margin);
        script.click(selectCentre(s));
        script.wait(inputBlockSeconds + margin);
        script.move(backButton(s));
        script.waitFrames(1);
        script.click(backButton(s));
        script.wait(inputBlockSeconds + tourStaySeconds);
        script.memory(name + "-hub");
    }
    script.note("The studio: the tools menu, each tool, back to the menu.");
    script.click(hubDoor(s));
    script.wait(inputBlockSeconds + toolsMenuIntroSeconds + margin);
    script.memory("toolsmenu");
    for (int tool = 1; tool <= toolCount; ++tool) {
        script.click(toolsMenuButton(s, tool));
        script.wait(inputBlockSeconds + tourStaySeconds);
        script.memory("tool" + std::to_string(tool));
        script.click(panelButton(s, tool, PanelButton::Exit), 1);
        script.wait(inputBlockSeconds + margin);
    }
    script.memory("toolsmenu-again");
    script.note("Back to screens shown before: the wait for their first frame again is in the memory lines.");
    script.move(backButton(s));
    script.waitFrames(1);
    script.click(backButton(s));
    script.wait(inputBlockSeconds + tourStaySeconds);
    script.memory("again-hub");
    script.click(hubPart(s, 1));
    script.wait(inputBlockSeconds + tourStaySeconds);
    script.memory("again-chapter1-select");
    script.move(selectButton(s, 1, 1));
    script.waitFrames(1);
    script.click(selectButton(s, 1, 1));
    script.move(selectCentre(s));
    script.wait(tourStaySeconds);
    script.memory("again-chapter1-play");
    script.key("escape");
    script.wait(pauseOpenSeconds + margin);
    script.click(selectCentre(s));
    script.wait(inputBlockSeconds + margin);
    script.memory("again-chapter1-select-from-play");
    script.move(backButton(s));
    script.waitFrames(1);
    script.click(backButton(s));
    script.wait(inputBlockSeconds + tourStaySeconds);
    script.click(hubDoor(s));
    script.wait(inputBlockSeconds + toolsMenuIntroSeconds + margin);
    script.memory("again-toolsmenu");
    script.click(toolsMenuButton(s, 1));
    script.wait(inputBlockSeconds + tourStaySeconds);
    script.memory("again-tool1");
    script.click(panelButton(s, 1, PanelButton::Exit), 1);
    script.wait(inputBlockSeconds + margin);
    script.memory("again-toolsmenu-from-tool");
    // A size at a frame reaches the game before it, and a memory line is printed after it.
    script.waitFrames(1);
    for (int resize = 1; resize <= resizes; ++resize) {
        const bool full = resize % 2 == 1;
        script.size(full ? fullWidth : defaultWindowWidth, full ? fullHeight : defaultWindowHeight);
        script.wait(tourStaySeconds);
        script.memory("resize" + std::to_string(resize));
        script.waitFrames(1);
    }
    script.end();
    st.script = script.text();
    st.frames = script.frame;
    return st;
}

}  // namespace playthrough
