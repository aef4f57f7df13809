/*
 * Builds a pattern's mask, coloured image and preview from a recipe and a set of arms.
 * buildPattern draws the mask, traces the arms' curve in black on the image buffer, reads that
 * back into the shared patternPixels, colours the regions between the lines there, uploads the
 * result and draws the preview. The steps depend on this order, because colouring needs the line
 * just read back and the upload needs the coloured pixels. The numbered builders differ in the
 * recipe they pick and in whether their arms are lengths or vectors.
 */
#include <cmath>
#include <cstdlib>
#include "core/ArmCurve.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"
#include "core/PatternRecipe.h"

namespace {

using Kind = PatternArmsKind;
using Seed = SeedKind;

// Alpha 0 hides the region in the finished image, while the colour still differs from every
// recipe's background, so a fill can tell the region from one not yet filled.
const ofColor outsideRed(255, 0, 0, 0);
const ofColor outsideYellow(255, 255, 0, 0);
const ofColor clearCentre(0, 200, 250, 0);
const ofColor opaqueBlack(0, 0, 0, 255);
const ofColor opaqueWhite(255, 255, 255, 255);
const ofColor none(0, 0, 0, 0);
constexpr int maskSamples = 4;  // the reveal shader reads the mask's edges

SeedStep centre(ofColor c) { return {Seed::Centre, c}; }
SeedStep outside(ofColor c) { return {Seed::Outside, c}; }
SeedStep ring(int count, float r, float angleStep, ofColor c, float phase = 0, bool turnsWithStart = false) {
    return {Seed::Ring, c, true, r, count, angleStep, phase, turnsWithStart};
}
// With fillAfter false the seeds stay single pixels until a later step fills with the same colour.
SeedStep specialRing(SeedKind kind, float r, ofColor c, bool fillAfter = true) {
    return {kind, c, fillAfter, r};
}

// One row per builder; builder 15's colours come from its palette at build time.
const std::vector<PatternRecipe>& patternTable() {
    // A row's place is its builder number less one, so rows cannot be reordered or removed freely.
    // Seeds are worked through in the order listed, and preview strokes are drawn in the order
    // listed, each over the one before.
    static const std::vector<PatternRecipe> table = {
        // 1
        {Kind::Number, 0, 0.02f, 0.7f, {0, 100, 155, 255}, {outside(outsideRed)},
         {0, 50, 80, 0}, {{{0, 50, 80, 255}, 0.0065f}, {opaqueWhite, 0.0013f}}, PreviewRadius::ArmSum},
        // 2
        {Kind::Vector, 0, 0.011f, 1, {210, 50, 35, 255}, {centre(clearCentre), outside(outsideRed)},
         {80, 30, 0, 0}, {{{80, 30, 0, 255}, 0.0065f}, {{200, 100, 0, 255}, 0.0013f}}, PreviewRadius::MaskCurve},
        // 3
        {Kind::Vector, 0, 0.011f, 1, {70, 180, 135, 255}, {centre(clearCentre), outside(outsideRed)},
         {0, 70, 30, 0}, {{{0, 70, 30, 255}, 0.0065f}, {{170, 230, 200, 255}, 0.0013f}}, PreviewRadius::MaskCurve},
        // 4
        {Kind::Vector, 0, 0.01f, 1, {30, 150, 205, 255},
         {centre(clearCentre), outside(outsideRed), specialRing(Seed::TipRing, 0.3f, {50, 120, 150, 255}),
          specialRing(Seed::TipRing, 0.4f, {50, 120, 150, 255})},
         none, {{opaqueBlack, 0.0065f}, {opaqueWhite, 0.0013f}}, PreviewRadius::MaskCurve},
        // 5
        {Kind::Vector, 0, 0.015f, 1, {30, 150, 205, 255}, {centre({0, 200, 100, 255}), outside(outsideRed)},
         {0, 200, 100, 0}, {{{0, 150, 200, 255}, 0.0065f}, {{150, 255, 255, 255}, 0.0013f}},
         PreviewRadius::VectorLengths},
        // 6
        {Kind::Vector, 0, 0.015f, 1, {30, 150, 205, 255}, {centre({0, 200, 100, 255}), outside(outsideRed)},
         {0, 200, 100, 0}, {{{0, 200, 100, 255}, 0.0065f}, {opaqueWhite, 0.0013f}}, PreviewRadius::VectorLengths},
        // 7
        {Kind::Vector, 0, 0.01f, 1, {130, 50, 190, 255},
         {centre(clearCentre), outside(outsideRed), ring(6, 0.35f, 60, {150, 50, 250, 255}, 0, true),
          ring(6, 0.24f, 60, {200, 120, 200, 255}, 0.5f, true)},
         none, {{opaqueBlack, 0.0065f}, {opaqueWhite, 0.0013f}}, PreviewRadius::MaskCurve},
        // 8
        {Kind::Number, 0, 0.012f, 1, {180, 125, 0, 255}, {centre({130, 105, 0, 255}), outside(outsideRed)},
         none, {{opaqueBlack, 0.0065f}, {{255, 200, 0, 255}, 0.0013f}}, PreviewRadius::ArmSum},
        // 9
        {Kind::Number, 0, 0.012f, 1, {45, 95, 125, 0},
         {ring(4, 0.33f, 90, {35, 105, 175, 255}), centre({35, 105, 175, 255}), outside(outsideRed)},
         none, {{opaqueBlack, 0.0065f}, {opaqueWhite, 0.0013f}}, PreviewRadius::ArmSum},
        // 10
        {Kind::Number, 0, 0.015f, 1, {70, 0, 180, 255},
         {centre({110, 140, 230, 255}), outside(outsideRed), specialRing(Seed::RateRing, 0.33f, {78, 150, 200, 255})},
         {100, 90, 180, 0}, {{{63, 107, 161, 255}, 0.01f}, {{21, 57, 101, 255}, 0.005f}, {opaqueWhite, 0.0015f}},
         PreviewRadius::ArmSum},
        // 11
        {Kind::Number, 0, 0.01f, 1, {50, 160, 180, 255}, {outside(outsideRed)},
         {50, 155, 205, 0}, {{{50, 155, 205, 255}, 0.0065f}, {{0, 100, 150, 255}, 0.0015f}}, PreviewRadius::ArmSum},
        // 12
        {Kind::Number, 0, 0.015f, 1, {70, 132, 195, 255},
         {centre({110, 140, 230, 255}), outside(outsideRed), ring(4, 0.3f, 90, {70, 90, 180, 255}),
          ring(4, 0.2f, 90, {0, 140, 140, 255})},
         {0, 40, 80, 0}, {{{0, 40, 80, 255}, 0.01f}, {opaqueWhite, 0.0015f}}, PreviewRadius::ArmSum},
        // 13
        {Kind::Number, 0, 0.013f, 1, {17, 100, 150, 255},
         {outside(outsideRed), ring(8, 0.2f, 45, {27, 117, 174, 255}), ring(8, 0.3f, 45, {17, 97, 143, 255}, 0.5f)},
         {50, 155, 205, 0}, {{{50, 155, 205, 255}, 0.0065f}, {{0, 100, 150, 255}, 0.0015f}}, PreviewRadius::ArmSum},
        // 14
        {Kind::Number, 0, 0.012f, 1, {55, 205, 150, 255},
         {ring(4, 0.33f, 90, {50, 150, 151, 255}), centre({0, 60, 80, 255}), outside(outsideRed)},
         none, {{opaqueBlack, 0.0065f}, {opaqueWhite, 0.0013f}}, PreviewRadius::ArmSum},
        // 15 (palette 0 until one is chosen)
        {Kind::Number, -90, 0.015f, 1, {17, 100, 150, 255},
         {outside(outsideYellow), specialRing(Seed::GuardedRing, 0.25f, {27, 117, 174, 255})},
         {50, 155, 205, 0}, {{{50, 155, 205, 255}, 0.0117f}, {{0, 100, 150, 255}, 0.0015f}}, PreviewRadius::ArmSum},
        // 16
        {Kind::Number, -90, 0.015f, 1, {70, 110, 180, 255},
         {centre({110, 140, 230, 255}), outside(outsideYellow),
          specialRing(Seed::DownwardRing, 0.33f, {78, 150, 200, 255}, false),
          specialRing(Seed::DownwardRing, 0.39f, {78, 150, 200, 255}, false),
          specialRing(Seed::DownwardRing, 0.13f, {78, 150, 200, 255})},
         {100, 90, 180, 0}, {{{63, 107, 161, 255}, 0.01f}, {{21, 57, 101, 255}, 0.005f}, {opaqueWhite, 0.0015f}},
         PreviewRadius::ArmSum},
    };
    return table;
}

}  // namespace

