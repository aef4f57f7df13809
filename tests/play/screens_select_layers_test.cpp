// The vignette and the resting ornaments are shown from one layer painted ahead: what it shows
// must be what they show drawn one by one, at each opening the ornaments rest at and after the
// window changes size. What the chapter picture's opaque disc hides is left out, and the picture
// stays the same for it. At rest the layer comes onto the window with the background in one copy
// and the figure is drawn after it: the window must show what the figure drawn under it shows.
// The shell's vignette laid in the layers, at rest and while the ornaments move, must show as
// the shell's pass laid over the screen shows. The ornaments are drawn over their picture's inked
// parts beyond the picture's disc only, and must show what their whole quads show. On a window
// where the figure's lines are a pixel wide or more the figure goes as lines: they must show what
// its quads show but where a line's edge rounds a sample the other way, and under a layer of
// one-pixel squares each of their pixels must take the layer's texel at its own place.
#include "play/screens_select_support.h"

namespace {

const ofVec2f upward(0, -1), rightward(1, 0);
// A window whose figure's lines are more than a pixel wide.
constexpr int linesWidth = 1067, linesHeight = 600;

class SelectLayers : public SelectRun {
protected:
    // The screen drawn with its ornaments moving (each layer drawn anew), then at rest (from the
    // layer), at the same moment.
    void expectLayerMatchesLayers(SelectScreen& screen) {
        const ofPixels oneByOne = shownAlone(screen, Ornaments::Moving);
        const ofPixels fromLayer = shownAlone(screen, Ornaments::Resting);
        ASSERT_EQ(fromLayer.getWidth(), oneByOne.getWidth());
        // Each layer painted into the 8-bit layer rounds once.
        EXPECT_LE(largestDifference(oneByOne, fromLayer), 5);
    }

    // At rest, the background and the layer copied onto the window and the figure drawn after
    // them, then the figure drawn first and the layer shown over it. The copy comes from one
    // picture for the six screens, which must be painted again for each screen in turn, for a
    // layer painted again once the ornaments have opened, and for a new window size.
    void expectCopyShowsTheFigureUnder(SelectScreen& screen) {
        selectShared().restBack.picture.drawnDirectly = true;
        const ofPixels drawn = shownAsOnWindow(screen);
        EXPECT_FALSE(screen.copiedBack());
        selectShared().restBack.picture.drawnDirectly = false;
        const ofPixels copied = shownAsOnWindow(screen);
        EXPECT_TRUE(screen.copiedBack()) << "the window's stand-in takes copies";
        ASSERT_EQ(copied.getWidth(), drawn.getWidth());
        // Drawn, the figure rounds on the background and again under the layer; copied, the
        // layer rounds on the background, the figure's colour and its blend once each.
        EXPECT_LE(largestDifference(drawn, copied), 3);
    }

    // The screen as drawn with nothing left out under the chapter picture: as if it had no
    // opaque middle. Its layers must be painted again for that, and again once it has one.
    template <class Draw>
    static auto withNothingHidden(SelectScreen& screen, Draw draw) {
        const float reach = screen.picture.opaqueReach();
        screen.picture.setOpaqueReach(0);
        auto drawn = draw();
        screen.picture.setOpaqueReach(reach);
        return drawn;
    }

    // The figure and the layers under the picture's middle are left out, and nothing of them
    // would have shown, at rest and while the ornaments move. The picture is drawn as its whole
    // square both times: a picture with no opaque middle has no disc to light apart.
    void expectNothingHiddenShows(SelectScreen& screen) {
        selectShared().disc.colours.drawnDirectly = true;
        const size_t drawnVertices = vertexCount(frameRecorded(screen));
        const size_t allVertices = withNothingHidden(screen, [&] { return vertexCount(frameRecorded(screen)); });
        EXPECT_LT(drawnVertices, allVertices);
        EXPECT_GT(screen.hiddenRadius(), 0.3f * float(screen.height));
        for (bool moving : {false, true}) {
            SCOPED_TRACE(moving ? "moving" : "resting");
            const Ornaments ornaments = moving ? Ornaments::Moving : Ornaments::Resting;
            auto draw = [&] {
                shownAlone(screen, ornaments);  // the layers painted for what is hidden now
                return shownAlone(screen, ornaments);
            };
            const ofPixels leftOut = draw();
            const ofPixels whole = withNothingHidden(screen, draw);
            EXPECT_LE(largestDifference(leftOut, whole), 1);
        }
        selectShared().disc.colours.drawnDirectly = false;
    }

