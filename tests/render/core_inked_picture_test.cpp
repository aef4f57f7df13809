// A mostly clear picture drawn over only the parts its ink can reach shows what its whole quad
// shows: drawn larger, smaller or texel for pixel, off whole pixels, mirrored, stretched, turned by
// a quarter and off the window's axes, cut off by the window's edge. Ink on the tiles' corners and
// edges filters into the tiles beside them; translucent ink shows parts that overlap, blended
// twice. A clear picture has no parts. What an opaque disc drawn afterwards hides, and the rows
// above the first one drawn, are left out with the same picture left on the window.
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

    // The pixels the parts cover once the picture's ink is marked for `quad`: its texture made
    // opaque shows where they lie.
    static int coveredByParts(InkedPicture& picture, const PictureQuad& quad) {
        drawn(picture, quad, false);  // marks the ink
        const int w = int(picture.image.getWidth()), h = int(picture.image.getHeight());
        std::vector<unsigned char> opaque(size_t(w) * size_t(h) * 4, 255);
        ofDisableArbTex();
        picture.image.getTextureReference().allocate(w, h, GL_RGBA8, opaque.data());
        ofEnableArbTex();
        const ofPixels parts = drawn(picture, quad, false);
        int covered = 0;
        for (int y = 0; y < parts.getHeight(); ++y)
            for (int x = 0; x < parts.getWidth(); ++x) covered += parts.getColor(x, y).r > 0;
        return covered;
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
    const int covered = coveredByParts(picture, PictureQuad::fromCorner(10, 7, 2.5f * texW, 2.5f * texH));
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, int(2.5f * texW * 2.5f * texH) / 2) << "most of the picture is clear";
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Pictures of other sizes and ink: spots and a line, ink along every edge, one texel in a corner,
// a disc off the middle, all of it translucent, so that a pixel two parts cover shows blended
// twice; and a picture with no ink, which has no parts at all.
TEST_F(CoreInkedPicture, EveryKindOfInkShowsAsItsWholeQuadShowsItAndAClearPictureHasNoParts) {
    const struct {
        const char* what;
        int w, h;
        std::function<bool(int x, int y)> inked;
    } cases[] = {
        {"two spots and a line", 60, 30,
         [](int x, int y) { return (x == 20 && y == 12) || (x >= 41 && x <= 43 && y == 20) || y == 25; }},
        {"ink on every edge", 40, 24, [](int x, int y) { return x == 0 || y == 0 || x == 39 || y == 23; }},
        {"one texel in a corner", 32, 32, [](int x, int y) { return x == 31 && y == 31; }},
        {"a disc off the middle", 48, 40, [](int x, int y) { return std::hypot(float(x) - 30, float(y) - 15) < 9; }},
        {"nothing", 16, 16, [](int, int) { return false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ofPixels pixels;
        pixels.allocate(c.w, c.h, 4);
        bool anyInk = false;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                anyInk = anyInk || c.inked(x, y);
                pixels.setColor(x, y, c.inked(x, y) ? ofColor(200, 150, 40, 90) : ofColor(9, 9, 9, 0));
            }
        const float w = float(c.w), h = float(c.h);
        const struct {
            const char* what;
            PictureQuad quad;
            int within;
        } placements[] = {
            {"enlarged, cut off by the window's foot", PictureQuad::fromCorner(10.3f, 150.3f, 2.3f * w, 2.3f * h), 0},
            {"shrunk, wholly inside the window", PictureQuad::fromCorner(200.6f, 3.6f, 0.6f * w, 0.7f * h), 0},
            {"mirrored, turned off the axes", PictureQuad::centred(120.4f, 80.3f, -1.6f * w, 1.6f * h, 41), 1},
        };
        for (const auto& at : placements) {
            SCOPED_TRACE(at.what);
            InkedPicture picture;
            setPicture(picture, pixels);
            const ofPixels whole = drawn(picture, at.quad, true);
            EXPECT_LE(coregl::largestDifference(drawn(picture, at.quad, false), whole), at.within);
            if (!anyInk) {
                EXPECT_EQ(coveredByParts(picture, at.quad), 0);
            }
        }
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Translucent ink over most of a picture, with clear holes that begin and end the runs of tiles
// at other columns on every row: where one part's corner lay along another's edge off the
// window's axes, the rasteriser's snapped corners would leave samples along that edge in both
// parts or in neither. A picture standing in a plane of constant y, seen in an orthographic view
// turned about the x axis, keeps its parts as boxes, whose corners stay on the edges beside them.
TEST_F(CoreInkedPicture, TurnedPartsMeetEdgeToEdge) {
    constexpr int w = 160, h = 128, tile = InkedTiles::tileSize;
    // A hole leaves its tile clear with a margin wider than any reach these placements need.
    const auto holeTile = [](int column, int row) { return (3 * column + 5 * row) % 7 == 0; };
    ofPixels pixels;
    pixels.allocate(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool clear = false;
            for (int row = std::max(0, (y - 5) / tile); row <= std::min(h / tile - 1, (y + 5) / tile); ++row)
                for (int column = std::max(0, (x - 5) / tile); column <= std::min(w / tile - 1, (x + 5) / tile);
                     ++column)
                    clear = clear || (holeTile(column, row) && x >= column * tile - 5 && x < (column + 1) * tile + 5 &&
                                      y >= row * tile - 5 && y < (row + 1) * tile + 5);
            // Clear along the picture's edges too, whose parts end along the whole quad's edges, but in
            // more pieces: a sample along them can fall in a part and not the whole quad, or the reverse.
            clear = clear || x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
            pixels.setColor(x, y, clear ? ofColor(0, 0, 0, 0) : ofColor(230, 180, 60, 110));
        }
    InkedPicture picture;
    setPicture(picture, pixels);
    for (float degrees : {17.0f, -33.0f, 52.0f, 101.0f}) {
        SCOPED_TRACE(degrees);
        const PictureQuad quad = PictureQuad::centred(160.3f, 90.6f, 1.4f * w, 1.4f * h, degrees);
        EXPECT_LE(coregl::largestDifference(drawn(picture, quad, false), drawn(picture, quad, true)), 1);
    }
    for (float tilt : {90.0f, 63.0f}) {
        SCOPED_TRACE("standing, seen turned by " + std::to_string(tilt));
        constexpr float x0 = 70.3f, x1 = x0 + 1.1f * w, top = 0.55f * h, foot = -0.55f * h, pivot = 90.3f;
        const float lean = std::sin(tilt * float(M_PI) / 180);
        PictureQuad quad;
        const ofVec3f corners[4] = {{x0, 0, top}, {x1, 0, top}, {x1, 0, foot}, {x0, 0, foot}};
        for (int i = 0; i < 4; ++i) {
            quad.corners[i] = corners[i];
            quad.onWindow[i] = {corners[i].x, pivot - corners[i].z * lean};
        }
        EXPECT_TRUE(quad.alongAxes());
        const auto turned = [&] {
            ofSetupScreenOrtho(float(coregl::testWindowWidth), float(coregl::testWindowHeight), -1000, 1000);
            ofTranslate(0, pivot, 0);
            ofRotateX(tilt);
        };
        const auto shown = [&](bool whole) {
            coregl::runFrame([&] {
                ofBackground(0, 0, 0, 255);
                turned();
                ofSetColor(255, 255, 255, 200);
                picture.wholeQuads = whole;
                picture.draw(quad);
                picture.wholeQuads = false;
            });
            return coregl::grab();
        };
        const ofPixels whole = shown(true);
        int inView = 0;
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x) inView += whole.getColor(x, y) != ofColor(0, 0, 0, 255);
        EXPECT_GT(inView, int(w * h) / 2) << "the picture is in view";
        EXPECT_EQ(coregl::largestDifference(shown(false), whole), 0);
    }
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
