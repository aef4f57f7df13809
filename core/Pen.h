#pragma once
// The pen a level fixes on a body: it rides the mechanism and inks its path into one frame
// buffer shared by every pen. Only the parts of the buffer that hold ink are resolved and shown.
#include "core/Body.h"

// Every pen draws here; starting or setting up any pen in drawing mode clears it.
extern ofFbo penFbo;
// Counts every change of what penFbo holds (a clear, a stroke inked), so that a screen can tell
// whether the ink it showed last is the ink it would show now.
unsigned penInkChanges();
// Lets go of the buffer while no pen is shown; a pen's set-up makes it again.
void releasePenBuffer();

class Pen1 : public Object {
public:
    static constexpr int drawingMode = 100;
    static constexpr int tipOnlyMode = 3;
    static constexpr int maxSegments = 100000;

    Pen1();
    void setup(ofColor colour, float maxLength, float width, int mode);
    void start();
    void stop();
    void reset();
    // The frame's step, after the body it rides has moved: the ink running out, and the stroke
    // from where the pen stood to where it stands inked into the buffer.
    void update();
    // The pen as update() left it: the buffer's ink, the stroke not inked yet and the tip. The
    // colour it leaves set is the tip's while it draws, else the grey copy's.
    void draw() override;

    // What draw() shows, as plain values: equal looks draw equal pictures.
    struct Look {
        bool shown = false;  // draws at all
        bool active = false, startedThisFrame = false, full = false, hasInk = false, keepFull = false;
        int mode = 0, windowHeight = 0;
        float x = 0, y = 0, lastX = 0, lastY = 0, width = 0, tipScale = 0;
        ofColor strokeColor, tipColor;
        unsigned ink = 0;  // penInkChanges()
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    bool active;
    float lengthDrawn;
    float maxLength;
    int segments;
    bool drawing;
    float lastX, lastY;
    ofColor strokeColor;
    ofColor tipColor;
    float width;
    int mode;
    float tipScale;
    int hideStrokes;
    bool keepFull;
    int windowHeight;
    bool startedThisFrame;  // the stroke began in this frame's update: its first dot shows

private:
    void addSegment(float distance);
    void drawBufferOverWindow();
};