    // The screen with the pointer on the button farthest towards `outward`, where the buttons'
    // tiles meet the vignette, and the trail running from there out into a darkened corner,
    // across the picture: drawn with the shell's vignette laid in the screen's pictures, and
    // laid over it. At rest, or with the ornaments moving at `movingAt` (the ornaments then
    // darkened over a layer that holds the vignette, or drawn one by one under the shell's pass).
    void expectShadedAsLaidOver(SelectScreen& screen, ofVec2f outward, float movingAt = -1) {
        int far = 1;
        for (int level = 2; level <= chapterLevelCounts[screen.chapter()]; ++level)
            if (screen.buttonCentre(level).dot(outward) > screen.buttonCentre(far).dot(outward)) far = level;
        const ofVec2f head = screen.buttonCentre(far), corner(0.04f * float(screen.width), 0.05f * float(screen.height));
        setMouse(head.x, head.y, false);
        const float openingBefore = screen.opening;
        auto shown = [&](bool paints) {
            selectShared().shade.vignette.drawnDirectly = !paints;
            for (int k = 0; k < trailPointCount; ++k)
                screen.trail[k] = head + (corner - head) * (float(k) / float(trailPointCount - 1));
            if (movingAt >= 0) screen.opening = movingAt;
            ofPixels pixels = shownAlone(screen, movingAt >= 0 ? Ornaments::Moving : Ornaments::AsUpdated);
            EXPECT_EQ(screen.paintsShellVignette(), paints);
            return pixels;
        };
        const ofPixels laidOver = shown(false);
        const ofPixels shaded = shown(true);
        // Moving, the layer rounds the vignette's passes and the shell's vignette once more.
        EXPECT_LE(largestDifference(laidOver, shaded), movingAt >= 0 ? 4 : 2);
        screen.opening = openingBefore;
        parkMouse();
        gatherTrail(screen);
    }

    // The ornaments over their inked parts, then as whole quads: resting in the layer (painted
    // again for each) and moving, drawn one by one.
    void expectInkedPartsShowTheWholePieces(SelectScreen& screen) {
        ASSERT_TRUE(screen.ornamentLoaded());
        for (bool moving : {false, true}) {
            SCOPED_TRACE(moving ? "moving" : "resting");
            auto shown = [&](bool wholeQuads) {
                screen.ornamentPicture().wholeQuads = wholeQuads;
                screen.forgetLayers();
                const ofPixels pixels = shownAlone(screen, moving ? Ornaments::Moving : Ornaments::AsUpdated);
                screen.ornamentPicture().wholeQuads = false;
                return pixels;
            };
            const ofPixels whole = shown(true), overParts = shown(false);
            // A part's coordinates, interpolated across it rather than across the whole quad,
            // round a channel the other way at a few pixels, and the layer rounds once more.
            EXPECT_LE(largestDifference(whole, overParts), 2);
        }
        screen.forgetLayers();
    }

    // At rest, the figure as lines, then as the quads they stand for, each as if under the layer
    // copied onto the window.
    void expectLinesShowTheQuads(SelectScreen& screen) {
        SelectFigureStrokes::asQuadsAlways = true;
        const ofPixels quads = shownAsOnWindow(screen, Ornaments::Resting);
        EXPECT_FALSE(screen.figure.sentAsLines());
        SelectFigureStrokes::asQuadsAlways = false;
        const ofPixels lines = shownAsOnWindow(screen);
        EXPECT_TRUE(screen.figure.sentAsLines()) << "lines " << 0.002f * float(screen.height) << " pixels wide";
        ASSERT_EQ(lines.getWidth(), quads.getWidth());
        // Where an edge passes through a sample, one of a pixel's four taken or left moves it by a
        // quarter of the figure's alpha.
        EXPECT_LE(largestDifference(quads, lines), screen.layout->figure.colour.a / 4 + 1);
    }

