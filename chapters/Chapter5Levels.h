#pragma once
// The six levels of chapter 5 as one table: each level's mechanism and how the slider changes
// it, the slider's layout, the pen, where a release may pick and where the answer lies, the
// window the answer must stay in until the overlay, the timing of the success sequence, the
// pattern its solved mechanism reveals, and its target figure.
#include <vector>

#include "core/Body.h"

class PatternRenderer;
class TwoHandleSlider;

// Level 2: a disc riding on a disc riding on a disc.
extern Sphere chapter5LargeDisc, chapter5MiddleDisc, chapter5SmallDisc;
// Levels 1, 3, 4 and 5: a chain of three bars (level 1 and 3 never show the third).
extern Cube chapter5Bars[3];
// Level 6: a hub (never shown), the ring's centre on it, and eight discs round that centre.
constexpr int chapter5RingCount = 10;
constexpr int chapter5RingCentre = 1, chapter5RingFirst = 2, chapter5RingPenDisc = 9;
extern Sphere chapter5RingDiscs[chapter5RingCount];

// A release that found a body: where the pen goes, and whether the pick gives the pen its
// level's ink back and restarts the reveal delay.
struct Chapter5Pick {
    Object* body = nullptr;
    ofVec2f mouse;
    ofVec2f penPoint;
    bool restoresInk = false;
};

// What the sequence does once the countdown has run down.
enum class Chapter5Ending {
    Reveal,   // the pattern comes in through the reveal program, then the prompt
    AtOnce,   // the level is over without a prompt
    Finale,   // the ring's long ending with its music and trails, then the prompt
};

// A slider handle's start: ofW W + ofH H, from the track's left end where fromTrackLeft is set;
// a handle not placed keeps where the slider's set-up put it.
struct Chapter5Handle {
    bool placed;
    float ofW, ofH;
    bool fromTrackLeft;
};

struct Chapter5Level {
    int number;

    // The slider: its drop below the usual track (of H), its handles and steps (also the ticks
    // drawn), where the handles start (a second start only on two-handle rows) and their colours.
    float sliderOffset;
    int handles, steps;
    Chapter5Handle handle1, handle2;
    ofColor colour1, colour2;

    // The pen's ink at set-up: inkH H + inkW W.
    float inkH, inkW;

    // A correct release: the countdown it starts and the reveal delay it sets.
    float countdownStart;
    float revealDelay;
    Chapter5Ending ending;
    float imageCentreY;  // of H; the pattern's x is W / 2
    // The image fades in with the reveal in the drawing colour; elsewhere it is drawn in the
    // colour the faded pen leaves, and only the reveal program shows it.
    bool imageFadesIn;

    // Degrees per second of each moving body's own turn, in the order the level's motion takes
    // them (bars 0 to 2; the large and middle disc; the hub and the ring's centre).
    float rates[3];
    // Turns the bodies by rates x `step` (seconds x the slow-motion factor), then applies the
    // slider to the mechanism.
    void (*move)(const float* rates, const TwoHandleSlider& slider, float W, float H, float step);
    // The first body of the level's pick order under the mouse (body nullptr when none).
    Chapter5Pick (*pickAt)(ofVec2f mouse);
    bool (*succeeds)(const Chapter5Pick& pick, const TwoHandleSlider& slider, float W, float H);
    // Whether a running countdown is called off: the answer has moved out of its window.
    bool (*leftWindow)(ofVec2f pen, const TwoHandleSlider& slider, float H);
    // The bodies, at `alpha` (0..255) where the level fades them.
    void (*drawBodies)(float W, float H, float alpha);
    // Measures the arms on the mechanism as it stands, with the pen at `pen`, sets the
    // renderer's radius and builds the level's pattern (reveal levels only).
    void (*buildPattern)(PatternRenderer& renderer, ofVec2f pen);
    void (*drawHint)(float W, float H);
};

constexpr int chapter5LevelCount = 6;

// Level 1 to 6.
const Chapter5Level& chapter5Level(int level);

// Rebuilds every level's bodies for a W x H window; the level-2 discs only when `level` is 2.
void buildChapter5Bodies(int level, float W, float H);

// The handle's x on a slider whose track is already laid out.
float chapter5HandleX(const Chapter5Handle& handle, const TwoHandleSlider& slider, float W, float H);

// A bar's length set to `length`: its axis keeps its direction and what it carries keeps its
// place along it, scaled with the bar.
void setBarLength(Cube& bar, float length);

// The ring's ending: the countdown below which each disc's trail may start, and how far from
// the hub the disc must then be.
struct Chapter5TrailStart {
    int disc;
    float below;
};
constexpr Chapter5TrailStart chapter5TrailStarts[] = {
    {5, 28}, {3, 22}, {4, 18}, {2, 15}, {6, 15}, {7, 15}, {8, 15},
};
constexpr float chapter5TrailReach = 0.198f;  // of H: the ring's outer side
constexpr float chapter5FinaleStart = 32;      // the countdown at which the ending begins
