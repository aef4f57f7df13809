#pragma once
// The twelve levels of chapter 2 as one table: what a correct pick sets, the pen's ink, and each
// level's own bodies, pick rule, motion, drawing and target figure. Every level's bodies move on
// their own; the player presses on one, and the pen rides it from the pressed point.
#include <vector>

#include "chapters/Chapter2Finale.h"
#include "core/Body.h"
#include "core/Chapters.h"
#include "core/Pen.h"

// A square sprite of the spiral level: the body that is hit and carries the pen, and how its
// picture is drawn. The alpha of the body's colour is the square's visibility.
class ScatteredSquare {
public:
    ScatteredSquare() = default;
    ScatteredSquare(float x, float y, float size, float angle);

    float size = 0;   // side of the drawn sprite, in pixels
    float angle = 0;  // turn of the drawn sprite, degrees
    bool shown = false;  // visible and large enough to draw in this frame
    Cube square;
};

constexpr int smallDiscCount = 60;
constexpr int scatteredSquareCount = 300;
constexpr int crossSquareCount = 50;

// Level 1: the turning disc.
extern Sphere chapter2MainDisc;
// Level 2: a travelling wave, a pulsing ring and a turning ring of small discs (59 used).
extern Sphere chapter2SmallDiscs[smallDiscCount];
// Level 7: a bar tumbling round a square, one turning in place and one swinging.
extern Cube chapter2Bars[3];
// Level 8: squares stepping out and back along a cross (36 used).
extern Cube chapter2CrossSquares[crossSquareCount];
// Level 6: squares spiralling into the centre.
extern ScatteredSquare chapter2ScatteredSquares[scatteredSquareCount];

// What one attempt at a level has done so far; set-up starts it afresh.
struct Chapter2Run {
    float successCountdown = 0;  // above 0 exactly while a success countdown runs
    float shownCountdown = 0;    // the countdown as the frame's motion began: the wings show it
    float setupTime = 0;         // the elapsed time at set-up: presses count from 0.5 s after it
    bool prevLeftDown = false;
    float prevTime = 0;          // the elapsed time at the previous update
    bool cueSounded = false;
    bool finished = false;       // the last level's sequence is over: the prompt shows
    float phase = 0;             // level 7's tumble, level 8's first clock
    float stepTimer = 0;         // level 8's second clock
    std::vector<ofVec2f> trail;  // level 6's trace
    float pickDistance = 0;      // level 6: the press's distance from the centre
    ofVec2f pickPoint;           // level 11: where the path must close
    Chapter2FinaleState finale;  // level 12
};

struct Chapter2Level;

// What a level's step of the update or the draw works with.
struct Chapter2Frame {
    const Chapter2Level& level;
    Chapter2Run& run;
    Pen1& pen;
    float W = 0, H = 0;
    float dt = 0;
    float t = 0;  // the elapsed time
};

// The body a press picked, and whether it was the answer.
struct Chapter2Pick {
    Object* body = nullptr;  // nullptr: nothing picked
    bool correct = false;
};

struct Chapter2Level {
    int number;
    float countdown;            // seconds a correct pick (or level 11's closed path) sets
    float inkH, inkW;           // the pen's ink at set-up: inkH x H + inkW x W
    float penWidth;             // the pen's half width, of H
    bool countsNearCentreOnly;  // the countdown runs only while the pen is near the centre
    bool ownPointer;            // its own pointer, also shown at the pen while it draws; no tip
    bool hasFinale;             // the last level: no cue, recorded early, ended by the prompt

    void (*setup)(Chapter2Frame& f);  // the level's own pen settings, or nullptr
    bool (*takesPicks)(const Chapter2Frame& f);
    Chapter2Pick (*pick)(Chapter2Frame& f, float px, float py);
    void (*afterPick)(Chapter2Frame& f, float px, float py);  // or nullptr
    void (*update)(Chapter2Frame& f);                         // or nullptr
    void (*move)(Chapter2Frame& f);                           // the bodies' motion, in update()
    void (*draw)(const Chapter2Frame& f);                     // the level as they left it
    void (*drawHint)(float W, float H);
};

constexpr int chapter2LevelCount = chapterLevelCounts[2];

// Level 1 to 12.
const Chapter2Level& chapter2Level(int level);

// Every level's bodies, as each set-up rebuilds them; the sliding grid only for its levels.
void buildChapter2Bodies(int level, float W, float H);

// The chapter's own pictures, loaded once.
struct Chapter2Images {
    ofImage p2, davat2, cube5, cube, cube2;
};
extern Chapter2Images chapter2Images;
void loadChapter2Images();

// The spiral level's scatter: how far out a square starts, 0..0.99, from one draw of rand().
// rand() may return RAND_MAX, so the step past it is taken in a wider type.
float scatterFraction(int randomValue);

// The colour of small disc n on level 2; channels above 255 show as 255.
ofColor smallDiscColour(int n);
