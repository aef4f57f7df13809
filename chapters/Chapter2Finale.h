#pragma once
// The last level of chapter 2: three large discs pulse and turn to a fixed rhythm; a press near
// the top of the middle one while it is large starts a long countdown, and at the next beat the
// finale begins: the pen gets a long ink, the background fades in, the solved music starts, the
// pen's path is sampled and a mosaic of coloured quadrilaterals grows from the samples. Near the
// end the discs freeze and the level asks to continue.
#include <vector>

#include "core/Body.h"
#include "core/Pen.h"

constexpr int finaleDiscCount = 3;
constexpr int finaleColours = 7;         // mosaic rows; colour m fills entries 9 m .. 9 m + 8
constexpr int finaleColumns = 9;
constexpr int finalePaletteSize = finaleColours * finaleColumns;
constexpr int finaleMaxSamples = 256;

// The three discs: 0 pulses, 2 turns, 1 (the middle one, which carries the answer) does both.
extern Sphere chapter2FinaleDiscs[finaleDiscCount];

// A palette entry: its colour, and an opacity kept in float so that it rises smoothly.
struct FinaleColour {
    float r = 0, g = 0, b = 0, alpha = 0;
};
using FinalePalette = FinaleColour[finalePaletteSize];

// The opacity a shown entry reaches after a frame of dt: fast up to 200, then straight to
// full; never above 255.
float finaleRisenAlpha(float alpha, float dt);

// Where the rhythm is at elapsed time t.
struct FinaleBeat {
    int beat = 0;      // N: the whole beats so far
    float within = 0;  // u: how far into the current beat, 0..1
    float pulse = 0;   // o: 0 (small) .. 1 (large)
    float scale() const { return 0.8f * pulse + 0.3f; }
    int phase() const { return beat % 4; }  // growing, large, shrinking, small
};
FinaleBeat finaleBeatAt(float t, bool finaleRuns);

// 4.32 samples a second of the pen's position, while the finale runs and more than 8 s are left.
bool finaleTakesSample(float t, float previousTime, bool finaleRuns, float countdown, int sampleCount);

// One quadrilateral of the mosaic: its palette, its entry and the four samples at its corners.
struct MosaicQuad {
    bool paletteB = false;
    int entry = 0;
    int corners[4] = {};
};
// The quadrilaterals shown with this many samples, in drawing order.
std::vector<MosaicQuad> finaleMosaic(int sampleCount);

// The level's own state, rebuilt by every set-up.
struct Chapter2FinaleState {
    bool running = false;      // the finale has begun
    bool discsFrozen = false;  // the discs have stopped for good
    float fade = 0;            // 0..255: the opacity of the finale's background
    float shownFade = 0;       // the fade the frame shows under the mosaic: as the frame began
    float radius = 1;          // set from the height of a correct press
    float musicDelay = 1;
    bool musicStarted = false;
    ofVec2f samples[finaleMaxSamples];
    int sampleCount = 0;
    FinalePalette paletteA, paletteB;

    Chapter2FinaleState();
};

// What a frame of the level needs besides its state.
struct FinaleFrame {
    float W = 0, H = 0, dt = 0, t = 0, previousTime = 0;
    float countdown = 0;
};

void buildFinaleDiscs(float W, float H);
// The rhythm, the start of the finale, its music and its samples: the update's share.
void updateFinale(Chapter2FinaleState& state, Pen1& pen, const FinaleFrame& f);
// Presses count only until the background has begun to show.
bool finaleTakesPicks(const Chapter2FinaleState& state);
// The disc under the press, or -1.
int finaleDiscAt(float px, float py);
// A pick of a disc: the pen's ink and width, and whether it is the answer (then the radius).
bool pickFinaleDisc(Chapter2FinaleState& state, Pen1& pen, float px, float py, float H);
// The background's fade and the mosaic's colours coming in, while the finale runs.
void stepFinaleFade(Chapter2FinaleState& state, const Pen1& pen, const FinaleFrame& f);
// The discs, the background and, while the finale runs, the mosaic.
void drawFinale(const Chapter2FinaleState& state, const Pen1& pen, const FinaleFrame& f);
