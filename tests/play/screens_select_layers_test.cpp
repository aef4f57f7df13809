// The vignette and the resting ornaments are shown from one layer painted ahead: what it shows
// must be what they show drawn one by one, at each opening the ornaments rest at and after the
// window changes size.
#include "play/screens_select_support.h"

#include <algorithm>
#include <cstdlib>

namespace {

class SelectLayers : public SelectRun {
protected:
    // One draw of the screen, unrecorded, into a buffer of the window's size and sampling; the
    // clock stands still between two such draws.
    ofPixels drawn(SelectScreen& screen) {
        ofFbo target;
        target.allocate(ofGetWidth(), ofGetHeight(), GL_RGBA, 4);
        target.begin();
        screen.draw();
        target.end();
        ofPixels pixels;
        target.readToPixels(pixels);
        return pixels;
    }

    // The largest difference of a colour channel between two pictures of one size.
    static int largestDifference(const ofPixels& a, const ofPixels& b) {
        int largest = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x) {
                const ofColor p = a.getColor(x, y), q = b.getColor(x, y);
                largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return largest;
    }

    // The screen drawn with its ornaments moving (each layer drawn anew), then at rest (from the
    // layer), at the same moment.
    void expectLayerMatchesLayers(SelectScreen& screen) {
        screen.previousOpening = screen.opening - 1;
        const ofPixels oneByOne = drawn(screen);
        const ofPixels fromLayer = drawn(screen);
        ASSERT_EQ(fromLayer.getWidth(), oneByOne.getWidth());
        // Each layer painted into the 8-bit layer rounds once.
        EXPECT_LE(largestDifference(oneByOne, fromLayer), 5);
    }
};

TEST_F(SelectLayers, TheRestingLayerShowsTheOrnamentsAndVignetteAsDrawnOneByOne) {
    startAt(smallWidth, smallHeight);
    parkMouse();
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        SelectScreen& screen = selectScreenOf(chapter);
        setRow(chapter, {LevelState::Solved, LevelState::Open});
        screen.setup();
        // The trail gathered at the parked pointer, so that it stands still between draws.
        for (ofVec2f& p : screen.trail) p = {getInputState().mouseX, getInputState().mouseY};
        {
            SCOPED_TRACE("resting closed");
            expectLayerMatchesLayers(screen);
        }
        // The layer was painted for the closed ornaments: open, they must be painted again.
        screen.opening = screen.layout->openingFinished;
        {
            SCOPED_TRACE("resting open");
            expectLayerMatchesLayers(screen);
        }
    }
    // A new window size paints every layer again.
    inject(kit::Event::size(smallWidth / 2, smallHeight / 2));
    frames(1);
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + " resized");
        expectLayerMatchesLayers(selectScreenOf(chapter));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