// Builders count from 1. Any number outside 1 to 16 makes at() throw, 0 included, since it wraps
// to a huge index.
const PatternRecipe& patternRecipe(int builder) { return patternTable().at(size_t(builder - 1)); }

// p must be 0 to 4. Palette 0 repeats the colours already in row 15.
PatternPalette patternPalette(int p) {
    static const PatternPalette palettes[5] = {
        {{17, 100, 150, 255}, {27, 117, 174, 255}, {50, 155, 205, 255}, {0, 100, 150, 255}},
        {{17, 130, 100, 255}, {27, 174, 117, 255}, {50, 205, 155, 255}, {0, 150, 100, 255}},
        {{100, 130, 17, 255}, {117, 174, 27, 255}, {150, 205, 35, 255}, {100, 150, 0, 255}},
        {{130, 100, 17, 255}, {174, 114, 27, 255}, {205, 150, 35, 255}, {150, 100, 0, 255}},
        {{100, 34, 17, 255}, {144, 74, 27, 255}, {155, 70, 35, 255}, {190, 80, 0, 255}},
    };
    return palettes[p];
}

PatternRecipe paletteRecipe(int p) {
    PatternPalette palette = patternPalette(p);
    // A copy, so the shared table keeps its own colours. The indices below rely on row 15's order:
    // its second seed step is the guarded ring, and its wide stroke comes before the narrow one.
    PatternRecipe recipe = patternRecipe(15);
    recipe.background = palette.background;
    recipe.seeds[1].colour = palette.seed;
    // The wide stroke's colour at alpha 0, so that its smoothed edges fade out without shifting
    // towards another colour.
    recipe.previewClear = ofColor(palette.wideStroke, 0);
    recipe.strokes[0].colour = palette.wideStroke;
    recipe.strokes[1].colour = palette.narrowStroke;
    return recipe;
}

