// A mostly clear picture drawn over only the parts its ink can reach shows what its whole quad
// shows: drawn larger, smaller or texel for pixel, off whole pixels, mirrored, stretched, turned by
// a quarter and off the window's axes. Ink on the tiles' corners and edges filters into the tiles
// beside them. What an opaque disc drawn afterwards hides, and the rows above the first one drawn,
// are left out with the same picture left on the window.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/DrawHelper.h"
#include "core/InkedPicture.h"
#include "core_gl_support.h"
#include "kit/render.h"

namespace {

constexpr int texW = 96, texH = 64;

class CoreInkedPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { coregl::start(); }

    struct Texel {
        int x, y;
        ofColor colour;
    };
    static ofPixels clearBut(std::initializer_list<Texel> inked) {
        ofPixels ink;
        ink.allocate(texW, texH, 4);
        for (int y = 0; y < texH; ++y)
            for (int x = 0; x < texW; ++x) ink.setColor(x, y, ofColor(0, 0, 0, 0));
        for (const Texel& texel : inked) ink.setColor(texel.x, texel.y, texel.colour);
        return ink;
    }
    // Clear but for a few texels: on a tile's corner, on its edges and a few texels off them, in
    // the picture's corners, and one translucent.
    static ofPixels inkPixels() {
        return clearBut({{15, 15, ofColor(255, 0, 0)},
                         {16, 31, ofColor(0, 255, 0)},
                         {47, 0, ofColor(0, 0, 255)},
                         {95, 63, ofColor(255, 255, 255)},
                         {32, 20, ofColor(255, 255, 0, 90)},
                         {0, 40, ofColor(0, 255, 255)},
                         {34, 50, ofColor(255, 0, 255)},
                         {61, 45, ofColor(255, 128, 0)},
                         {77, 3, ofColor(90, 255, 90)}});
    }

    static void setPicture(InkedPicture& picture, const ofPixels& pixels) {
        ofDisableArbTex();
        picture.image.setFromPixels(pixels);
        ofEnableArbTex();
    }

    // The window after drawing the picture as `quad` shows it, over the parts or whole, and what
    // `after` draws over it.
    static ofPixels drawn(
        InkedPicture& picture, const PictureQuad& quad, bool whole, const PictureHidden& hidden = {},
        const std::function<void()>& after = [] {}) {
        coregl::runFrame([&] {
            ofBackground(0, 0, 0, 255);
            ofSetColor(255, 255, 255, 200);
            picture.wholeQuads = whole;
            picture.draw(quad, hidden);
            picture.wholeQuads = false;
            after();
        });
        return coregl::grab();
    }
};

