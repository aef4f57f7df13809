#pragma once
// The seven levels of chapter 4 as one table: each level's mechanism (bodies, links, rates),
// its pen, where a release may pick and where the answer lies, the timing of its success
// sequence, the pattern its solved mechanism reveals, and its target figure.
#include <vector>
#include "core/Body.h"

class PatternRenderer;

// Level 1: a bar turning on the end of another.
extern Cube chapter4Bars[2];
// Levels 2, 3, 4 and 7: discs riding on discs, rebuilt with each level's sizes.
extern Sphere chapter4Discs[3];
// Levels 5 and 6: a chain of rods (three on level 6).
extern Cube chapter4Rods[4];

// One body a release may pick: a disc or a bar.
struct Chapter4Pickable {
    Sphere* disc = nullptr;
    Cube* bar = nullptr;

    Object* body() const;
    bool contains(float px, float py) const;
};

// Where the pen goes on the picked body.
enum class Chapter4Placement {
    AtMouse,    // at the release point
    Projected,  // on the bar's centre line, at the release point's distance from its pivot
};

// A release that found a body, as the level's success test sees it.
struct Chapter4Pick {
    Object* body = nullptr;
    ofVec2f mouse;
    ofVec2f penPoint;  // where the pen is placed
};

struct Chapter4Level {
    int number;

    // The pen while tracing, and its ink after a correct release: successInkH x the integer
    // window height plus successInkPixels.
    float inkH;
    float penHalfWidth;  // pixels
    float successInkH;
    float successInkPixels;

    // The success sequence: the countdown a correct release starts, the countdown below which
    // the reveal runs, the seconds waited over the full overlay before the mechanism fades,
    // and the height of the pattern's centre (its x is W / 2).
    float countdownStart;
    float revealThreshold;
    float revealWait;
    float imageCentreY;  // of H

    Chapter4Placement placement;
    // Degrees per second of each moving body's own turn, in the order bodies() gives them.
    float rates[4];

    void (*build)(float W, float H);
    std::vector<Object*> (*bodies)();
    std::vector<Chapter4Pickable> (*pickOrder)();
    bool (*succeeds)(const Chapter4Pick& pick, float W, float H);
    // Outlines and spokes, in the current colour.
    void (*drawOutlines)();
    // Measures the arms on the mechanism as it stands, with the pen at `pen`, sets the
    // renderer's radius and builds the level's pattern.
    void (*buildPattern)(PatternRenderer& renderer, ofVec2f pen);
    void (*drawHint)(float W, float H);
};

constexpr int chapter4LevelCount = 7;

// Level 1 to 7.
const Chapter4Level& chapter4Level(int level);

// The first body of the level's pick order under (px, py), and where the pen would go on it;
// body is nullptr when the release is over none.
Chapter4Pick chapter4PickAt(const Chapter4Level& level, float px, float py);

// The ink a correct release gives the pen on a window `height` pixels high.
float chapter4SuccessInk(const Chapter4Level& level, int height);

// The level-4 hint's tracer: the smoothed dashes of the shared tracer, but swept from the start
// pose without turning the arms through half of `trim` first; `trim` only sets where it stops.
void traceArmsSmoothedFromStart(int stepDegrees, float centreX, float centreY, ofColor colour, float halfWidth,
                                float turn3, float turn2, float startAngle, float radius, int trim, float arm1,
                                float arm2, float arm3);
