#pragma once
// The play screen of chapter 1: the mechanism runs once as a demonstration, then a press on a
// body fixes the pen there and the mechanism runs again while the pen draws. A press close
// enough to the level's answer point ends in a short success sequence.
#include <vector>

#include "chapters/PlayScreen.h"
#include "core/Chapters.h"
#include "core/Pen.h"
#include "core/StillPicture.h"

struct Chapter1Frame;
struct Chapter1Level;
struct Chapter1Press;

// What one attempt at a level has done so far; set-up starts it afresh.
struct Chapter1Run {
    bool running = true;
    bool firstRun = true;       // the current or last run was the demonstration
    float runTime = 0;          // seconds since the current run began
    float winTimer = 0;         // 2 after a correct press, then counted down after the run
    bool cuePlayed = false;
    bool solved = false;  // the countdown is over: this frame is the level's last
};

// What a frame of the screen is drawn from, as plain values: two frames of equal looks are one
// picture.
struct Chapter1Look {
    int level = 0, width = 0, height = 0;
    bool firstRun = true;
    float instructionsAlpha = 0;
    std::vector<float> poses;  // x, y and angle of each body the level draws
    float wingsSpread = 0;     // of H, or 0 while the success wings are not shown
    Pen1::Look pen;
    bool cursorShowsPen = false;  // the pen sprite at the cursor
    float mouseX = 0, mouseY = 0;  // where the cursor is drawn
    bool operator==(const Chapter1Look&) const = default;
};

class Chapter1Screen : public PlayScreen {
public:
    static constexpr int levelCount = chapterLevelCounts[1];
    // Run length of level k at k; 0 holds level 2's playback time.
    static constexpr float runDurations[levelCount + 1] = {3.6f, 3.5f, 4, 4, 6, 4, 5, 4, 5};

    int width = 0;
    int height = 0;
    Chapter1Run run;
    Pen1 pen;
    bool tracksLoaded = false;

    Chapter1Screen() : PlayScreen(1, {.onlyOpenLevels = true}) {}

    // (Re)starts the current level from its demonstration; also run on a window resize.
    void setup() override;
    // The press, the run, the success countdown and the bodies' motion.
    void update() override;
    // The level as update() left it, the success wings, the answer box, the hint and the pen.
    void draw() override;
    // Nothing while the level waits for its press but for the cursor's move and the success
    // wings' spread, each answered by its box; the whole window while its bodies or pen move.
    FrameChange frameChange() const override;
    // The current level's target figure, then the cursor.
    void drawHint();

private:
    MadeFrom<Chapter1Look> drawn;  // the look the last draw showed

    Chapter1Look look() const;
    float wingsSpread() const;
    Chapter1Frame frame() const;
    void parkPen(float W, float H);
    void fixPen(const Chapter1Level& current, const Chapter1Press& press, float px, float py);
    void resetForNextTry(const Chapter1Level& current, float W, float H);
    void drawSuccessWings(float W, float H);
};

extern Chapter1Screen chapter1Screen;
