#pragma once
// The play screen of chapter 3: every mechanism keeps moving by itself. Releasing the left
// button over a body fixes the pen there; a right pick starts a timed success sequence (badge,
// key cue, veil, probe points whose trails pile up in a buffer, the level's reveal) that ends
// with a prompt to continue.
#include "chapters/Chapter3Levels.h"
#include "chapters/Chapter3Reveals.h"
#include "chapters/PlayScreen.h"
#include "core/InkedTiles.h"
#include "core/Pen.h"

// Level 7's pass into its fill, taken in one frame and painted in the next one's update: the
// frame's draw shows the fill as it stood before its own pass.
struct Chapter3FillStep {
    bool due = false;
    ofVec2f centre;
    float dt = 0;
    ofVec2f points[Chapter3Fill::channelCount];  // where the pen and the probes stood
    bool moves[Chapter3Fill::channelCount] = {};  // the channels that run
};

// What one set-up of a level has done so far; set-up starts it afresh.
struct Chapter3Run {
    // 0 while playing; a right pick sets the level's start value, then it counts down in real
    // time and stops at the first value at or below 1.
    float successCountdown = 0;
    // Rises from -3 while a success runs, up to 1; it never goes back, even when the success is
    // abandoned: a later right pick goes on from where it stopped.
    float revealClock = -3;
    bool keyPlayed = false;
    bool picksLocked = false;
    bool finished = false;  // the prompt shows
    bool prevLeftDown = false;
    float levelInk = 0;    // restored on every pick
    float levelClock = 0;  // a second mechanism clock, restarted by every set-up
    float mechanismAlpha = 1;
    float tileTimer = 0;
    Chapter3Choice choice;
    bool trailsInked = false;  // the trail buffer holds something: it is drawn only then
    bool probeActive[chapter3ProbeCount] = {};
    ofVec2f probePrev[chapter3ProbeCount];  // where each probe's next trail segment starts
    // What the frame shows as it began: the badge, the veil and the pause menu go by the reveal
    // clock, the mechanism by its fade.
    float shownRevealClock = -3;
    float shownMechanismAlpha = 1;
    Chapter3FillStep fillStep;
};

class Chapter3Screen : public PlayScreen {
public:
    static constexpr int levelCount = chapter3LevelCount;

    int width = 0;
    int height = 0;
    Chapter3Run run;
    // The mechanism clock carries over from one set-up to the next (level 3 resets it), so a
    // level does not start from the same phase twice.
    float runningClock = 0;
    Pen1 pen;
    Sphere probes[chapter3ProbeCount];
    ofFbo trailFbo;
    InkedTiles trailTiles;  // where trailFbo holds ink
    Chapter3Fill fill;
    ofShader bucketShader;
    ofImage tileImage;
    bool resourcesLoaded = false;

    Chapter3Screen() : PlayScreen(3) {}

    void setup() override;
    // Its buffers, made again by the set-up that starts its next level.
    void releasePictures() override;
    // The pick, the countdown and the progress entry; then the frame's step.
    void update() override;
    void draw() override;
    bool pauseMenuAllowed() const override { return !(run.shownRevealClock > 0); }
    bool coversBackground() const override;

private:
    const Chapter3Level* current() const;
    Chapter3Frame frame();
    void takePick(const Chapter3Level& level, float W, float H);
    void step();
    void drawBadge(float W, float H);
    float veilAlpha() const;
    void inkTrails(const Chapter3Level& level, float H);
    void placeProbes(const Chapter3Level& level);
    void runReveal(const Chapter3Level& level, float W, float H, float dt);
    void runFillStep();
    void drawProbesAndCursor(float H);
};

extern Chapter3Screen chapter3Screen;
