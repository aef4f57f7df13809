#pragma once
// The seven levels of chapter 3 as one table: each mechanism's bodies, motion and drawing, the
// figure in the answer box, which bodies a release may pick and what makes the pick right, the
// pen's ink, the success countdown, and when and where the probe points are fixed.
#include <vector>
#include "core/Body.h"
#include "core/Pen.h"

// Every set-up rebuilds all of them, whatever the level.
extern Cube chapter3Crank[2];      // level 1: the crank and its connecting rod
extern Sphere chapter3Dots[60];    // level 2: three groups of dots (40 to 59 never move)
extern Sphere chapter3Beads[80];   // level 3: the polygon beads; level 4: the points of the sides
extern Sphere chapter3Corners[8];  // level 4: the corners of the turning square (0 to 3)
extern Cube chapter3Rods[3];       // levels 5 and 6: an arm and the bar at its end
extern Sphere chapter3Wheels[6];   // level 7: hub, planet and four satellites

constexpr int chapter3ProbeCount = 30;  // only the first 20 are ever placed
constexpr int chapter3ProbesUsed = 20;

// One body a release may pick: a disc or a rod.
struct Chapter3Candidate {
    int index = -1;  // in its body array
    Object* body = nullptr;
    const Sphere* disc = nullptr;
    const Cube* rod = nullptr;

    bool contains(float px, float py) const;
};

// Where the pen goes on the picked body.
enum class Chapter3PenPlace { AtMouse, OnRodAxis, AtCentre };

// What a right pick leaves for the rest of the sequence.
struct Chapter3Choice {
    int pickedDisc = 0;  // level 2: dot 0 or dot 10
    int pickedSide = 0;  // level 4: 1 for the lower-left side, 0 for the upper-right
};

// A release over a body, as the level's test sees it.
struct Chapter3Pick {
    Chapter3Candidate body;
    ofVec2f mouse;
    ofVec2f pen;  // where the pen goes; a right pick on a bar may snap it along the bar
    float W = 0, H = 0;
};

// What one frame of a mechanism needs.
struct Chapter3Frame {
    float W = 0, H = 0;
    float dt = 0;
    float speed = 1;         // 1, or the slow-motion factor
    float runningClock = 0;  // tau: carries over between set-ups
    float levelClock = 0;    // sigma: restarts with every set-up
    float countdown = 0;
    float mechanismAlpha = 1;
    Pen1* pen = nullptr;
    Sphere* probes = nullptr;
};

// Where probe j is fixed, and the body that carries it from then on; no parent: not placed.
struct Chapter3ProbeSpot {
    Object* parent = nullptr;
    ofVec2f at;
};

enum class Chapter3Reveal { None, Tiles, Fill };

struct Chapter3Level {
    int number;
    float inkH;       // the pen's ink, of H
    float rightInkH;  // after a right pick: more than any path, so the pen draws to the end
    float countdownStart;
    float finishBelow;  // the prompt shows once the countdown is below this
    Chapter3PenPlace penPlace;
    bool picksOnlyBeforeSuccess;  // no pick while a countdown of 1 or more runs
    // Probe j, firstProbe <= j <= lastProbe, is fixed once the countdown is below
    // probeStart - probeStep x j.
    int firstProbe, lastProbe;
    float probeStart, probeStep;
    // Trails are drawn for probes firstTrail to 19; probe i's colour is i x trailPerProbe,
    // each channel truncated.
    int firstTrail;
    float trailPerProbe[3];
    Chapter3Reveal reveal;

    std::vector<Chapter3Candidate> (*candidates)();
    bool (*isRight)(Chapter3Pick& pick, Chapter3Choice& choice);
    Chapter3ProbeSpot (*probeSpot)(int j, const Chapter3Choice& choice);
    void (*move)(const Chapter3Frame& f);  // the bodies' motion and fades, in update()
    void (*draw)(const Chapter3Frame& f);  // the level as they left it
    void (*drawHint)(float W, float H);
};

constexpr int chapter3LevelCount = 7;

// Level 1 to 7.
const Chapter3Level& chapter3Level(int level);

// Every level's bodies afresh, in set-up order; some shapes depend on the current level.
void buildChapter3Bodies(int level, float W, float H);

// The bodies a release over (px, py) may pick, first hit in the level's order.
bool chapter3FindPick(const Chapter3Level& level, float px, float py, Chapter3Candidate& found);

// Where the pen goes for a pick on this body, before the level's test.
ofVec2f chapter3PenPoint(const Chapter3Level& level, const Chapter3Candidate& body, ofVec2f mouse);

// Probe i's trail colour on a level.
ofColor chapter3TrailColour(const Chapter3Level& level, int i);

// The level-3 bead's place on its polygon: bead a runs around the regular a-gon, one edge per
// unit of its parameter; the parameter at running clock tau.
float chapter3BeadParameter(int a, float tau);

// The chapter's own hint tracers. The level-7 figure: a dashed three-arm curve whose lead-in
// and end are fixed (30 one-degree steps, then points until 95 degrees), unlike the shared
// DrawHelper tracers.
void traceChapter3ArmHint(int step, float x, float y, ofColor colour, float lineWidth, float s2, float s1,
                          float startAngle, float reach, float r1, float r2, float r3, float H);
// The level-6 figure: the end of a two-arm swing.
void traceChapter3SwingHint(float W, float H);