// ---------------------------------------------------------------------------------------------
// Seeds

std::vector<SeedPixel> seedPixels(const SeedStep& step, const PatternArms& arms, int n) {
    std::vector<SeedPixel> seeds;
    const float half = float(n) / 2;
    const float reach = step.r * float(n);
    auto onCircle = [&](float degrees) {
        Turn turn(degrees);
        seeds.push_back({int(half + reach * turn.c), int(half + reach * turn.s)});
    };
    switch (step.kind) {
    case Seed::Centre:
        seeds.push_back({int(half), int(half)});
        break;
    case Seed::Outside:
        // One pixel in from the corner, just inside the border that colourPattern clears at the
        // end.
        seeds.push_back({1, 1});
        break;
    case Seed::Ring: {
        float offset = step.turnsWithStart ? arms.startAngle : 0;
        // The phase counts in steps, not degrees: with a step of 45 and a phase of 0.5 the seeds
        // stand at 22.5, 67.5, 112.5 and so on.
        for (int i = 0; i < step.count; ++i) onCircle(step.angleStep * (float(i) + step.phase) + offset);
        break;
    }
    case Seed::TipRing: {
        // Only the direction of the summed arms is used; the distance comes from the step's
        // radius.
        ofVec2f u = (arms.vectors[0] + arms.vectors[1] + arms.vectors[2]).getNormalized();
        const float spacing = 360.0f / 21.0f;
        for (int i = 0; i < 21; ++i) {
            // The 21 seeds are about 17.14 degrees apart and begin half a spacing, about 8.57
            // degrees, past the start angle.
            ofVec2f v = Turn((float(i) + 0.5f) * spacing + arms.startAngle).apply(u * reach);
            seeds.push_back({int(half + v.x), int(half + v.y)});
        }
        break;
    }
    case Seed::RateRing:
        // A fractional turn2 rounds the number of seeds up: 4.5 gives five, at 0, 80, 160, 240 and
        // 320 degrees. Zero or a negative value gives none.
        if (arms.turn2 > 0)
            for (int i = 0; float(i) < arms.turn2; ++i) onCircle(float(i) * 360.0f / arms.turn2);
        break;
    case Seed::GuardedRing: {
        // Unlike the ring above, a negative turn2 seeds as many points as a positive one.
        float count = std::fabs(arms.turn2);
        if (count > 0)
            for (int i = 0; float(i) < count; ++i) onCircle(float(i) * 360.0f / count);
        break;
    }
    case Seed::DownwardRing: {
        float count = std::fabs(arms.turn2);
        if (count > 0) {
            for (int i = 0; float(i) < count; ++i) {
                // Dividing by the signed turn2 makes a negative one run the other way round: -4
                // gives 0, -90, -180 and -270 degrees.
                Turn turn(float(i) * 360.0f / arms.turn2);
                // The two offsets of onCircle are swapped and one is negated, which sets each seed
                // a quarter turn on from where onCircle would put it.
                seeds.push_back({int(half - reach * turn.s), int(half + reach * turn.c)});
            }
        }
        break;
    }
    }
    return seeds;
}

