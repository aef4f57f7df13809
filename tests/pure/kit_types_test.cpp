/*
 * Pins down the edge behaviour of the kit's value types: colours, vectors, segment intersection
 * and pixel buffers. Most checks feed in values at or past a limit and expect a defined result,
 * such as a clamped channel, a zero vector, an untouched output or transparent black. The larger
 * tables name their input on failure, so a broken row can be found without a debugger. Colours are
 * compared with their own operator== in the pixel tests as well, so a fault in the colour tests
 * can also show up there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/types.h"

namespace {

const float floatNaN = std::numeric_limits<float>::quiet_NaN();
const float floatInfinity = std::numeric_limits<float>::infinity();

struct ChannelCase {
    float in;
    int out;
};

TEST(KitColour, ChannelsSaturateInsteadOfWrapping) {
    // Fractions are cut off, not rounded: 127.9 gives 127 and 254.999 gives 254. Conversion modulo
    // 256 would turn 265 into 9 and 1020 into 252, where both must be 255. NaN counts as 0, while
    // the infinities go to the nearer end.
    const ChannelCase cases[] = {
        {0, 0},       {255, 255},  {127.9f, 127}, {0.99f, 0},   {300, 255}, {1020, 255}, {265, 255},
        {-48, 0},     {-0.5f, 0},  {-1e9f, 0},    {1e9f, 255},
        {floatNaN, 0},  {floatInfinity, 255}, {-floatInfinity, 0},
        {254.999f, 254},
    };
    for (const auto& c : cases) EXPECT_EQ(int(kit::clampChannel(c.in)), c.out) << "input " << c.in;
}

TEST(KitColour, ConstructorsClampEveryChannel) {
    const ofColor c(300, -48, 127.9f, floatNaN);
    EXPECT_EQ(c, ofColor(255, 0, 127, 0));
    EXPECT_EQ(int(c.r), 255);
    EXPECT_EQ(int(c.g), 0);
    EXPECT_EQ(int(c.b), 127);
    EXPECT_EQ(int(c.a), 0);

    // With two arguments the first fills red, green and blue, and the second is alpha.
    const ofColor grey(1020, -3);
    EXPECT_EQ(int(grey.r), 255);
    EXPECT_EQ(int(grey.g), 255);
    EXPECT_EQ(int(grey.b), 255);
    EXPECT_EQ(int(grey.a), 0);

    // The second argument replaces the alpha of the copied colour, 40 here, and is clamped like
    // any other channel.
    const ofColor withAlpha(ofColor(10, 20, 30, 40), 265);
    EXPECT_EQ(withAlpha, ofColor(10, 20, 30, 255));
}

TEST(KitColour, DefaultIsOpaqueWhiteAndAlphaDefaultsToOpaque) {
    EXPECT_EQ(ofColor(), ofColor(255, 255, 255, 255));
    EXPECT_EQ(int(ofColor(12).a), 255);
    EXPECT_EQ(int(ofColor(1, 2, 3).a), 255);
}

TEST(KitColour, EqualityLooksAtAllFourChannels) {
    const ofColor base(10, 20, 30, 40);
    EXPECT_EQ(base, ofColor(10, 20, 30, 40));
    EXPECT_NE(base, ofColor(11, 20, 30, 40));
    EXPECT_NE(base, ofColor(10, 21, 30, 40));
    EXPECT_NE(base, ofColor(10, 20, 31, 40));
    EXPECT_NE(base, ofColor(10, 20, 30, 41));
}

TEST(KitVectors, NormalisingZeroLeavesZeroWithoutNaN) {
    // A zero vector has length 0, so dividing by it would give NaN in each component.
    ofVec2f v2;
    v2.normalize();
    EXPECT_EQ(v2.x, 0.0f);
    EXPECT_EQ(v2.y, 0.0f);
    const ofVec3f v3 = ofVec3f().getNormalized();
    EXPECT_FALSE(std::isnan(v3.x) || std::isnan(v3.y) || std::isnan(v3.z));
    EXPECT_EQ(v3.length(), 0.0f);

    // The length is 5, from 9 + 16 = 25, which gives 3/5 and 4/5.
    const ofVec3f n = ofVec3f(3, 0, 4).getNormalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    EXPECT_FLOAT_EQ(ofVec3f(1, 0, 0).cross(ofVec3f(0, 1, 0)).z, 1.0f);
}

struct SegmentCase {
    const char* name;
    ofVec3f a1, a2, b1, b2;
    bool meets;
    float x, y;
};

TEST(KitSegments, IntersectionTable) {
    // End points belong to a segment, so touching counts as meeting. Parallel segments never meet,
    // even when they overlap on one line, and neither does a segment of zero length, although (2,
    // 2) lies on the other one. In "lines cross outside both" the lines meet at (1.5, 1.5), past
    // the end of each segment.
    const SegmentCase cases[] = {
        {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, 5, 5},
        {"end point touches middle", {0, 0}, {10, 0}, {5, 0}, {5, 7}, true, 5, 0},
        {"shared end points", {0, 0}, {4, 4}, {4, 4}, {8, 0}, true, 4, 4},
        {"beyond the end of b", {0, 0}, {10, 0}, {5, 1}, {5, 7}, false, 0, 0},
        {"lines cross outside both", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false, 0, 0},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false, 0, 0},
        {"collinear overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, 0, 0},
        {"degenerate point", {2, 2}, {2, 2}, {0, 0}, {4, 4}, false, 0, 0},
        {"z is ignored", {0, 0, 7}, {10, 10, -3}, {0, 10, 2}, {10, 0, 9}, true, 5, 5},
    };
    for (const auto& c : cases) {
        // -99 is no expected coordinate in the table, so any write on a miss shows.
        ofVec3f out(-99, -99, -99);
        EXPECT_EQ(ofLineSegmentIntersection(c.a1, c.a2, c.b1, c.b2, out), c.meets) << c.name;
        if (c.meets) {
            EXPECT_NEAR(out.x, c.x, 1e-5) << c.name;
            EXPECT_NEAR(out.y, c.y, 1e-5) << c.name;
            EXPECT_EQ(out.z, 0.0f) << c.name;
        } else {
            // The caller pre-sets `out` and relies on it surviving a miss.
            EXPECT_EQ(out.x, -99.0f) << c.name;
            EXPECT_EQ(out.y, -99.0f) << c.name;
            EXPECT_EQ(out.z, -99.0f) << c.name;
        }
    }
}

TEST(KitPixels, LayoutIsRgbaRowsTopFirstWithoutPadding) {
    ofPixels p;
    p.allocate(3, 2, 4);
    ASSERT_TRUE(p.isAllocated());
    EXPECT_EQ(p.getWidth(), 3);
    EXPECT_EQ(p.getHeight(), 2);
    EXPECT_EQ(p.getNumChannels(), 4);
    EXPECT_EQ(p.size(), 3u * 2u * 4u);
    for (std::size_t i = 0; i < p.size(); ++i) ASSERT_EQ(p.getPixels()[i], 0) << "fresh pixels are zeroed";

    p.setColor(2, 1, ofColor(1, 2, 3, 4));
    // Row 1 of a three-pixel-wide image starts at pixel 3, so (2, 1) is pixel 5 and its bytes are
    // 20 to 23, the last four of 24.
    const unsigned char* raw = p.getPixels() + (1 * 3 + 2) * 4;
    EXPECT_EQ(raw[0], 1);
    EXPECT_EQ(raw[1], 2);
    EXPECT_EQ(raw[2], 3);
    EXPECT_EQ(raw[3], 4);

    p.getPixels()[(0 * 3 + 1) * 4 + 2] = 200;  // blue of (1, 0), written raw
    EXPECT_EQ(p.getColor(1, 0), ofColor(0, 0, 200, 0));
    EXPECT_EQ(p.getColor(2, 1), ofColor(1, 2, 3, 4));
}

TEST(KitPixels, OutOfRangeReadsTransparentBlack) {
    ofPixels p;
    p.allocate(2, 2, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) p.setColor(x, y, ofColor(9, 9, 9, 9));
    // One step past each of the four edges, then a point far beyond both.
    const int outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1000000, 1000000}};
    for (const auto& xy : outside) EXPECT_EQ(p.getColor(xy[0], xy[1]), ofColor(0, 0, 0, 0));
}

TEST(KitPixels, OutOfRangeWriteChangesNothing) {
    ofPixels p;
    p.allocate(2, 2, 4);
    // In a debug build the write must die with a message holding "contains", and that happens in a
    // child process. With NDEBUG it runs right here, and the loop below checks that it was
    // dropped. x = 2 is past the row but not past the buffer: unchecked, it would land on (0, 1),
    // at byte 8.
    EXPECT_DEBUG_DEATH(p.setColor(2, 0, ofColor(7, 7, 7, 7)), "contains");
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p.getPixels()[i], 0);
}

TEST(KitPixels, RefusesOtherChannelCountsAndEmptySizes) {
    ofPixels p;
    p.allocate(4, 4, 4);
    testing::internal::CaptureStderr();
    p.allocate(8, 8, 3);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[error] ofPixels: "), std::string::npos) << log;
    EXPECT_EQ(p.getWidth(), 4) << "a refused allocation keeps the old pixels";

    // An empty size is not refused like a wrong channel count: it gives up the old pixels, and the
    // height reads 0 although 5 was asked for.
    p.allocate(0, 5, 4);
    EXPECT_FALSE(p.isAllocated());
    EXPECT_EQ(p.getPixels(), nullptr);
    EXPECT_EQ(p.getWidth(), 0);
    EXPECT_EQ(p.getHeight(), 0);

    p.allocate(2, 2, 4);
    // After clear() a read has no buffer behind it and must still give transparent black, even at
    // (0, 0).
    p.clear();
    EXPECT_FALSE(p.isAllocated());
    EXPECT_EQ(p.getColor(0, 0), ofColor(0, 0, 0, 0));
}

}  // namespace
