// The rules of chapter 2 that work on colours and clocks: the finale's rhythm, its samples and
// the mosaic built from them, the opacities that must saturate instead of wrapping, and the
// spiral level's scatter drawn from rand().
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "chapters/Chapter2Finale.h"
#include "chapters/Chapter2Levels.h"

namespace {

constexpr float beatsPerSecond = 0.54f;

TEST(Chapter2Finale, PulseFollowsTheRhythm) {
    struct Case {
        float beats;
        bool finale;
        float pulse;
        int phase;
    };
    const Case cases[] = {
        // Before the finale four phases of one beat each: growing, large, shrinking, small.
        {0.5f, false, 0.5f, 0}, {1.5f, false, 1, 1}, {2.25f, false, 0.75f, 2}, {3.5f, false, 0, 3},
        {4.25f, false, 0.25f, 0},
        // During it a triangle of two beats.
        {4.25f, true, 0.25f, 0}, {5.25f, true, 0.75f, 1}, {6.5f, true, 0.5f, 2},
    };
    for (const Case& c : cases) {
        const FinaleBeat b = finaleBeatAt(c.beats / beatsPerSecond, c.finale);
        EXPECT_NEAR(b.pulse, c.pulse, 1e-3f) << c.beats << (c.finale ? " in the finale" : "");
        EXPECT_EQ(b.phase(), c.phase) << c.beats;
        EXPECT_NEAR(b.scale(), 0.8f * c.pulse + 0.3f, 1e-3f);
    }
}

// An entry's opacity rises fast to 200, then jumps to full; a long frame must not carry it past
// 255 (kept in a byte it would wrap round to a near-transparent value and flash).
TEST(Chapter2Finale, PaletteOpacityRisesAndSaturates) {
    struct Case {
        float alpha, dt, risen;
    };
    const Case cases[] = {
        {0, 1.0f / 60, 955.0f / 60}, {150, 0.04f, 188.2f}, {199, 0.06f, 255}, {150, 0.2f, 255},
        {200, 0.001f, 255},          {255, 0.1f, 255},
    };
    for (const Case& c : cases) EXPECT_NEAR(finaleRisenAlpha(c.alpha, c.dt), c.risen, 1e-3f) << c.alpha << ", " << c.dt;

    // At 60 frames a second an entry is fully shown 14 frames after it first appears.
    float alpha = 0;
    int frames = 0;
    while (alpha < 255 && frames < 100) {
        alpha = finaleRisenAlpha(alpha, 1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 14);
}

TEST(Chapter2Finale, PalettesStartAsSevenHiddenColours) {
    const Chapter2FinaleState state;
    for (int entry = 0; entry < finalePaletteSize; ++entry) {
        const FinaleColour& a = state.paletteA[entry];
        const FinaleColour& first = state.paletteA[entry - entry % finaleColumns];
        EXPECT_EQ(a.alpha, 0) << entry;
        EXPECT_EQ(std::make_pair(a.r, std::make_pair(a.g, a.b)), std::make_pair(first.r, std::make_pair(first.g, first.b)))
            << "entry " << entry << " differs from the rest of its colour";
        EXPECT_EQ(state.paletteB[entry].r, a.r);
        EXPECT_EQ(state.paletteB[entry].alpha, 0);
    }
    EXPECT_NE(state.paletteA[0].r, state.paletteA[finaleColumns * 6].r);
}

TEST(Chapter2Finale, SamplesComeFourTimesASecondWhileTheFinaleRuns) {
    struct Case {
        float t, previous;
        bool finale;
        float countdown;
        int count;
        bool sample;
    };
    const float tick = 1 / 4.32f;
    const Case cases[] = {
        {10 * tick + 0.001f, 10 * tick - 0.01f, true, 20, 0, true},     // a tick passed
        {10 * tick + 0.02f, 10 * tick + 0.005f, true, 20, 0, false},    // no tick in between
        {10 * tick + 0.001f, 10 * tick - 0.01f, false, 20, 0, false},   // before the finale
        {10 * tick + 0.001f, 10 * tick - 0.01f, true, 8, 0, false},     // 8 s or less left
        {10 * tick + 0.001f, 10 * tick - 0.01f, true, 8.01f, 255, true},
        {10 * tick + 0.001f, 10 * tick - 0.01f, true, 20, 256, false},  // all samples taken
    };
    for (const Case& c : cases)
        EXPECT_EQ(finaleTakesSample(c.t, c.previous, c.finale, c.countdown, c.count), c.sample)
            << c.t << " after " << c.previous << " count " << c.count;

    int samples = 0;
    float previous = 20;
    for (int frame = 1; frame <= 600; ++frame) {
        const float t = 20 + float(frame) / 60;
        if (finaleTakesSample(t, previous, true, 30, samples)) ++samples;
        previous = t;
    }
    EXPECT_NEAR(samples, 43, 1) << "in ten seconds";
}

// However many samples there are, a quadrilateral is shown only once its four corners exist,
// and every palette entry belongs to at most one of them.
TEST(Chapter2Finale, MosaicNeverReadsASampleNotYetTaken) {
    size_t previous = 0;
    for (int count = 0; count <= finaleMaxSamples; ++count) {
        const std::vector<MosaicQuad> quads = finaleMosaic(count);
        EXPECT_GE(quads.size(), previous) << "a quadrilateral disappeared at " << count;
        previous = quads.size();
        std::set<std::pair<bool, int>> entries;
        for (const MosaicQuad& q : quads) {
            for (int corner : q.corners) ASSERT_LT(corner, count) << "with " << count << " samples";
            ASSERT_GE(q.entry, 0);
            ASSERT_LT(q.entry, finalePaletteSize);
            EXPECT_TRUE(entries.insert({q.paletteB, q.entry}).second) << "entry " << q.entry << " shared";
        }
    }
    EXPECT_TRUE(finaleMosaic(34).empty());
    ASSERT_EQ(finaleMosaic(35).size(), 1u) << "the first quadrilateral needs 35 samples";
    EXPECT_FALSE(finaleMosaic(35)[0].paletteB);
    // Set B's quadrilateral of row 6, column 7 would need a 257th sample.
    EXPECT_EQ(finaleMosaic(finaleMaxSamples).size(), size_t(2 * finalePaletteSize - 1));
}

TEST(Chapter2Colours, SmallDiscChannelsSaturate) {
    struct Case {
        int n;
        ofColor colour;
    };
    const Case cases[] = {
        {0, ofColor(150, 255, 255)},   {19, ofColor(255, 103, 27)},  // 302 shows as 255
        {28, ofColor(255, 255, 72)},   // 264 shows as 255
        {29, ofColor(255, 255, 255)},  {58, ofColor(139, 255, 139)},
    };
    for (const Case& c : cases) {
        const ofColor got = smallDiscColour(c.n);
        EXPECT_TRUE(got == c.colour) << "disc " << c.n << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
}

// rand() returns up to 2^31 - 1 here: one past it must not overflow.
TEST(Chapter2Scatter, FractionOfTheWholeRandomRange) {
    const std::pair<int, float> cases[] = {{0, 0.01f}, {98, 0.99f}, {99, 0}, {12345, 0.46f}, {2147483647, 0.48f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(scatterFraction(c.first), c.second) << c.first;
}

}  // namespace