// Works on patternPixels as readPatternBack left it, with the background and the black line in
// exact colours. The picture must be square, since its width serves for both axes.
void colourPattern(const PatternRecipe& recipe, const PatternArms& arms) {
    PatternRenderer& renderer = getPatternRenderer();
    const int n = patternPixels.getWidth();
    for (const SeedStep& step : recipe.seeds) {
        const bool guarded = step.kind == Seed::GuardedRing || step.kind == Seed::DownwardRing;
        for (const SeedPixel& seed : seedPixels(step, arms, n)) {
            if (!patternPixels.contains(seed.x, seed.y)) continue;
            // A guarded seed that lands on the line or on a region already coloured is skipped.
            // The other kinds overwrite whatever pixel they hit.
            if (guarded && patternPixels.getColor(seed.x, seed.y) != recipe.background) continue;
            patternPixels.setColor(seed.x, seed.y, step.colour);
        }
        // One fill serves all seeds of this colour. In recipe 16 the rings at 0.33 and 0.39 only
        // place their pixels, and the fill after the 0.13 ring, in the same colour, covers all
        // three.
        if (step.fillAfter) renderer.floodFill(step.colour, recipe.background);
    }

    // The outermost pixels on all four sides are cleared after the fills, so the clearing cannot
    // affect how far a colour spreads.
    const ofColor transparent(0, 0, 0, 0);
    for (int i = 0; i < n; ++i) {
        patternPixels.setColor(0, i, transparent);
        patternPixels.setColor(n - 1, i, transparent);
        patternPixels.setColor(i, 0, transparent);
        patternPixels.setColor(i, n - 1, transparent);
    }
    // The line shows as transparent gaps between the coloured regions.
    unsigned char* p = patternPixels.getPixels();
    const size_t bytes = patternPixels.size();
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        // Only exact opaque black counts as line, and only its alpha changes. A seed or background
        // colour of opaque black would therefore vanish with it.
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 0 && p[i + 3] == 255) p[i + 3] = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// The build sequence

namespace {

// The mask's and the preview's bands are the fine tracers' curves, drawn as their opaque union;
// the image's line is the coarse tracer's (the vector tracer's for vector arms) as it stands,
// since the fill reads it pixel by pixel.
enum class Trace { Band, Line };

constexpr int numberDiscSegments = 8;   // as DrawHelper::traceArms draws them
constexpr int vectorDiscSegments = 16;  // as PatternRenderer::traceVectorArms draws them

// Both traces take the same arms, centre and radius, so the smooth band and the hard line follow
// the same curve. Number arms sweep from -180 in either case.
void traceCurve(const PatternArms& arms, Trace trace, float cx, float cy, ofColor colour, float halfWidth,
                float radius) {
    const float* a = arms.lengths;
    const ofVec2f* v = arms.vectors;
    if (trace == Trace::Line) {
        if (arms.kind == Kind::Vector)
            PatternRenderer::traceVectorArms(cx, cy, colour, halfWidth, arms.turn3, arms.turn2, arms.startAngle,
                                             radius, v[0], v[1], v[2]);
        else
            DrawHelper::traceArmsCoarse(cx, cy, colour, halfWidth, arms.turn3, arms.turn2, arms.startAngle, radius,
                                        -180, a[0], a[1], a[2]);
        return;
    }
    const bool vector = arms.kind == Kind::Vector;
    const std::vector<ofVec2f> points =
        vector ? vectorArmPoints(ArmChain::vectorArms(cx, cy, arms.turn3, arms.turn2, arms.startAngle, radius, v[0],
                                                      v[1], v[2]))
               : sweptArmPoints(ArmChain::numberArms(cx, cy, arms.turn3, arms.turn2, arms.startAngle, radius, a[0],
                                                     a[1], a[2]),
                                -180, ArmSweep::Tenths, 0);
    ofSetLineWidth(halfWidth);
    ofSetColor(colour);
    // The segment count follows the kind of arms, so that the discs match those of that kind's own
    // tracer.
    strokeArmCurve(points, halfWidth, vector ? vectorDiscSegments : numberDiscSegments);
}

// Picks how far the preview's curve extends. The sum of lengths suits number arms and
// VectorLengths suits vector arms, because each kind fills in only its own set; the recipe must
// name the matching one.
float previewRadius(const PatternRecipe& recipe, const PatternArms& arms, float maskRadius) {
    switch (recipe.previewRadius) {
    case PreviewRadius::MaskCurve:
        // The same 0.9 as in drawPatternMask, so the preview's curve has the mask curve's radius.
        return 0.9f * maskRadius;
    case PreviewRadius::VectorLengths:
        return arms.vectors[0].length() + arms.vectors[1].length() + arms.vectors[2].length();
    case PreviewRadius::ArmSum:
        break;
    }
    return arms.lengths[0] + arms.lengths[1] + arms.lengths[2];
}

void clearTo(ofColor c) { ofBackground(c.r, c.g, c.b, c.a); }

}  // namespace

