#pragma once
// The play screen of chapter 6: a chain of three bars turns from a fixed pivot, each bar relative
// to its parent at a multiple of the first bar's rate that the slider sets. A release on a bar
// fixes the pen on its centre line there; the right bar with the slider on the hint's rates
// starts the success sequence: the mechanism fades, the pattern the chain draws is revealed, and
// a prompt ends the level. The last level's pattern scrolls up into the credits instead.
#include <vector>

#include "chapters/Chapter6Levels.h"
#include "chapters/PenCursor.h"
#include "chapters/PlayScreen.h"
#include "chapters/RevealShader.h"
#include "core/Body.h"
#include "core/Pen.h"
#include "core/Sliders.h"
#include "core/StillPicture.h"

// What one attempt at a level has done so far; set-up starts it afresh.
struct Chapter6Run {
    float successCountdown = 0;  // the level's start value after a correct release; 0 idle
    float speedFactor = 1;       // 1, or slow motion's factor
    bool pressed = false;        // the left button at the end of the previous update
    float bodyAlpha = 1;         // 1 .. 0 as the mechanism fades out
    float revealProgress = 0;    // 0 .. 1
    float clock = 0;             // the reveal's clock: the prompt, and the last level's credits
    float endFade = 0;           // 0 .. 1: the last level's ending background
    bool cueSounded = false;
    bool finished = false;       // the prompt shows
    // The countdown, the ending's background, the reveal's clock and the bars' alphas as the
    // frame's step found them: what the pause menu, the cover, the box's wings, the scroll and
    // the bars go by in the frame's draw.
    float shownCountdown = 0;
    float shownEndFade = 0;
    float shownClock = 0;
    unsigned char shownBarAlpha[chapter6BarCount] = {};
};

// What a frame of a level that ends at its prompt is drawn from once its chain has faded and
// its pattern shows, as plain values: two frames of equal looks there differ only in the
// pattern. Before, the chain crosses the window; the last level scrolls into the credits.
struct Chapter6Look {
    int level = 0, width = 0, height = 0;
    bool stands = false;  // the chain and the pen faded, the pattern built and showing
    float wingsSpread = 0;  // of H, or 0 while the wings are not shown
    std::vector<float> slider;  // its handles' places
    ofColor sliderColours[2];
    unsigned char barAlphas[chapter6BarCount] = {};
    Pen1::Look pen;
    PenCursorLook cursor;
    StandingReveal reveal;
    float patternClock = 0;
    bool operator==(const Chapter6Look&) const = default;
};

class Chapter6Screen : public PlayScreen {
public:
    static constexpr int levelCount = chapter6LevelCount;

    Chapter6Run run;
    Pen1 pen;
    TwoHandleSlider slider;
    Cube bars[chapter6BarCount];  // bar 0 the root, bar 1 its child, bar 2 the child of bar 1
    float barScales[chapter6BarCount] = {};
    RevealShader revealShader{revealQ2};
    bool onceLoaded = false;

    Chapter6Screen() : PlayScreen(6) {}

    void setup() override;
    // The slider, the pick on a release and the chain's turn; then the frame's step: the cue,
    // the ending, the pen, the fade and the reveal, the countdown and the bars' fade.
    void update() override;
    void draw() override;
    // Once the chain has faded and the pattern shows, the pattern's box, with the preview's
    // while it comes in and the prompt's as it shows; else the whole window.
    FrameChange frameChange() const override;
    // Not once the last level's ending has begun.
    bool pauseMenuAllowed() const override;
    bool coversBackground() const override;

    // The multiples as the slider stands.
    ChainRates rates() const;
    // The slider moves the chain until the fade begins, and on the last level until its answer.
    bool sliderLive() const;
    // The chain at its start pose, then turned so that bar 0 stands at theta from it and the
    // others keep their multiples of theta; bars 1 and 2 fade in again.
    void rebuildChain(float theta);

private:
    MadeFrom<Chapter6Look> drawn;  // the look the last draw showed

    const Chapter6Level& rules() const { return chapter6Level(level); }
    Chapter6Look look() const;
    float wingsSpread() const;
    float cursorSpriteAlpha() const { return 255 * run.bodyAlpha; }
    float cursorDotAlpha() const { return (1 - run.endFade) * run.bodyAlpha * 255; }
    float patternY(float H) const { return H / 2 + rules().chainOffset * H; }
    void buildChain();
    void releasePick();
    void buildPattern();
    void step();
    void stepEnding();
    void fadeAndReveal();
    void runCountdown();
    void fadeBars();
    void drawEnding(float W, float H);
    void drawBars();
    void drawLabels(float H);
    void drawReveal(float W, float H);
    void drawPointer(float H);
};

extern Chapter6Screen chapter6Screen;
