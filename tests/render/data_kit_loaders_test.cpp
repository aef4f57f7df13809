// The generated data through the kit's own loaders, as the game reads it: every picture decodes
// to the pixels libpng sees, upright, at its size; every sound opens with its length.
#include <gtest/gtest.h>

#include "kit/harness.h"
#include "kit/of.h"
#include "pure/data_support.h"

using namespace datatest;
using datagen::Entry;
using datagen::Kind;

namespace {

class IdleApp : public ofBaseApp {};

class DataKitLoaders : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static IdleApp app;
        kit::harness::Options o;
        o.windowWidth = 64;
        o.windowHeight = 36;  // the build's generated data is the default folder
        kit::harness::configure(o);
        ofSetupOpenGL(64, 36, OF_WINDOW);
        ofRunApp(&app);
    }
    static void TearDownTestSuite() { kit::harness::finish(); }
};

// Rows sampled from the top, the middle and the bottom: enough to catch a flip or a swap.
TEST_F(DataKitLoaders, EveryPictureLoadsUprightWithStraightAlpha) {
    for (const Entry& e : datagen::catalogueEntries) {
        if (e.kind != Kind::Picture) continue;
        SCOPED_TRACE(e.path);
        std::string name = std::string(e.path).substr(5);  // relative to the data folder
        ofImage image;
        ASSERT_TRUE(image.loadImage(name));
        ASSERT_EQ(int(image.getWidth()), e.width);
        ASSERT_EQ(int(image.getHeight()), e.height);
        EXPECT_TRUE(image.isAllocated());
        Png reference = readPng(gamePath(e.path));
        ASSERT_TRUE(reference.ok);
        ofPixels& px = image.getPixelsRef();
        for (int y : {0, e.height / 3, e.height / 2, e.height - 1})
            for (int x = 0; x < e.width; x += std::max(1, e.width / 16)) {
                ofColor c = px.getColor(x, y);
                const unsigned char* r = reference.at(x, y);
                ASSERT_TRUE(c.r == r[0] && c.g == r[1] && c.b == r[2] && c.a == r[3]) << "pixel " << x << ", " << y;
            }
    }
}

TEST_F(DataKitLoaders, EverySoundLoadsWholeAndStreamedWithItsLength) {
    for (const Entry& e : datagen::catalogueEntries) {
        if (e.kind != Kind::Sound) continue;
        SCOPED_TRACE(e.path);
        std::string name = std::string(e.path).substr(5);
        for (bool stream : {false, true}) {
            ofSoundPlayer player;
            ASSERT_TRUE(player.loadSound(name, stream)) << (stream ? "streamed" : "whole");
            EXPECT_NEAR(player.getLengthSeconds(), e.seconds, 0.06);
        }
    }
}

}  // namespace
