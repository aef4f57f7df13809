/*
 * Draws the pattern image through a reveal program whose uniforms follow two clocks: the
 * application's elapsed time, and the renderer's own timer, which advanceRevealClock() steps once
 * a frame. loadOnce() has to run before the first drawPattern(). Apart from the drawing,
 * standingRevealChange() works out which areas differ between two successive frames.
 */
#include "chapters/RevealShader.h"

#include <algorithm>
#include <cmath>

#include "core/PatternRenderer.h"
#include "kit/render.h"

const RevealProgram revealQ = {"shaders/Q.vert", "shaders/Q.frag", false};
const RevealProgram revealQ2 = {"shaders/Q2.vert", "shaders/Q2.frag", true};

namespace {
constexpr int maskUnit = 2;
constexpr double driftPerSecond = 0.18;
constexpr float sawtoothPeriod = 3;
constexpr float longestClockStep = 0.05f;  // a slow frame slows the reveal clock
}  // namespace

float revealOpacity(float progress) { return 255 * progress; }

float revealDrift(float t) { return float(-double(t) * driftPerSecond); }

float revealSawtooth(float t) {
    const float f = t / sawtoothPeriod;
    // At t = 4 the fraction of f is 0.333, giving 3 * 0.333 - 1 = 0; at t = 3 the fraction is 0
    // and the value is back at -1.
    return sawtoothPeriod * (f - std::trunc(f)) - 1;
}

void RevealShader::loadOnce() {
    if (loaded) return;
    // Set before the load, so a program that fails to load is not tried again at every set-up.
    loaded = true;
    shader.load(program.vertexFile, program.fragmentFile, "");
}

void advanceRevealClock(PatternRenderer& renderer, RevealClock clock) {
    const float rate = clock == RevealClock::Slow ? 0.99f : 1.0f;
    // The cap applies after the rate: a 0.04 s frame steps 0.0396 when Slow, a 0.2 s frame 0.05 at
    // either rate.
    renderer.advanceTimer(std::min(rate * float(ofGetLastFrameTime()), longestClockStep));
}

void RevealShader::drawPattern(PatternRenderer& renderer, float progress, float x, float y) {
    // The clocks are read anew for every uniform, as the frame's time is.
    kit::SkipTransparent shownOnly;  // where the program gives nothing, nothing is blended
    shader.begin();
    shader.setUniform1f("timeValX", revealOpacity(progress));
    shader.setUniform1f("timeValY", revealDrift(ofGetElapsedTimef()));
    shader.setUniformTexture("imageMask", renderer.maskFbo, maskUnit);
    shader.setUniform1f("t2", revealSawtooth(ofGetElapsedTimef()));
    shader.setUniform1f("t3", renderer.shownTimer * 0.5f);
    if (program.takesTimer) shader.setUniform1f("timer", ofGetElapsedTimef());
    renderer.drawImage(x, y);
    shader.end();
}

FrameChange standingRevealChange(const PatternRenderer& renderer, float x, float y, const StandingReveal& last,
                                 const StandingReveal& next, float W, float H, float promptRise) {
    FrameChange change = FrameChange::nothing();
    // Either moment counts, so a pattern that has just gone still has its area redrawn.
    if (last.progress > 0 || next.progress > 0) change.add(renderer.imageReach(x, y));
    if (last.progress != next.progress) change.add(renderer.previewReach(x, y));
    if (last.finished != next.finished) change.add(continuePromptReach(W, H, promptRise));
    return change;
}
