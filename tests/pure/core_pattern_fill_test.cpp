// The pattern image's size rule, the in-place flood fill on small drawn fixtures, and where
// the builders' seeds land.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/PatternRenderer.h"
#include "core/PatternRecipe.h"

namespace {

// Checks how the pattern's side length follows the window height. The listed sizes stay at 200 up
// to a height of 720, then grow by 50 for every 360 and are cut to a whole number: 768 gives 200 +
// 48 * 50 / 360 = 206.67, so 206. At 756 the sum is exactly 205, where the slightest rounding
// downwards loses a pixel.
TEST(PatternSize, ComputedInFloatFromTheWindowHeight) {
    struct Case {
        float height;
        int n;
    };
    // 756 is the window on a 1080-pixel desktop: double arithmetic would give 204 there.
    const Case cases[] = {{0, 200}, {600, 200}, {720, 200}, {721, 200}, {756, 205},
                          {768, 206}, {1080, 250}, {1440, 300}, {2160, 400}};
    for (const Case& c : cases) EXPECT_EQ(patternSizeForHeight(c.height), c.n) << c.height;
}

// Fixtures are drawn in characters: '.' background, '#' line, 'F' fill seed, 'o' other colour.
const ofColor backgroundColour(30, 150, 205, 255);
// The four colours must stay different from one another, or charOf could not turn pixels back into
// the characters they were drawn from.
const ofColor lineColour(0, 0, 0, 255);
const ofColor fillColour(200, 10, 10, 255);
const ofColor otherColour(0, 200, 100, 255);

ofColor colourOf(char c) {
    switch (c) {
    case '#': return lineColour;
    case 'F': return fillColour;
    case 'o': return otherColour;
    // Any character without a case of its own, '.' included, becomes background, so a mistyped
    // fixture is not reported.
    default: return backgroundColour;
    }
}

char charOf(ofColor c) {
    if (c == lineColour) return '#';
    if (c == fillColour) return 'F';
    if (c == otherColour) return 'o';
    if (c == backgroundColour) return '.';
    // No fixture contains '?', so a pixel of an unexpected colour makes the comparison of pictures
    // fail.
    return '?';
}

void load(const std::vector<std::string>& rows) {
    // The image is square, with its side taken from the number of rows, so each row needs at least
    // that many characters. Loading replaces the shared patternPixels, which floodFill works on
    // and picture reads back.
    const int n = int(rows.size());
    patternPixels.allocate(n, n, 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) patternPixels.setColor(x, y, colourOf(rows[y][x]));
}

std::vector<std::string> picture() {
    std::vector<std::string> rows;
    // Rows are the outer loop, so that each string is one line of the image from left to right, as
    // load expects.
    for (int y = 0; y < patternPixels.getHeight(); ++y) {
        std::string row;
        for (int x = 0; x < patternPixels.getWidth(); ++x) row += charOf(patternPixels.getColor(x, y));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> fill(const std::vector<std::string>& rows) {
    load(rows);
    // No position is passed: the seeds are the pixels that already have the fill colour, drawn as
    // 'F'. The fill spreads from them into background pixels only.
    getPatternRenderer().floodFill(fillColour, backgroundColour);
    return picture();
}

// The wall is closed along sides as well as corners, so the background outside keeps its colour
// although it matches the target.
TEST(PatternFloodFill, FillsTheInsideOfARingAndNothingOutside) {
    EXPECT_EQ(fill({"..........",
                    "..######..",
                    ".##....##.",
                    ".#......#.",
                    ".#...F..#.",
                    ".#......#.",
                    ".##....##.",
                    "..######..",
                    "..........",
                    ".........."}),
              (std::vector<std::string>{"..........",
                                        "..######..",
                                        ".##FFFF##.",
                                        ".#FFFFFF#.",
                                        ".#FFFFFF#.",
                                        ".#FFFFFF#.",
                                        ".##FFFF##.",
                                        "..######..",
                                        "..........",
                                        ".........."}));
}

// Counting x and y from 0, the pixel (2, 6) is filled, but (3, 7) touches it only by a corner,
// with walls at (3, 6) and (2, 7), and stays background.
TEST(PatternFloodFill, StopsAtAnotherColourAndLeaksThroughNoDiagonal) {
    // Two regions touching along a line, the right one already coloured; a diagonal gap in the
    // wall at the bottom is no opening for a 4-connected fill.
    EXPECT_EQ(fill({"..........",
                    ".###.####.",
                    ".#F.#oo.#.",
                    ".#..#oo.#.",
                    ".#..#....#",
                    ".#..#....#",
                    ".#.#.....#",
                    ".##......#",
                    ".#########",
                    ".........."}),
              (std::vector<std::string>{"..........",
                                        ".###.####.",
                                        ".#FF#oo.#.",
                                        ".#FF#oo.#.",
                                        ".#FF#....#",
                                        ".#FF#....#",
                                        ".#F#.....#",
                                        ".##......#",
                                        ".#########",
                                        ".........."}));
}

// What the seed covers does not matter: its left and right neighbours are background and start
// both halves. The rest of the line is not the target colour and stays, and so does the outer ring
// of pixels, which the fill never writes.
TEST(PatternFloodFill, SeedOnTheLineSpreadsIntoBothSides) {
    EXPECT_EQ(fill({"........",
                    "....#...",
                    "....#...",
                    "....F...",
                    "....#...",
                    "....#...",
                    "....#...",
                    "........"}),
              (std::vector<std::string>{"........",
                                        ".FFF#FF.",
                                        ".FFF#FF.",
                                        ".FFFFFF.",
                                        ".FFF#FF.",
                                        ".FFF#FF.",
                                        ".FFF#FF.",
                                        "........"}));
}

TEST(PatternFloodFill, SeedInAnAlreadyFilledRegionStaysOnePixel) {
    load({"........",
          ".######.",
          ".#oooo#.",
          ".#oooo#.",
          ".#oooo#.",
          ".######.",
          "........",
          "........"});
    // Put over an 'o' pixel, the seed has no background neighbour, so there is nowhere to spread.
    // The background outside the wall touches no filled pixel.
    patternPixels.setColor(3, 3, fillColour);
    getPatternRenderer().floodFill(fillColour, backgroundColour);
    EXPECT_EQ(picture(), (std::vector<std::string>{"........",
                                                   ".######.",
                                                   ".#oooo#.",
                                                   ".#oFoo#.",
                                                   ".#oooo#.",
                                                   ".######.",
                                                   "........",
                                                   "........"}));
}

// The scan goes up in x and y, so steps right and down are followed within one pass. Here the
// first pass runs down to (4, 6), two more go left to (2, 6), and four more climb to (2, 2). That
// seventh pass also finishes the top row and the right column, within the nine that a 9-pixel
// image allows.
TEST(PatternFloodFill, TurnsBackUpAndLeftOverLaterPasses) {
    // The seed sits in a pocket; the region runs down, left, up, right and down again. Every
    // step toward smaller x or y waits for the next pass; the whole region still fills.
    EXPECT_EQ(fill({".........",
                    ".#######.",
                    ".#.....#.",
                    ".#.###.#.",
                    ".#.#F#.#.",
                    ".#.#.#.#.",
                    ".#...#.#.",
                    ".#######.",
                    "........."}),
              (std::vector<std::string>{".........",
                                        ".#######.",
                                        ".#FFFFF#.",
                                        ".#F###F#.",
                                        ".#F#F#F#.",
                                        ".#F#F#F#.",
                                        ".#FFF#F#.",
                                        ".#######.",
                                        "........."}));
}

// From the seed at (7, 7), passes 1 to 6 fill x from 6 down to 1, and passes 7 to 9 climb to y 6,
// 5 and 4.
TEST(PatternFloodFill, StopsAfterNPassesAndNeverChangesTheBorder) {
    // Left along the bottom takes one pass per pixel, and so does the way up the left column:
    // the ninth pass of a 9-pixel image ends three pixels short. The border row of background
    // beside the seed is read, never filled.
    EXPECT_EQ(fill({"#########",
                    "#.......#",
                    "#.#######",
                    "#.#######",
                    "#.#######",
                    "#.#######",
                    "#.#######",
                    "#......F.",
                    "#########"}),
              (std::vector<std::string>{"#########",
                                        "#.......#",
                                        "#.#######",
                                        "#.#######",
                                        "#F#######",
                                        "#F#######",
                                        "#F#######",
                                        "#FFFFFFF.",
                                        "#########"}));
}

// Each background pixel may count as both seed and target here. The call must still come to an end
// and leave the picture as it was. It bypasses the fill helper, which passes a different fill
// colour.
TEST(PatternFloodFill, FillEqualToTargetChangesNothingVisible) {
    std::vector<std::string> rows = {"......", ".#..#.", "......", ".####.", "......", "......"};
    load(rows);
    getPatternRenderer().floodFill(backgroundColour, backgroundColour);
    EXPECT_EQ(picture(), rows);
}

// The fill as the scan states it: every inner pixel of every pass, x outer, y inner, in place.
int plainScanFill(ofPixels& pixels, ofColor fill, ofColor target) {
    const int n = pixels.getWidth();
    int passes = 0;
    // The pass limit is the side length, so a long path leading left or up can be left unfinished.
    // The tested fill has to stop at the same point.
    for (int pass = 0; pass < n; ++pass) {
        ++passes;
        bool changed = false;
        // Staying between 1 and n - 2 leaves the border unwritten and keeps all four neighbours
        // inside the image.
        for (int x = 1; x <= n - 2; ++x)
            for (int y = 1; y <= n - 2; ++y)
                if (pixels.getColor(x, y) == target &&
                    (pixels.getColor(x + 1, y) == fill || pixels.getColor(x - 1, y) == fill ||
                     pixels.getColor(x, y + 1) == fill || pixels.getColor(x, y - 1) == fill)) {
                    // Written straight into the image being scanned, so pixels visited later in
                    // this pass already see it. Collecting changes for the end of the pass would
                    // slow the spread right and down and change where the limit cuts it.
                    pixels.setColor(x, y, fill);
                    changed = true;
                }
        // A pass without changes means that no later one can find any. It has already been
        // counted.
        if (!changed) break;
    }
    // A result of n means the limit was reached, with the last pass either still filling or
    // finding nothing to do.
    return passes;
}

TEST(PatternFloodFill, MatchesThePlainScanPassForPassOnRandomMazes) {
    // Random walls of several densities, several seeds, and pass caps that bite: the result
    // must be the plain scan's exactly, including where the N-pass cap cuts a region short.
    unsigned state = 12345;
    // A fixed start value gives the same numbers on each run, so a failing round can be repeated.
    // The upper bits are taken because the low bits of such a generator repeat after short cycles.
    auto random = [&state]() {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    int cutShort = 0;
    for (int round = 0; round < 60; ++round) {
        // Sides run from 6 to 45 and wall densities from 20 to 64 percent, from nearly open images
        // to ones broken into small pockets.
        const int n = 6 + int(random() % 40);
        const int wallPercent = 20 + int(random() % 45);
        patternPixels.allocate(n, n, 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                patternPixels.setColor(x, y, int(random() % 100) < wallPercent ? lineColour : backgroundColour);
        // One to three seeds, which may fall on walls, on the border or on each other; both fills
        // must treat these alike.
        for (int seeds = 1 + int(random() % 3); seeds > 0; --seeds)
            patternPixels.setColor(int(random() % n), int(random() % n), fillColour);
        // Copied before either fill runs, so that both start from the same image.
        ofPixels expected = patternPixels;
        int passes = plainScanFill(expected, fillColour, backgroundColour);
        cutShort += passes == n;
        getPatternRenderer().floodFill(fillColour, backgroundColour);
        // Compares the raw bytes, so every channel of every pixel has to agree. The first round
        // that differs ends the test and is named with its size.
        ASSERT_EQ(std::vector<unsigned char>(patternPixels.getPixels(), patternPixels.getPixels() + patternPixels.size()),
                  std::vector<unsigned char>(expected.getPixels(), expected.getPixels() + expected.size()))
            << "round " << round << ", n " << n;
    }
    // Guards the test itself: if no round reached the limit, the comparison would say nothing
    // about how the limit is handled.
    EXPECT_GT(cutShort, 0) << "some rounds should reach the pass cap";
}

// ---------------------------------------------------------------------------------------------

PatternArms numberArms(float turn3, float turn2) {
    // The kind is not set, so it stays as PatternArms starts out; the tests that need vector arms
    // set it themselves.
    PatternArms arms;
    arms.turn3 = turn3;
    arms.turn2 = turn2;
    arms.lengths[0] = 1;
    return arms;
}

// Seeds as angles (degrees, clockwise on the image) and distances from the image centre.
std::vector<float> seedAngles(const SeedStep& step, const PatternArms& arms, int n, bool downward = false) {
    std::vector<float> angles;
    // Halved as a float, so an odd size keeps its half pixel.
    const float half = float(n) / 2;
    for (const SeedPixel& s : seedPixels(step, arms, n)) {
        // With y pointing down, atan2(dy, dx) grows clockwise on the image. The downward form
        // grows clockwise too, but has its zero below the centre: a seed straight to the left
        // gives 90 there.
        float dx = float(s.x) - half, dy = float(s.y) - half;
        // The downward rings start below the centre: measure from +y there.
        double a = downward ? std::atan2(-dx, dy) : std::atan2(dy, dx);
        // The result lies between -180 and 180, so the tests bring their expected angles into that
        // range with std::remainder.
        angles.push_back(float(a * 180 / M_PI));
    }
    return angles;
}

TEST(PatternSeeds, RateRingPlacesOneSeedPerStartedTurnOfPositiveTurn2) {
    const SeedStep rate = patternRecipe(10).seeds[2];
    // Stops the test if the recipe's steps are rearranged, since the numbers below hold for this
    // kind of ring only.
    ASSERT_EQ(rate.kind, SeedKind::RateRing);
    std::vector<float> angles = seedAngles(rate, numberArms(0, 4.5f), 400);
    // A turn2 of 4.5 counts as five started turns, while the step between seeds is 360 / 4.5 = 80
    // degrees.
    ASSERT_EQ(angles.size(), 5u);
    for (size_t i = 0; i < angles.size(); ++i) {
        // Seed 3 lies at 240 degrees, which becomes -120.
        float expected = std::remainder(80.0f * float(i), 360.0f);
        // Seeds sit on whole pixels, so their angles only come close to the exact ones.
        EXPECT_NEAR(angles[i], expected, 0.5f) << i;
    }
    // Zero and negative values give no seeds at all, unlike the rings in the next test, which
    // count the magnitude.
    EXPECT_TRUE(seedPixels(rate, numberArms(0, 0), 400).empty());
    EXPECT_TRUE(seedPixels(rate, numberArms(0, -3), 400).empty());
}

TEST(PatternSeeds, GuardedAndDownwardRingsCountMagnitudeButStepBySign) {
    const SeedStep guarded = paletteRecipe(0).seeds[1];
    const SeedStep downward = patternRecipe(16).seeds[2];
    ASSERT_EQ(guarded.kind, SeedKind::GuardedRing);
    ASSERT_EQ(downward.kind, SeedKind::DownwardRing);

    // A turn2 of -5 still gives five seeds, 72 degrees apart and going clockwise from the right.
    std::vector<float> g = seedAngles(guarded, numberArms(0, -5), 400);
    ASSERT_EQ(g.size(), 5u);
    for (size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i], std::remainder(72.0f * i, 360.0f), 1.0f) << i;

    // The same -5 gives five seeds here as well, but they go the other way round, starting from
    // below the centre.
    std::vector<float> d = seedAngles(downward, numberArms(0, -5), 400, true);
    ASSERT_EQ(d.size(), 5u);
    for (size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], std::remainder(-72.0f * i, 360.0f), 1.0f) << i;
    // Seed 0 lies straight below the centre, at 0.33 N.
    SeedPixel first = seedPixels(downward, numberArms(0, -5), 400)[0];
    EXPECT_EQ(first.x, 200);
    // 0.33 of 400 is 132, added to the centre's 200 because y grows downwards.
    EXPECT_EQ(first.y, 200 + 132);
}

TEST(PatternSeeds, TipRingCirclesTheArmsSumDirectionInHalfSteps) {
    const SeedStep tip = patternRecipe(4).seeds[2];
    ASSERT_EQ(tip.kind, SeedKind::TipRing);
    PatternArms arms;
    arms.kind = PatternArmsKind::Vector;
    arms.vectors[0] = {0, 3};
    arms.vectors[1] = {0, 1};
    arms.startAngle = 10;
    // The sum points along +y (90 degrees); seed i at 90 + (i + 0.5) 360/21 + 10.
    std::vector<float> angles = seedAngles(tip, arms, 400);
    // The step is 360 / 21, about 17.14 degrees, and the half step puts seed 0 at 108.57. Seed 5
    // comes to 194.29, which is compared as -165.71.
    ASSERT_EQ(angles.size(), 21u);
    for (size_t i = 0; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i], std::remainder(100 + (i + 0.5f) * 360.0f / 21, 360.0f), 0.5f) << i;

    arms.vectors[1] = {0, -3};  // a zero sum: every seed falls on the centre
    for (const SeedPixel& s : seedPixels(tip, arms, 400)) {
        EXPECT_EQ(s.x, 200);
        EXPECT_EQ(s.y, 200);
    }
}

TEST(PatternSeeds, CentreOfAnOddImageIsItsMiddlePixel) {
    const SeedStep centre = patternRecipe(8).seeds[0];
    ASSERT_EQ(centre.kind, SeedKind::Centre);
    // An odd 205 has pixels 0 to 204, and 205 / 2 cut to 102 leaves 102 on each side. An even 200
    // has no single middle pixel, and 100 is the second of the two nearest.
    for (int n : {205, 200}) {
        SeedPixel s = seedPixels(centre, numberArms(0, 1), n)[0];
        EXPECT_EQ(s.x, n / 2);
        EXPECT_EQ(s.y, n / 2);
    }
}

// Six seeds stand 60 degrees apart in each ring. The outer ring begins at the start angle of 15,
// the inner one half a step further on at 45, so its seeds lie between the outer ones. The last
// outer seed, at 15 + 5 * 60 = 315, is compared as -45.
TEST(PatternSeeds, RingsFollowTheVectorStartAngle) {
    const SeedStep outer = patternRecipe(7).seeds[2];
    const SeedStep inner = patternRecipe(7).seeds[3];
    PatternArms arms;
    arms.kind = PatternArmsKind::Vector;
    arms.startAngle = 15;
    std::vector<float> a = seedAngles(outer, arms, 400), b = seedAngles(inner, arms, 400);
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_NEAR(a[0], 15, 0.5f);
    EXPECT_NEAR(b[0], 45, 0.5f);
    EXPECT_NEAR(a[5], std::remainder(315.0f, 360.0f), 0.5f);
}

// Palettes 0 and 4 are the ends of the range and have different backgrounds, so an index that is
// ignored or shifted shows up.
TEST(PatternPalette, EachOfTheFivePalettesColoursBuilder15) {
    PatternRecipe p0 = paletteRecipe(0), p4 = paletteRecipe(4);
    EXPECT_EQ(p0.background, ofColor(17, 100, 150, 255));
    EXPECT_EQ(p4.background, ofColor(100, 34, 17, 255));
    EXPECT_EQ(p4.seeds[1].colour, ofColor(144, 74, 27, 255));
    EXPECT_EQ(p4.strokes[0].colour, ofColor(155, 70, 35, 255));
    EXPECT_EQ(p4.strokes[1].colour, ofColor(190, 80, 0, 255));
    // The same red, green and blue as the first stroke, but with alpha 0.
    EXPECT_EQ(p4.previewClear, ofColor(155, 70, 35, 0));
}

}  // namespace
