/*
 * Keeps the chapter 6 levels as rows of one constant table and answers what depends on a row: the
 * two rates that follow from the slider, which bars can be picked and in what order, whether a
 * pick is the answer, and whether a running countdown must stop. The row chapter6Level returns is
 * the input to the other functions, which combine it with the slider values or the bar passed in.
 * No function here keeps state or changes a row, so equal inputs give equal results. Differences
 * between levels therefore belong in the table, where a zero gain or a special value switches a
 * term or a test off.
 */
#include "chapters/Chapter6Levels.h"

#include <cmath>

namespace {

// Serves both as handle 1's start in levels 1 to 4 and as the zero point in chainRates, so those
// levels open with a first rate of 0.
constexpr float half = 0.5f;  // the slider's middle: no relative turn
// Measured on the slider value's own scale. It is well below the 0.05 between neighbouring
// settings on a 20-step row, so a neighbour of the answer does not pass.
constexpr float pickReach = 0.01f;
// Negative, so it cannot be mistaken for a fraction of the track. Level 5 uses it for handle 1
// together with a nonzero handle1OfW.
constexpr float keepsSetup = -1;  // a handle left where the slider's set-up put it

// clang-format off
const Chapter6Level levels[chapter6LevelCount] = {
    // level 1: two bars; the middle one's end draws the curve
    {.number = 1, .barScales = {0.75f, 0.3f, 0.18f}, .randomBars = false, .chainOffset = 0, .pointsUp = false,
     .seedsFromClock = false, .sliderOffset = 0.02f, .wideTrack = false, .snapTolerance = 5,
     .handle1OfTrack = half, .handle1OfW = 0, .handle2OfTrack = keepsSetup, .handles = 1, .steps = 10,
     .labelRange = 5, .omega = -40, .kBGain = -10, .kCConstant = 20, .kCGain = 0, .kCProduct = 0,
     .turnsBar2 = false, .answerBar = 1, .answerValue = 0.8f, .pickReach = pickReach, .cancelReach = 0.01f,
     .countdown = 14, .startsCredits = false, .inkH = 5, .inkW = 0, .hasAnswerBox = true, .hasHint = true,
     .hint = {9, 0, 3, 0.05f, 29.09f, 10, 0}, .builder = &PatternRenderer::buildPattern10,
     .builderTakesSlider = false},
    {.number = 2, .barScales = {0.75f, 0.375f, 0.18f}, .randomBars = false, .chainOffset = 0.075f, .pointsUp = false,
     .seedsFromClock = false, .sliderOffset = 0.02f, .wideTrack = false, .snapTolerance = 0,
     .handle1OfTrack = half, .handle1OfW = 0, .handle2OfTrack = keepsSetup, .handles = 1, .steps = 10,
     .labelRange = 5, .omega = -20, .kBGain = -10, .kCConstant = 16, .kCGain = 0, .kCProduct = 0,
     .turnsBar2 = true, .answerBar = 2, .answerValue = 0.9f, .pickReach = pickReach, .cancelReach = 0.01f,
     .countdown = 23, .startsCredits = false, .inkH = 5, .inkW = 0, .hasAnswerBox = true, .hasHint = true,
     .hint = {3, 16, 4, 0.05f, 10, 6, 2}, .builder = &PatternRenderer::buildPattern11,
     .builderTakesSlider = false},
    {.number = 3, .barScales = {0.675f, 0.72f, 0.18f}, .randomBars = false, .chainOffset = 0.075f, .pointsUp = false,
     .seedsFromClock = false, .sliderOffset = 0.02f, .wideTrack = false, .snapTolerance = 0,
     .handle1OfTrack = half, .handle1OfW = 0, .handle2OfTrack = keepsSetup, .handles = 1, .steps = 10,
     .labelRange = 5, .omega = -20, .kBGain = -10, .kCConstant = 20, .kCGain = 0, .kCProduct = 0,
     .turnsBar2 = true, .answerBar = 2, .answerValue = 0.1f, .pickReach = pickReach, .cancelReach = 0.005f,
     .countdown = 23, .startsCredits = false, .inkH = 5, .inkW = 0, .hasAnswerBox = true, .hasHint = true,
     .hint = {2, 20, -4, 0.05f, 7.5f, 8, 1}, .builder = &PatternRenderer::buildPattern12,
     .builderTakesSlider = false},
    {.number = 4, .barScales = {0.75f, 0.45f, 0.2175f}, .randomBars = false, .chainOffset = 0.075f, .pointsUp = false,
     .seedsFromClock = false, .sliderOffset = 0.02f, .wideTrack = false, .snapTolerance = 0,
     .handle1OfTrack = half, .handle1OfW = 0, .handle2OfTrack = keepsSetup, .handles = 1, .steps = 10,
     .labelRange = 5, .omega = -40, .kBGain = -10, .kCConstant = -4, .kCGain = 0, .kCProduct = 0,
     .turnsBar2 = true, .answerBar = 2, .answerValue = 0.7f, .pickReach = pickReach, .cancelReach = 0.01f,
     .countdown = 13, .startsCredits = false, .inkH = 5, .inkW = 0, .hasAnswerBox = true, .hasHint = true,
     .hint = {3, -4, 2, 0.09f, 10, 6, 2}, .builder = &PatternRenderer::buildPattern11,
     .builderTakesSlider = false},
    // level 5: the slider sets both multiples, in steps of 0.05
    {.number = 5, .barScales = {0.9f, 0.72f, 0.18f}, .randomBars = false, .chainOffset = 0.057f, .pointsUp = false,
     .seedsFromClock = false, .sliderOffset = 0.02f, .wideTrack = true, .snapTolerance = 0,
     .handle1OfTrack = keepsSetup, .handle1OfW = 1 / 2.2f, .handle2OfTrack = keepsSetup, .handles = 1, .steps = 20,
     .labelRange = 10, .omega = -20, .kBGain = -20, .kCConstant = 0, .kCGain = -80, .kCProduct = 0,
     .turnsBar2 = true, .answerBar = 2, .answerValue = 0.9f, .pickReach = pickReach, .cancelReach = 0.005f,
     .countdown = 23, .startsCredits = false, .inkH = 7.2f, .inkW = 0, .hasAnswerBox = true, .hasHint = true,
     .hint = {1, -32, 8, 0.05f, 75, 60, 11}, .builder = &PatternRenderer::buildPattern13,
     .builderTakesSlider = false},
    // levels 6 and 7 are free: two handles, any setting; level 6's bars are new on every set-up
    {.number = 6, .barScales = {0.9f, 0, 0}, .randomBars = true, .chainOffset = 0.08f, .pointsUp = true,
     .seedsFromClock = false, .sliderOffset = -0.02f, .wideTrack = true, .snapTolerance = 5,
     .handle1OfTrack = 0.8f, .handle1OfW = 0, .handle2OfTrack = 0.4f, .handles = 2, .steps = 20,
     .labelRange = 10, .omega = -11.5f, .kBGain = -20, .kCConstant = 0, .kCGain = 0, .kCProduct = 400,
     .turnsBar2 = true, .answerBar = 2, .answerValue = chapter6AnyValue, .pickReach = pickReach, .cancelReach = 0,
     .countdown = 35.5f, .startsCredits = false, .inkH = 0, .inkW = 200, .hasAnswerBox = false, .hasHint = false,
     .hint = {}, .builder = &PatternRenderer::buildPattern15, .builderTakesSlider = true},
    {.number = 7, .barScales = {0.95f, 0.9f, 0.15f}, .randomBars = false, .chainOffset = 0.075f, .pointsUp = true,
     .seedsFromClock = true, .sliderOffset = 0.02f, .wideTrack = true, .snapTolerance = 5,
     .handle1OfTrack = 0.1f, .handle1OfW = 0, .handle2OfTrack = 0.3f, .handles = 2, .steps = 20,
     .labelRange = 10, .omega = -11.5f, .kBGain = -20, .kCConstant = 0, .kCGain = 0, .kCProduct = 400,
     .turnsBar2 = true, .answerBar = 2, .answerValue = chapter6AnyValue, .pickReach = pickReach, .cancelReach = 0,
     .countdown = 35.5f, .startsCredits = true, .inkH = 0, .inkW = 200, .hasAnswerBox = false, .hasHint = false,
     .hint = {}, .builder = &PatternRenderer::buildPattern16, .builderTakesSlider = true},
};
// clang-format on

}  // namespace

