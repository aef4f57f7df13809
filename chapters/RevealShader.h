#pragma once
// The programs through which chapters 4 to 6 reveal a solved level's pattern: Q in chapters 4
// and 5, Q2 in chapter 6. Each chapter owns one RevealShader, loads it at its first set-up and
// draws the pattern image through it once a frame while its reveal runs.
#include "chapters/ContinuePrompt.h"
#include "core/FrameChange.h"
#include "kit/of.h"

class PatternRenderer;

// A program's two source files under the data folder, and whether it takes the elapsed time.
struct RevealProgram {
    const char* vertexFile;
    const char* fragmentFile;
    bool takesTimer;
};

extern const RevealProgram revealQ;
extern const RevealProgram revealQ2;

// How fast the pattern renderer's reveal clock runs: chapter 6's is slower.
enum class RevealClock { Normal, Slow };

// The frame's step of the renderer's reveal clock, in the update of a frame whose draw shows the
// pattern; the draw shows the clock as it stood before it.
void advanceRevealClock(PatternRenderer& renderer, RevealClock clock = RevealClock::Normal);

// A revealed pattern centred on (x, y) standing over a picture that does not change, between
// the moment the last frame showed and the next: what the two frames are drawn from.
struct StandingReveal {
    float progress = 0;  // the reveal's, 0..1
    bool finished = false;  // the prompt shows
    bool operator==(const StandingReveal&) const = default;
};
// What the next frame changes there: the pattern in every frame while it shows (its program
// reads the clocks), the preview while its opacity moves, and the prompt as it comes.
FrameChange standingRevealChange(const PatternRenderer& renderer, float x, float y, const StandingReveal& last,
                                 const StandingReveal& next, float W, float H, float promptRise = continuePromptRise);

// What the programs receive besides the two pictures, from the reveal progress p (0..1) and
// the elapsed time t in seconds.
float revealOpacity(float progress);  // timeValX: 255 p
float revealDrift(float t);           // timeValY: -0.18 t
float revealSawtooth(float t);        // t2: -1 rising to 2 over every 3 s

class RevealShader {
public:
    explicit RevealShader(const RevealProgram& program) : program(program) {}

    // Loads the program the first time it is called; later set-ups keep it.
    void loadOnce();

    // One draw of the pattern image centred at (x, y) through the program, with the mask bound
    // on unit 2 and the uniforms set for progress p. The caller sets the drawing colour first;
    // afterwards no texture is left on unit 2, unit 0 is active and no program is bound.
    void drawPattern(PatternRenderer& renderer, float progress, float x, float y);

    RevealProgram program;
    ofShader shader;
    bool loaded = false;
};