    // The rest layer turned into one-pixel squares, opaque black and clear in turn, and the
    // figure's lines drawn under it (then the layer shown over them) and drawn after it, through
    // the program that looks the layer up: a line's coordinates run along it only, and a pixel
    // at its edge that took the layer from the middle of the line would take the square beside
    // its own.
    void expectLinesTakeTheLayerAtTheirPixels(SelectScreen& screen) {
        shownAsOnWindow(screen, Ornaments::Resting);  // the layer painted for the screen, its shown tiles marked
        static const unsigned char squares[] = {0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
        ofTexture pattern;
        pattern.allocate(2, 2, GL_RGBA, squares);
        pattern.setTextureWrap(GL_REPEAT, GL_REPEAT);
        pattern.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
        const float W = float(screen.width), H = float(screen.height);
        ofFbo& layer = screen.restLayer();
        layer.begin();
        {
            kit::BlendingOff exact;
            ofSetColor(255);
            pattern.bind();
            DrawHelper::drawQuad(W / 2, H / 2, W, H, W / 2, H / 2);
            pattern.unbind();
        }
        layer.end();
        selectShared().restBack.picture.forget();  // to be painted again over the squares
        selectShared().restBack.picture.drawnDirectly = true;
        const ofPixels under = shownAsOnWindow(screen);
        selectShared().restBack.picture.drawnDirectly = false;
        const ofPixels after = shownAsOnWindow(screen);
        EXPECT_TRUE(screen.figure.sentAsLines());
        EXPECT_TRUE(screen.copiedBack());
        EXPECT_LE(largestDifference(under, after), 3);
        screen.forgetLayers();
        selectShared().restBack.picture.forget();
    }

    static size_t vertexCount(const DrawRecording& recording) {
        size_t n = 0;
        for (const DrawRecording::Batch& b : recording.batches) n += b.vertices.size();
        return n;
    }
};

TEST_F(SelectLayers, TheLayersShowTheOrnamentsAndVignetteAsDrawnOneByOneCopiedOrNotAndLeaveOutWhatThePictureHides) {
    startAt(smallWidth, smallHeight);
    parkMouse();
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        SelectScreen& screen = selectScreenOf(chapter);
        setRow(chapter, {LevelState::Solved, LevelState::Open});
        screen.setup();
        gatherTrail(screen);
        {
            SCOPED_TRACE("resting closed");
            expectLayerMatchesLayers(screen);
            expectCopyShowsTheFigureUnder(screen);
            expectNothingHiddenShows(screen);
        }
        // The layer was painted for the closed ornaments: open, they must be painted again.
        screen.opening = screen.layout->openingFinished;
        {
            SCOPED_TRACE("resting open");
            expectLayerMatchesLayers(screen);
            expectCopyShowsTheFigureUnder(screen);
            expectInkedPartsShowTheWholePieces(screen);
        }
    }
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + " hovered");
        SelectScreen& screen = selectScreenOf(chapter);
        setWholeRow(chapter, LevelState::Solved);
        getProgress().levels[chapter][1] = LevelState::Open;
        screen.setup();
        expectShadedAsLaidOver(screen, upward);
        {
            SCOPED_TRACE("moving");
            const SelectLayout& L = *screen.layout;
            expectShadedAsLaidOver(screen, upward, (L.openingStart + L.openingFinished) / 2);
        }
        // A level landing leaves the vignette to the shell, also while the ornaments move.
        getProgress().levels[chapter][1] = LevelState::JustSolved;
        shownAlone(screen);
        EXPECT_FALSE(screen.paintsShellVignette());
        shownAlone(screen, Ornaments::Moving);
        EXPECT_FALSE(screen.paintsShellVignette());
        getProgress().levels[chapter][1] = LevelState::Open;
    }
    // A new window size paints every layer again.
    inject(kit::Event::size(smallWidth / 2, smallHeight / 2));
    frames(1);
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + " resized");
        expectLayerMatchesLayers(selectScreenOf(chapter));
        expectCopyShowsTheFigureUnder(selectScreenOf(chapter));
    }
    // On a window narrower than it is tall the vignette reaches the buttons at the sides.
    inject(kit::Event::size(smallHeight / 2, smallHeight));
    frames(1);
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + " narrow");
        expectShadedAsLaidOver(selectScreenOf(chapter), rightward);
        expectShadedAsLaidOver(selectScreenOf(chapter), rightward, selectScreenOf(chapter).layout->openingFinished);
    }
    // Tall enough for lines: a line figure with its textured ray, and an arc figure swaying.
    inject(kit::Event::size(linesWidth, linesHeight));
    frames(1);
    for (int chapter : {1, 3}) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + " as lines");
        expectLinesShowTheQuads(selectScreenOf(chapter));
        expectLinesTakeTheLayerAtTheirPixels(selectScreenOf(chapter));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