// Out-of-range numbers are clamped, so the reference is valid for any int: 0 or -2 gives level 1's
// row.
const Chapter6Level& chapter6Level(int level) {
    if (level < 1) level = 1;
    if (level > chapter6LevelCount) level = chapter6LevelCount;
    // Rows are found by position and `number` is not consulted, so the table must stay in level
    // order.
    return levels[level - 1];
}

// The second handle matters only where kCProduct is nonzero, in levels 6 and 7; elsewhere value2
// drops out.
ChainRates chainRates(const Chapter6Level& l, float value1, float value2) {
    const float u = value1 - half, v = value2 - half;
    // Level 5 at 0.9 has u = 0.4, giving -20 x 0.4 = -8 and -80 x 0.4 = -32. Level 6 at its
    // starting 0.8 and 0.4 has u = 0.3 and v = -0.1, giving -6 and 400 x 0.3 x -0.1 = -12.
    return {l.kBGain * u, l.kCConstant + l.kCGain * u + l.kCProduct * u * v};
}

// The bar must match even in the free levels; only the setting is waived there. The second handle
// is never part of the answer.
bool chapter6PickIsAnswer(const Chapter6Level& l, int bar, float value1) {
    if (bar != l.answerBar) return false;
    // The special value is matched exactly, so a row must hold chapter6AnyValue itself. Otherwise
    // the limit is strict: for an answer of 0.8, 0.795 passes and 0.82 fails.
    return l.answerValue == chapter6AnyValue || std::fabs(value1 - l.answerValue) < l.pickReach;
}

// A cancelReach of 0 turns the test off. Levels 6 and 7 depend on that, because their answerValue
// is no real setting to measure a distance from. In level 3, with answer 0.1 and reach 0.005,
// 0.103 keeps the countdown and 0.11 cancels it.
bool chapter6CountdownCancelled(const Chapter6Level& l, float value1) {
    return l.cancelReach > 0 && std::fabs(value1 - l.answerValue) > l.cancelReach;
}

// Fills the caller's array from the front and returns how many entries are valid; the slots after
// them are left untouched, so read no further than the count.
int chapter6PickOrder(const Chapter6Level& l, int order[chapter6BarCount]) {
    int n = 0;
    // Runs from the last bar down. Bar 2 is left out where it does not turn, so level 1 gets 1, 0,
    // which puts its answer bar first. A row whose answerBar is 2 therefore needs turnsBar2 set,
    // or its answer is never offered.
    for (int bar = chapter6BarCount - 1; bar >= 0; --bar)
        if (bar < 2 || l.turnsBar2) order[n++] = bar;
    return n;
}