TEST_F(CoreInkedPicture, ThePartsShowWhatTheWholeQuadShowsAtEverySizeAndTurn) {
    InkedPicture picture;
    setPicture(picture, inkPixels());
    const struct {
        const char* name;
        PictureQuad quad;
        // Across a part the texture coordinates are interpolated from its own corners: off the
        // window's axes they can round a channel otherwise than across the whole quad.
        int within;
    } placements[] = {
        {"two and a half times as large", PictureQuad::fromCorner(10.3f, 7.6f, 2.5f * texW, 2.5f * texH), 0},
        {"at about two texels a pixel", PictureQuad::fromCorner(200.5f, 20.25f, 33.7f, 25.3f), 0},
        {"texel for pixel", PictureQuad::fromCorner(200, 100, texW, texH), 0},
        {"mirrored and stretched", PictureQuad::centred(160.4f, 90.2f, -1.7f * texW, 1.2f * texH), 0},
        {"a quarter turn, mirrored top to bottom", PictureQuad::centred(100, 90.5f, 1.3f * texW, -1.3f * texH, 90), 0},
        {"turned off the axes, shrunk", PictureQuad::centred(230.3f, 80.6f, 0.8f * texW, 0.8f * texH, 33), 1},
        {"turned off the axes, enlarged", PictureQuad::centred(150.2f, 95.7f, 2 * texW, 2 * texH, -127), 1},
    };
    for (const auto& at : placements) {
        SCOPED_TRACE(at.name);
        const ofPixels whole = drawn(picture, at.quad, true);
        EXPECT_LE(coregl::largestDifference(drawn(picture, at.quad, false), whole), at.within);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// The parts must leave most of a mostly clear picture out, or they would cost what the whole quad
// costs: with its ink marked, the picture's texture made opaque shows where the parts lie.
TEST_F(CoreInkedPicture, ThePartsLeaveOutMostOfAMostlyClearPicture) {
    InkedPicture picture;
    setPicture(picture, clearBut({{15, 15, ofColor(255, 0, 0)}, {47, 0, ofColor(0, 0, 255)}, {95, 63, ofColor(255)}}));
    const PictureQuad quad = PictureQuad::fromCorner(10, 7, 2.5f * texW, 2.5f * texH);
    drawn(picture, quad, false);  // marks the ink
    std::vector<unsigned char> opaque(size_t(texW) * texH * 4, 255);
    ofDisableArbTex();
    picture.image.getTextureReference().allocate(texW, texH, GL_RGBA8, opaque.data());
    ofEnableArbTex();
    const ofPixels parts = drawn(picture, quad, false);
    int covered = 0;
    for (int y = 0; y < parts.getHeight(); ++y)
        for (int x = 0; x < parts.getWidth(); ++x) covered += parts.getColor(x, y).r > 0;
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, int(2.5f * texW * 2.5f * texH) / 2) << "most of the picture is clear";
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// An opaque disc drawn over the picture hides what lies inside it; the rows above the first drawn
// are left undrawn, and the rows below show as the whole quad shows them.
TEST_F(CoreInkedPicture, WhatADiscHidesAndTheRowsAboveTheFirstAreLeftOut) {
    ofPixels pixels;
    pixels.allocate(texW, texH, 4);
    // A ring of ink round a clear middle, as an ornament round the picture drawn over it.
    for (int y = 0; y < texH; ++y)
        for (int x = 0; x < texW; ++x) {
            const float r = std::hypot(float(x) + 0.5f - texW / 2.0f, float(y) + 0.5f - texH / 2.0f);
            pixels.setColor(x, y, r < 8 || (r > 28 && r < 31) ? ofColor(250, 200, 90, 255) : ofColor(0, 0, 0, 0));
        }
    InkedPicture picture;
    setPicture(picture, pixels);
    const PictureQuad quad = PictureQuad::centred(160, 90, 2 * texW, 2 * texH, 20);
    PictureHidden underDisc;
    underDisc.discCentre = {160, 90};
    underDisc.discRadius = 50;
    const auto disc = [] {
        ofSetColor(40, 90, 160);
        DrawHelper::drawDisc(160, 90, 50, 64);
    };
    EXPECT_GT(coregl::largestDifference(drawn(picture, quad, false, underDisc), drawn(picture, quad, true)), 100)
        << "the ink in the middle is left out";
    EXPECT_LE(
        coregl::largestDifference(drawn(picture, quad, false, underDisc, disc), drawn(picture, quad, true, {}, disc)),
        1);

    const PictureQuad flat = PictureQuad::fromCorner(40, 10, 2 * texW, 2 * texH);
    PictureHidden fromRow;
    fromRow.firstRow = 40;
    const ofPixels cut = drawn(picture, flat, false, fromRow), whole = drawn(picture, flat, true);
    const int cutAt = 10 + 2 * fromRow.firstRow;
    int drawnAbove = 0, differentBelow = 0;
    for (int y = 0; y < cut.getHeight(); ++y)
        for (int x = 0; x < cut.getWidth(); ++x) {
            const ofColor c = cut.getColor(x, y), w = whole.getColor(x, y);
            if (y < cutAt) drawnAbove += c != ofColor(0, 0, 0, 255);
            if (y >= cutAt) differentBelow += c != w;
        }
    EXPECT_EQ(drawnAbove, 0);
    EXPECT_EQ(differentBelow, 0);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
