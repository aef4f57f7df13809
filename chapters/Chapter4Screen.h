#pragma once
// Chapter 4: mechanisms of discs and bars that turn by themselves. Releasing the left button
// over a body fixes the pen there; the right point at the right moment starts the success
// sequence, which covers the play area, fades the mechanism and reveals the pattern its arms
// draw, coming into colour through the reveal program, until the player continues.
#include "chapters/PenCursor.h"
#include "chapters/PlayScreen.h"
#include "chapters/RevealShader.h"
#include "core/Chapters.h"
#include "core/Pen.h"
#include "core/StillPicture.h"

struct Chapter4Level;

// What one attempt at a level has done so far; set-up starts it afresh.
struct Chapter4Run {
    float setupTime = 0;     // elapsed time at set-up: releases count from half a second later
    float levelInk = 0;      // the pen's ink while tracing, given back on every pick
    float revealWait = 0;    // seconds still to wait over the full overlay
    float revealCounter = 0; // 0..255 (a little more at the end): the overlay's alpha
    float bodyAlpha = 1;     // the mechanism's outlines and the pen's new strokes
    bool patternBuilt = false;
    float revealProgress = 0;  // 0..1: the pattern image through the reveal program
    bool finished = false;     // the countdown is over: the prompt shows
    bool cueSounded = false;
    // The countdown and the overlay as the frame's step found them: what the pause menu, the
    // cover and the veil go by in the frame's draw.
    float shownCountdown = 0;
    float shownRevealCounter = 0;
};

// What a frame of the screen is drawn from once the reveal stands over the full overlay, as
// plain values: two frames of equal looks there differ only in the pattern, which the program
// moves with the clock. Before, the mechanism and the overlay cross the window.
struct Chapter4Look {
    int level = 0, width = 0, height = 0;
    bool stands = false;  // the overlay opaque, the mechanism faded, the pattern built
    float revealCounter = 0;
    StandingReveal reveal;
    float patternClock = 0;
    Pen1::Look pen;
    PenCursorLook cursor;
    bool operator==(const Chapter4Look&) const = default;
};

class Chapter4Screen : public PlayScreen {
public:
    static constexpr int levelCount = chapterLevelCounts[4];
    // A release counts only this long after set-up.
    static constexpr float pickDelay = 0.5f;
    // The countdown rests here, with the prompt up.
    static constexpr float finishedCountdown = 5;
    static constexpr float overlayRate = 200;   // alpha a second

    int width = 0;
    int height = 0;
    bool pressed = false;      // the left button as the last update saw it
    float successCountdown = 0;  // 0 while no success sequence runs
    Chapter4Run run;
    Pen1 pen;
    RevealShader revealShader{revealQ};
    unsigned attempts = 0;  // set-ups of a level so far: each attempt paints its own picture under the overlay
    StillPicture<unsigned> underVeil;  // the frame, the box and the hint, as the overlay comes in, of an attempt

    Chapter4Screen() : PlayScreen(4, {.whenHandedBack = true}) {}

    void setup() override;
    // The pick on a release of the left button; then the frame's step: the mechanism's motion,
    // the success sequence and the pen.
    void update() override;
    void draw() override;
    // Once the reveal stands over the full overlay, the pattern's box, with the preview's while
    // it comes in and the prompt's as it shows; before, the whole window.
    FrameChange frameChange() const override;
    // The overlay, once begun, keeps the pause menu shut.
    bool pauseMenuAllowed() const override { return run.shownRevealCounter <= 0; }
    bool coversBackground() const override;
    void drawHint(int level);

private:
    MadeFrom<Chapter4Look> drawn;  // the look the last draw showed

    Chapter4Look look() const;
    float cursorAlpha() const { return 255 - run.revealCounter; }
    void pick(const Chapter4Level& current);
    void step();
    void stepSuccessSequence(const Chapter4Level& current, float dt);
    static bool frameShownAtWindowSize();
    void paintUnderVeil();
    void stepReveal(const Chapter4Level& current, float dt);
    void turnMechanism(const Chapter4Level& current, float dt);
    void drawMechanism(const Chapter4Level& current);
    void drawReveal(const Chapter4Level& current);
};

extern Chapter4Screen chapter4Screen;