// Can run without the other steps to draw the mask again. It leaves rectangle textures switched on
// whatever they were before, so a caller that needs the old setting must restore it, as
// buildPattern does.
void drawPatternMask(PatternRenderer& renderer, const PatternRecipe& recipe, const PatternArms& arms) {
    const float s = renderer.radius;
    ofDisableArbTex();
    // A replayed reveal keeps the buffer of the last build when its size fits: the clear below
    // leaves nothing of the old mask.
    const int side = int(2 * s);
    ofFbo& mask = renderer.maskFbo;
    // The texture target is checked as well as the size, since a buffer made while rectangle
    // textures were on would have the right size but the wrong coordinates.
    const bool fits = mask.isAllocated() && mask.getWidth() == float(side) && mask.getHeight() == float(side) &&
                      mask.getTextureReference().getTarget() == GLenum(GL_TEXTURE_2D);
    if (!fits) mask.allocate(side, side, GL_RGBA, maskSamples);
    renderer.maskFbo.begin();
    // Both clears are fully transparent and differ only in the colour beneath: black for number
    // arms, white for vector arms.
    clearTo(arms.kind == Kind::Number ? ofColor(0, 0, 0, 0) : ofColor(255, 255, 255, 0));
    // With a radius of 400 the buffer is 800 on a side and the curve has radius 360, which leaves
    // 40 pixels at the edge for the width of the stroke.
    traceCurve(arms, Trace::Band, s, s, opaqueWhite, recipe.maskFactor * float(ofGetHeight()), 0.9f * s);
    renderer.maskFbo.end();
    ofEnableArbTex();
}

void drawPatternLine(PatternRenderer& renderer, const PatternRecipe& recipe, const PatternArms& arms) {
    // Single-sampled, so every pixel is exactly the background or exactly black.
    const float n = float(renderer.size);
    renderer.imageFbo.begin();
    clearTo(recipe.background);
    // 0.45 of the side is the same proportion as the mask's 0.9 of half a side, so the two curves
    // coincide when image and mask are shown at one size.
    traceCurve(arms, Trace::Line, n / 2, n / 2, opaqueBlack, recipe.lineHalfWidth, 0.45f * n);
    renderer.imageFbo.end();
}

// Replaces whatever patternPixels held, so colouring must come after this and before the next
// pattern is read back.
void readPatternBack(PatternRenderer& renderer) { renderer.imageFbo.readToPixels(patternPixels); }

// Leaves rectangle textures off; buildPattern restores the setting once the preview is drawn.
void uploadPatternImage(PatternRenderer& renderer) {
    ofDisableArbTex();
    renderer.image.setFromPixels(patternPixels);
}

void drawPatternPreview(PatternRenderer& renderer, const PatternRecipe& recipe, const PatternArms& arms) {
    // Half of previewScale window heights, the middle of a square preview of that size.
    const float centre = 0.5f * PatternRenderer::previewScale * float(ofGetHeight());
    const float reach = previewRadius(recipe, arms, renderer.radius);
    renderer.previewFbo.begin();
    clearTo(recipe.previewClear);
    // Widest stroke first.
    for (const PreviewStroke& stroke : recipe.strokes)
        traceCurve(arms, Trace::Band, centre, centre, stroke.colour, stroke.factor * renderer.windowHeight, reach);
    renderer.previewFbo.end();
}

