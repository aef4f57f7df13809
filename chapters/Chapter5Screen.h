#pragma once
// Chapter 5: mechanisms that turn by themselves, one of whose arms the player sets on a slider.
// Releasing the left button over a body fixes the pen there; the right point with the right
// setting at the right moment starts the success sequence: the overlay, the fading of the
// mechanism and the reveal of the pattern its arms draw, until the player continues. Level 3
// ends by itself; level 6 closes the chapter with a long ending of its own.
#include <algorithm>

#include "chapters/Chapter5Levels.h"
#include "chapters/PenCursor.h"
#include "chapters/PlayScreen.h"
#include "chapters/RevealShader.h"
#include "core/Chapters.h"
#include "core/InkedTiles.h"
#include "core/Pen.h"
#include "core/Sliders.h"
#include "core/StillPicture.h"

// What one attempt at a level has done so far; set-up starts it afresh.
struct Chapter5Run {
    float inputDelay = 1;      // releases count once this has run below 0
    float levelInk = 0;        // the pen's ink while tracing, given back by the picks that say so
    float revealDelay = 0;     // seconds from the overlay to the fading of the bodies
    float overlayAlpha = 0;    // 0..255
    float cursorFade = 1;      // 1 less the overlay's opacity
    float bodyAlpha = 1;       // the bodies, the pen's new strokes and the cursor's dots
    bool patternBuilt = false;
    float revealProgress = 0;  // 0..1: the pattern image through the reveal program
    float finishTimer = 0;     // seconds of reveal
    float endFade = 0;         // 0..255: the ring's ending background
    bool cueSounded = false;
    bool musicStarted = false;
    bool finished = false;     // the prompt shows
    bool trailOn[chapter5RingCount] = {};
    float trailAlpha[chapter5RingCount] = {};
    ofVec2f trailPrevious[chapter5RingCount];
    // The countdown, the overlay and the bodies' alpha as the frame's step found them: what the
    // pause menu, the cover, the box's wings, the overlay and the bodies go by in the frame's draw.
    float shownCountdown = 0;
    float shownOverlayAlpha = 0;
    float shownBodyAlpha = 1;
};

// What a frame of a level that reveals its pattern is drawn from once the pattern comes in over
// the opaque overlay, as plain values: two frames of equal looks there differ only in the
// pattern. Before, and in the levels that end otherwise, the mechanism crosses the window.
struct Chapter5Look {
    int level = 0, width = 0, height = 0;
    bool stands = false;  // the overlay opaque, the bodies faded, the pattern built and showing
    float overlayAlpha = 0, backgroundAlpha = 0;
    StandingReveal reveal;
    float patternClock = 0;
    Pen1::Look pen;
    PenCursorLook cursor;
    bool operator==(const Chapter5Look&) const = default;
};

class Chapter5Screen : public PlayScreen {
public:
    static constexpr int levelCount = chapterLevelCounts[5];
    static constexpr float inputDelay = 1;  // seconds after set-up before a release counts
    // The overlay comes in over the second below this countdown; the cue sounds below 4; the
    // countdown rests just below 3.
    static constexpr float overlayCountdown = 4.2f;
    static constexpr float cueCountdown = 4;
    static constexpr float restingCountdown = 3;
    // The prompt follows this many seconds of reveal.
    static constexpr float revealToPrompt = 2;

    float width = 0;
    float height = 0;
    float successCountdown = 0;  // 0 while no success sequence runs
    float speedFactor = 1;
    bool pressed = false;        // the left button as the last update saw it
    Chapter5Run run;
    Pen1 pen;
    TwoHandleSlider slider;
    ofFbo trailFbo;  // the ring's extra trails
    InkedTiles trailTiles;  // where trailFbo holds ink
    RevealShader revealShader{revealQ};

    Chapter5Screen() : PlayScreen(5, {.whenHandedBack = true}) {}

    void setup() override;
    // Its buffers, made again by the set-up that starts its next level.
    void releasePictures() override;
    // Slow motion, the pick on a release, the slider and the mechanism's motion; then the frame's
    // step: the success sequence and the pen.
    void update() override;
    void draw() override;
    // Once the pattern comes in over the opaque overlay, the pattern's box, with the preview's
    // while it comes in and the prompt's as it shows; else the whole window.
    FrameChange frameChange() const override;
    // The overlay, once begun, keeps the pause menu shut.
    bool pauseMenuAllowed() const override { return run.shownOverlayAlpha <= 0; }
    bool coversBackground() const override;
    void drawHint(int level);

private:
    MadeFrom<Chapter5Look> drawn;  // the look the last draw showed

    Chapter5Look look() const;
    float backgroundAlpha() const { return 255 * std::min(overlayCountdown - run.shownCountdown, 1.0f); }
    float cursorSpriteAlpha() const { return 255 - run.endFade; }
    float cursorDotAlpha() const { return cursorSpriteAlpha() * run.bodyAlpha * run.cursorFade; }
    void pick(const Chapter5Level& current);
    void callOffSequence();
    void step(const Chapter5Level& current);
    void stepCountdown(const Chapter5Level& current, float dt);
    void stepFinale();
    void stepFinaleHighlights(float dt);
    void stepReveal(const Chapter5Level& current, float dt);
    // The ring's ending runs: its background, trails and highlights show.
    bool finaleShows(const Chapter5Level& current) const;
    // The pattern comes in: the bodies have faded and the reveal delay is over.
    bool patternShows(const Chapter5Level& current) const;
    void drawSuccessFrame(bool veiled);
    void drawFinale();
    void drawFinaleHighlights();
    void drawPattern(const Chapter5Level& current);
};

extern Chapter5Screen chapter5Screen;
