#pragma once
// The reveal pictures of chapters 4 to 6: a level's three-arm curve as a thick mask, as a
// flood-filled image and as a two-tone outline preview.
#include "core/FrameChange.h"
#include "kit/of.h"

// The read-back of the image buffer the builders and the flood fill edit in place
// (row 0 = the buffer's top line).
extern ofPixels patternPixels;

class PatternRenderer {
public:
    static constexpr float previewScale = 0.7f;

    // Sizes the image from the window height and allocates the image and preview buffers.
    void setup();
    // Spreads `fill` through 4-connected pixels of exactly `target`, in place, at most N passes.
    void floodFill(ofColor fill, ofColor target);
    // The frame's step of the reveal clock, in the update of a frame whose draw shows the image.
    void advanceTimer(float step);
    // The image and the preview centred on (x, y), and where each lies.
    void drawImage(float x, float y);
    void drawPreview(float x, float y, ofColor colour);
    FrameChange imageReach(float x, float y) const;
    FrameChange previewReach(float x, float y) const;

    // Three arms given as vectors, exactly five turns of arm 1 in 1-degree steps.
    static void traceVectorArms(float centreX, float centreY, ofColor colour, float halfWidth, float turn3,
                                float turn2, float startAngle, float radius, ofVec2f armVec1, ofVec2f armVec2,
                                ofVec2f armVec3);

    // One builder per reveal level; number arms ...
    void buildPattern1(int turn3, int turn2, float arm1, float arm2, float arm3);
    // ... vector arms ...
    void buildPattern2(float turn3, float turn2, ofVec2f armVec1, ofVec2f armVec2, ofVec2f armVec3, float startAngle);
    void buildPattern3(float turn3, float turn2, ofVec2f armVec1, ofVec2f armVec2, ofVec2f armVec3, float startAngle);
    void buildPattern4(float turn3, float turn2, ofVec2f armVec1, ofVec2f armVec2, ofVec2f armVec3, float startAngle);
    void buildPattern5(float turn3, float turn2, ofVec2f armVec1, ofVec2f armVec2, ofVec2f armVec3, float startAngle);
    void buildPattern6(float turn3, float turn2, ofVec2f armVec1, ofVec2f armVec2, ofVec2f armVec3, float startAngle);
    void buildPattern7(float turn3, float turn2, ofVec2f armVec1, ofVec2f armVec2, ofVec2f armVec3, float startAngle);
    // ... and number arms again.
    void buildPattern8(float turn3, float turn2, float arm1, float arm2, float arm3);
    void buildPattern9(float turn3, float turn2, float arm1, float arm2, float arm3);
    void buildPattern10(float turn3, float turn2, float arm1, float arm2, float arm3);
    void buildPattern11(float turn3, float turn2, float arm1, float arm2, float arm3);
    void buildPattern12(float turn3, float turn2, float arm1, float arm2, float arm3);
    void buildPattern13(float turn3, float turn2, float arm1, float arm2, float arm3);
    void buildPattern14(float turn3, float turn2, float arm1, float arm2, float arm3);
    void buildPattern15(float turn3, float turn2, float arm1, float arm2, float arm3);
    void buildPattern16(float turn3, float turn2, float arm1, float arm2, float arm3);

    ofFbo imageFbo;
    ofFbo maskFbo;
    ofFbo previewFbo;
    float timer = 0;       // the reveal clock: a build restarts it
    float shownTimer = 0;  // the clock as the frame's draw shows it: before the frame's step
    ofImage image;
    float radius = 0;
    float windowHeight = 0;
    int size = 0;
};

PatternRenderer& getPatternRenderer();

// The image side N for a window height: 200 up to 720 pixels, then growing with the height.
int patternSizeForHeight(float windowHeight);
