// The image bank on a real context: 2D targets whatever the rectangle switch, repeat against
// clamp, mipmaps, empty members drawing plain colour, and pictures upright.
#include <gtest/gtest.h>

#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core_gl_support.h"

namespace {

using coregl::describe;
using coregl::near;

const ofColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);

class CoreImageBank : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        coregl::start();
        // Top half red, bottom half blue: shows whether a picture is upright.
        auto topRed = [](int, int y) { return y < 2 ? red : blue; };
        // Left column red, right column green: shows repeat against clamp along s.
        auto leftRed = [](int x, int) { return x < 1 ? red : green; };
        coregl::writeImage("0.png", 4, 4, topRed);
        coregl::writeImage("bg.png", 2, 2, leftRed);
        coregl::writeImage("bg2.png", 2, 2, leftRed);
        coregl::writeImage("tile0.png", 2, 2, leftRed);
        coregl::writeImage("masjedLayer0.png", 4, 4, topRed);
        ofEnableArbTex();
        getImageBank().load();
    }

    // Draws a 40 px wide quad at the window's left edge with the image repeated texU times.
    static ofPixels drawStrip(ofImage& image, float texU) {
        coregl::runFrame([&] {
            ofBackground(0, 255);
            ofSetColor(255, 255, 255, 255);
            image.bind();
            DrawHelper::drawQuad(20, 20, 40, 40, texU, 1);
            image.unbind();
        });
        return coregl::grab();
    }
};

TEST_F(CoreImageBank, TexturesAreNormalisedAlthoughTheSwitchIsOnAgain) {
    EXPECT_TRUE(kit::usingArbTex());
    ImageBank& bank = getImageBank();
    for (ofImage* image : {&bank.numbered[0], &bank.bg, &bank.bg2, &bank.tile0, &bank.masjedLayer0}) {
        ASSERT_TRUE(image->isAllocated());
        EXPECT_EQ(image->getTextureReference().getTarget(), GLenum(GL_TEXTURE_2D));
    }
    // Images made after the bank get the kit's rectangle textures again.
    ofImage later;
    ASSERT_TRUE(later.loadImage("bg.png"));
    EXPECT_EQ(later.getTextureReference().getTarget(), GLenum(GL_TEXTURE_RECTANGLE));
}

TEST_F(CoreImageBank, RepeatingBackgroundsRepeatAndThePlainOneClamps) {
    // With texU 2, x = 25 samples s = 1.25: the left (red) column again when repeating,
    // the right (green) edge when clamped. x = 5 is red either way.
    struct Case {
        const char* name;
        ofImage* image;
        ofColor at25;
    } cases[] = {{"bg2", &getImageBank().bg2, red}, {"tile0", &getImageBank().tile0, red}, {"bg", &getImageBank().bg, green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ofPixels p = drawStrip(*c.image, 2);
        EXPECT_TRUE(near(p.getColor(5, 20), red, 24)) << describe(p.getColor(5, 20));
        EXPECT_TRUE(near(p.getColor(15, 20), green, 24)) << describe(p.getColor(15, 20));
        EXPECT_TRUE(near(p.getColor(25, 20), c.at25, 24)) << describe(p.getColor(25, 20));
    }
}

TEST_F(CoreImageBank, MipmappedImagesHaveTheirChainAndTheOthersKeepLinear) {
    ImageBank& bank = getImageBank();
    struct Case {
        const char* name;
        ofImage* image;
        GLint minFilter;
        bool chain;
    } cases[] = {{"0.png", &bank.numbered[0], GL_LINEAR_MIPMAP_LINEAR, true},
                 {"bg.png", &bank.bg, GL_LINEAR, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.image->bind();
        GLint minFilter = 0, magFilter = 0, level1Width = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1Width);
        c.image->unbind();
        EXPECT_EQ(minFilter, c.minFilter);
        EXPECT_EQ(magFilter, GL_LINEAR);
        if (c.chain) {
            EXPECT_GT(level1Width, 0);
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CoreImageBank, UnusedSlotsAndMissingFilesStayEmpty) {
    ImageBank& bank = getImageBank();
    for (int i = 13; i < ImageBank::numberedCount; ++i) EXPECT_FALSE(bank.numbered[i].isAllocated()) << i;
    EXPECT_FALSE(bank.numberedM[0].isAllocated());
    EXPECT_FALSE(bank.numbered[1].isAllocated());  // no "1.png" in this data folder
    EXPECT_FALSE(bank.davat.isAllocated());
    // Mipmapping the missing ones raised no GL error.
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST_F(CoreImageBank, AnEmptyImageBoundDrawsThePlainColour) {
    coregl::runFrame([] {
        ofBackground(0, 255);
        getImageBank().bg.bind();  // leave a real texture enabled first
        getImageBank().bg.unbind();
        ofSetColor(0, 255, 0, 255);
        getImageBank().davat.bind();
        DrawHelper::drawQuad(20, 20, 20, 20, 1, 1);
        getImageBank().davat.unbind();
    });
    const ofPixels p = coregl::grab();
    EXPECT_TRUE(near(p.getColor(20, 20), green, 0)) << describe(p.getColor(20, 20));
}

TEST_F(CoreImageBank, PicturesShowUprightInTheWindowAndInABuffer) {
    // masjedLayer0 has no mipmaps, numbered[0] has: both must keep the top row at t = 0.
    for (ofImage* image : {&getImageBank().masjedLayer0, &getImageBank().numbered[0]}) {
        const ofPixels p = drawStrip(*image, 1);
        EXPECT_TRUE(near(p.getColor(20, 5), red)) << describe(p.getColor(20, 5));
        EXPECT_TRUE(near(p.getColor(20, 35), blue)) << describe(p.getColor(20, 35));
    }

    ofFbo fbo;
    fbo.allocate(40, 40, GL_RGBA);
    coregl::runFrame([&] {
        fbo.begin();
        ofBackground(0, 255);
        ofSetColor(255, 255, 255, 255);
        getImageBank().masjedLayer0.bind();
        DrawHelper::drawQuad(20, 20, 40, 40, 1, 1);
        getImageBank().masjedLayer0.unbind();
        fbo.end();
    });
    ofPixels p;
    fbo.readToPixels(p);
    ASSERT_EQ(p.getHeight(), 40);
    EXPECT_TRUE(near(p.getColor(20, 5), red)) << describe(p.getColor(20, 5));
    EXPECT_TRUE(near(p.getColor(20, 35), blue)) << describe(p.getColor(20, 35));
}

TEST_F(CoreImageBank, APositiveAngleTurnsClockwiseInTheWindowAndInABuffer) {
    // A quarter turn clockwise carries the picture's top (red) to the right, its bottom to the left.
    auto drawTurned = [] {
        ofBackground(0, 255);
        ofSetColor(255, 255, 255, 255);
        getImageBank().masjedLayer0.bind();
        DrawHelper::drawRotatedQuad(20, 20, 40, 40, 1, 1, 90);
        getImageBank().masjedLayer0.unbind();
    };
    coregl::runFrame(drawTurned);
    ofPixels window = coregl::grab();

    ofFbo fbo;
    fbo.allocate(40, 40, GL_RGBA);
    coregl::runFrame([&] {
        fbo.begin();
        drawTurned();
        fbo.end();
    });
    ofPixels buffer;
    fbo.readToPixels(buffer);

    for (const ofPixels* p : {&window, &buffer}) {
        EXPECT_TRUE(near(p->getColor(35, 20), red)) << describe(p->getColor(35, 20));
        EXPECT_TRUE(near(p->getColor(5, 20), blue)) << describe(p->getColor(5, 20));
    }
}

}  // namespace
