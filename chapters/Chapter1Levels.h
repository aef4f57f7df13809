#pragma once
// The eight levels of chapter 1 as one table: which bodies a press may pick and where the
// answer lies on them, which recording (if any) drives them, and each level's own building,
// motion, drawing and target figure.
#include <vector>
#include "chapters/MotionTrack.h"
#include "core/Body.h"

// Level 1: a ball rolling along the floor.
extern Sphere chapter1Ball;
// Level 2: a square tumbling along the floor (recorded).
extern Cube chapter1TrackSquare;
// Level 3: a disc rolling into eight dominoes (recorded).
extern Cube chapter1TrackBars[8];
extern Sphere chapter1TrackDisc;
// Level 4: a two-rod linkage (recorded).
extern Cube chapter1Rods[2];
// Level 5: a wheel carried round an invisible carrier.
extern Sphere chapter1Carrier;
extern Sphere chapter1Wheel;
// Level 6: six squares, one climbing a stair (recorded).
extern Cube chapter1Squares[6];
// Level 7: six discs, one rolling over the others (recorded).
extern Sphere chapter1Discs[6];
// Level 8: two wheels on two carriers.
extern Sphere chapter1LeftCarrier;
extern Sphere chapter1LeftWheel;
extern Sphere chapter1RightCarrier;
extern Sphere chapter1RightWheel;

// The five recordings, in the order they are read.
namespace Chapter1Track {
enum Value : int {
    TumblingSquare = 0,  // "Level12.txt", level 2
    Dominoes = 1,        // "Level13.txt", level 3
    Stair = 2,           // "5.txt", level 6
    RollingDiscs = 3,    // "6.txt", level 7
    Linkage = 4,         // "Level31S1.txt", level 4
    Count = 5,
    None = -1,
};
}
extern MotionTrack chapter1Tracks[Chapter1Track::Count];
// The file a recording is read from, in the game's working folder.
const char* chapter1TrackFile(int track);

// Fade of the level-1 instructions, which appear after its demonstration.
extern float chapter1InstructionsAlpha;

// One body a press may pick: a disc or a bar.
struct Chapter1Pickable {
    Object* body = nullptr;
    const Sphere* disc = nullptr;
    const Cube* bar = nullptr;

    bool contains(float px, float py) const;
    float radius() const;  // 0 for a bar
};

// Which body the pen goes to when the press is over several.
enum class Chapter1PickOrder {
    FirstHit,      // the first hit in table order
    WinBodyFirst,  // the body the win test looks at when it is hit, else the first hit
};

// What a frame of a level needs to move and draw its bodies.
struct Chapter1Frame {
    float W = 0, H = 0;
    float dt = 0;
    bool running = false;
    bool firstRun = true;
    float runTime = 0;
};

struct Chapter1Level {
    int number;
    int track;  // a Chapter1Track, or Chapter1Track::None for the levels that move by rule
    Chapter1PickOrder order;
    int winBody;  // index into the pickables
    // The answer point, an offset from the win body's centre in screen axes (it does not turn
    // with the body), in window heights plus body radii.
    float targetHX, targetHY;
    float targetRX, targetRY;
    // The press must lie strictly within this distance of it: window heights plus radii.
    float toleranceH, toleranceR;
    bool anywhereOnWinBody;  // the whole win body counts
    bool penDrawsOnAttach;

    void (*build)(float W, float H);
    std::vector<Chapter1Pickable> (*pickables)();
    void (*move)(const Chapter1Frame& f);  // the bodies' motion and the level's own fades, in update()
    void (*draw)(const Chapter1Frame& f);  // the level as they left it
    void (*drawHint)(float W, float H);
};

// Level 1 to 8.
const Chapter1Level& chapter1Level(int level);

struct Chapter1Press {
    Object* body = nullptr;  // nullptr: the press found no body
    int pickable = -1;
    bool correct = false;
};

// The press rule of a level at the point (px, py) on a window H high.
Chapter1Press chapter1PressAt(const Chapter1Level& level, float px, float py, float H);
// The answer point of a level in the bodies' current poses.
ofVec2f chapter1TargetPoint(const Chapter1Level& level, float H);

// The chapter's own pictures, loaded once.
void loadChapter1Images();
// The five recordings, read once.
void loadChapter1Tracks();

// A beach ball seen side on: 15 bands through its poles, turned in the screen plane.
void drawStripedBall(float x, float y, float radius, float angle);
