#pragma once
// The seven levels of chapter 6 as one table. Every level is one chain of three bars from a
// fixed pivot: bar 0 turns at the level's rate, bar 1 relative to it at kB times that rate and
// bar 2 relative to bar 1 at kC times it. The slider sets the multiples; the player picks the
// bar whose end traces the hint's curve.
#include "core/Chapters.h"
#include "core/PatternRenderer.h"

constexpr int chapter6LevelCount = chapterLevelCounts[6];
constexpr int chapter6BarCount = 3;
constexpr float chapter6AnyValue = -1;  // a free level: any slider setting is the answer

// The bar multiples for these slider values: kB for bar 1, kC for bar 2.
struct ChainRates {
    float kB = 0, kC = 0;
};

struct Chapter6Hint {
    int stepDegrees;
    float turn3, turn2;
    float radius;  // of H
    float arm1, arm2, arm3;
};

using PatternBuilder = void (PatternRenderer::*)(float turn3, float turn2, float arm1, float arm2, float arm3);

struct Chapter6Level {
    int number;
    // The chain.
    float barScales[chapter6BarCount];  // rods 0.16 H x scale; level 6 draws bars 1 and 2 anew
    bool randomBars;
    float chainOffset;  // of H: the root pivot and the pattern sit at H/2 + this
    bool pointsUp;      // bar 0 starts turned by -90 degrees
    bool seedsFromClock;
    // The slider.
    float sliderOffset;  // of H
    bool wideTrack;      // 0.2 H .. W - 0.2 H, else W/2 -+ 0.285 H
    int snapTolerance;   // tenths of a step; 0 keeps the slider's own
    float handle1OfTrack, handle1OfW;  // handle 1 at L + this (R - L), or, when that is negative, this W
    float handle2OfTrack;              // negative: where the slider's set-up puts it
    int handles, steps;                // for the slider's update; its draw takes the ticks below
    int labelRange;                    // the scale reads -range .. range; the slider draws -range ticks
    // The rates: bar 0 at omega degrees a second; kB = kBGain (v1 - 1/2),
    // kC = kCConstant + kCGain (v1 - 1/2) + kCProduct (v1 - 1/2)(v2 - 1/2).
    float omega;
    float kBGain;
    float kCConstant, kCGain, kCProduct;
    bool turnsBar2;  // level 1: bar 2 neither turns, nor shows, nor is picked
    // The pick.
    int answerBar;
    float answerValue;  // value1 the answer needs, or chapter6AnyValue
    float pickReach;    // |value1 - answer| below this at the release
    float cancelReach;  // and above this during the countdown cancels it; 0: never
    float countdown;    // the start value a correct release sets
    bool startsCredits;
    // The ink: inkH H + inkW W.
    float inkH, inkW;
    // The success sequence.
    bool hasAnswerBox;
    bool hasHint;
    Chapter6Hint hint;
    PatternBuilder builder;
    bool builderTakesSlider;  // turn3, turn2 = kC, -kB as the slider stands; else the hint's
};

// Level 1 to 7.
const Chapter6Level& chapter6Level(int level);

ChainRates chainRates(const Chapter6Level& level, float value1, float value2);
// Whether a release on this bar with this slider value is the answer.
bool chapter6PickIsAnswer(const Chapter6Level& level, int bar, float value1);
// Whether the slider has left the answer's window during a countdown.
bool chapter6CountdownCancelled(const Chapter6Level& level, float value1);
// The bars hit-tested in this order; the count is returned.
int chapter6PickOrder(const Chapter6Level& level, int order[chapter6BarCount]);
