#pragma once
// The rows of the scene benchmarks: how each scene is entered and which of its frames are timed.
#include <functional>
#include <string>
#include <vector>

namespace bench {

// A scene's run: entered directly (frame 1 is the first after the entry), an optional press of
// the left button held for a few frames, and the frames measured.
struct SceneRun {
    std::string name;
    int scene;
    int level;
    int pressFrame;  // 0: no press
    int pressX, pressY;
    int firstFrame;  // the measured frames are firstFrame .. firstFrame + frames - 1
    int frames;
    // Played right after the entry, before the frames up to firstFrame: it steps its own frames
    // (a pick at a moving answer, a wait for a phase) and says whether the scene got there.
    std::function<bool()> lead;
    // Run before the entry: the progress the scene is entered with, put back after the row.
    std::function<void()> beforeEntry = nullptr;
    // Input of its own at every frame from the entry on (a drag, a slider pulled), after the
    // lead: given the frame's number, it injects that frame's events.
    std::function<void(int)> input = nullptr;
    // Run after the row once the progress is put back: what the row's set-up made from its own
    // progress is made again from the one put back.
    std::function<void()> afterRow = nullptr;
};

constexpr int settleFrames = 5;  // fades and first-frame set-ups stay out of the figure

// The chapters' rows.
void addChapterRuns(std::vector<SceneRun>& runs);
// The hub's rows, one per phase of it a player sees.
void addHubRuns(std::vector<SceneRun>& runs);
// The studio's rows: the tools menu and each tool at rest and while something moves.
void addStudioRuns(std::vector<SceneRun>& runs);
// The pause menu's rows: the menu at rest over a level.
void addPauseRuns(std::vector<SceneRun>& runs);

}  // namespace bench