// The arms are taken by value because the start angle may be replaced below.
void buildPattern(PatternRenderer& renderer, const PatternRecipe& recipe, PatternArms arms) {
    // Later frame buffers and images must get the texture target their owners expect.
    const bool rectangleTextures = kit::usingArbTex();
    renderer.timer = 0;
    // The timer has restarted even when there is no buffer to build in. Returning here needs no
    // restoring, as the texture setting has not been touched yet.
    if (renderer.size <= 0 || !renderer.imageFbo.isAllocated()) return;
    // Number arms come without a start angle and take the recipe's, such as -90 for builders 15
    // and 16. Vector arms keep the one their caller gave.
    if (arms.kind == Kind::Number) arms.startAngle = recipe.startAngle;

    drawPatternMask(renderer, recipe, arms);
    drawPatternLine(renderer, recipe, arms);
    readPatternBack(renderer);
    colourPattern(recipe, arms);
    uploadPatternImage(renderer);
    drawPatternPreview(renderer, recipe, arms);

    if (rectangleTextures) ofEnableArbTex();
    else ofDisableArbTex();
}

namespace {

// Leaves the vectors and the start angle unset; buildPattern supplies the angle.
PatternArms numberArms(float turn3, float turn2, float arm1, float arm2, float arm3) {
    PatternArms arms;
    arms.kind = Kind::Number;
    arms.turn3 = turn3;
    arms.turn2 = turn2;
    arms.lengths[0] = arm1;
    arms.lengths[1] = arm2;
    arms.lengths[2] = arm3;
    return arms;
}

// Leaves the lengths unset, so a recipe for vector arms must not size its preview by their sum.
PatternArms vectorArms(float turn3, float turn2, ofVec2f v1, ofVec2f v2, ofVec2f v3, float startAngle) {
    PatternArms arms;
    arms.kind = Kind::Vector;
    arms.turn3 = turn3;
    arms.turn2 = turn2;
    arms.vectors[0] = v1;
    arms.vectors[1] = v2;
    arms.vectors[2] = v3;
    arms.startAngle = startAngle;
    return arms;
}

}  // namespace

// Written out because its turns are whole numbers, unlike those of the builders the macros make.
void PatternRenderer::buildPattern1(int turn3, int turn2, float arm1, float arm2, float arm3) {
    buildPattern(*this, patternRecipe(1), numberArms(float(turn3), float(turn2), arm1, arm2, arm3));
}

// The one number gives both the method's name and its recipe, so the two cannot drift apart.
#define LOCUS_VECTOR_BUILDER(n)                                                                                 \
    void PatternRenderer::buildPattern##n(float turn3, float turn2, ofVec2f armVec1, ofVec2f armVec2,           \
                                          ofVec2f armVec3, float startAngle) {                                  \
        buildPattern(*this, patternRecipe(n), vectorArms(turn3, turn2, armVec1, armVec2, armVec3, startAngle));   \
    }
#define LOCUS_NUMBER_BUILDER(n)                                                                                 \
    void PatternRenderer::buildPattern##n(float turn3, float turn2, float arm1, float arm2, float arm3) {       \
        buildPattern(*this, patternRecipe(n), numberArms(turn3, turn2, arm1, arm2, arm3));                        \
    }

// Each builder's macro must match the arms kind in its table row, since the kind set here chooses
// the tracer. 1 and 15 are absent because they are written by hand.
LOCUS_VECTOR_BUILDER(2)
LOCUS_VECTOR_BUILDER(3)
LOCUS_VECTOR_BUILDER(4)
LOCUS_VECTOR_BUILDER(5)
LOCUS_VECTOR_BUILDER(6)
LOCUS_VECTOR_BUILDER(7)
LOCUS_NUMBER_BUILDER(8)
LOCUS_NUMBER_BUILDER(9)
LOCUS_NUMBER_BUILDER(10)
LOCUS_NUMBER_BUILDER(11)
LOCUS_NUMBER_BUILDER(12)
LOCUS_NUMBER_BUILDER(13)
LOCUS_NUMBER_BUILDER(14)
LOCUS_NUMBER_BUILDER(16)

#undef LOCUS_VECTOR_BUILDER
#undef LOCUS_NUMBER_BUILDER

void PatternRenderer::buildPattern15(float turn3, float turn2, float arm1, float arm2, float arm3) {
    // Seeding from the clock also changes what later random draws elsewhere return.
    std::srand(unsigned(kit::wallClock()));
    // Gives 0 to 4, one for each palette; the 5 must change along with the size of that array.
    const int palette = std::rand() % 5;
    buildPattern(*this, paletteRecipe(palette), numberArms(turn3, turn2, arm1, arm2, arm3));
}
