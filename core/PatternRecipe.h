#pragma once
// What sets the sixteen pattern builders apart, as data: one row per builder, run by one
// shared build sequence.
#include <vector>
#include "kit/of.h"

enum class PatternArmsKind { Number, Vector };

// The arm arguments of one build, whichever way the builder takes them.
struct PatternArms {
    PatternArmsKind kind = PatternArmsKind::Number;
    float turn3 = 0, turn2 = 0;
    float lengths[3] = {0, 0, 0};
    ofVec2f vectors[3];
    float startAngle = 0;
};

enum class SeedKind {
    Centre,        // the image's middle pixel
    Outside,       // pixel (1, 1): everything around the curve
    Ring,          // count seeds at angleStep x (i + phase) (+ start angle) on a circle of radius r x N
    TipRing,       // 21 seeds about the direction of the arms' sum
    RateRing,      // turn2 > 0: seeds i < turn2, 360 / turn2 apart
    GuardedRing,   // |turn2| > 0: seeds i < |turn2|, 360 / |turn2| apart, only on background pixels
    DownwardRing,  // as guarded, 360 / turn2 (signed) apart, starting straight below the centre
};

struct SeedStep {
    SeedKind kind;
    ofColor colour;
    bool fillAfter = true;
    float r = 0;
    int count = 0;
    float angleStep = 0;
    float phase = 0;
    bool turnsWithStart = false;
};

enum class PreviewRadius { ArmSum, MaskCurve, VectorLengths };

struct PreviewStroke {
    ofColor colour;
    float factor;  // half width as a fraction of the window height
};

struct PatternRecipe {
    PatternArmsKind arms;
    float startAngle;  // number arms only; vector builders take theirs as an argument
    float maskFactor;
    float lineHalfWidth;
    ofColor background;
    std::vector<SeedStep> seeds;
    ofColor previewClear;
    std::vector<PreviewStroke> strokes;
    PreviewRadius previewRadius;
};

// Builder n's row, 1 to 16; builder 15's colours are those of palette 0 until chosen.
const PatternRecipe& patternRecipe(int builder);

// Builder 15's five palettes.
struct PatternPalette {
    ofColor background, seed, wideStroke, narrowStroke;
};
PatternPalette patternPalette(int p);
PatternRecipe paletteRecipe(int p);

struct SeedPixel {
    int x, y;
};
// Where a step's seeds land in an n x n image (before any guard against non-background pixels).
std::vector<SeedPixel> seedPixels(const SeedStep& step, const PatternArms& arms, int n);

class PatternRenderer;

// A whole build: the stages below in order, leaving the rectangle-texture switch as it was.
void buildPattern(PatternRenderer& renderer, const PatternRecipe& recipe, PatternArms arms);

// The stages of a build, which expect number arms to carry the builder's start angle.
void drawPatternMask(PatternRenderer& renderer, const PatternRecipe& recipe, const PatternArms& arms);
void drawPatternLine(PatternRenderer& renderer, const PatternRecipe& recipe, const PatternArms& arms);
void readPatternBack(PatternRenderer& renderer);
// Seeds and fills on patternPixels, then the cleared border and the line made transparent.
void colourPattern(const PatternRecipe& recipe, const PatternArms& arms);
void uploadPatternImage(PatternRenderer& renderer);
void drawPatternPreview(PatternRenderer& renderer, const PatternRecipe& recipe, const PatternArms& arms);
