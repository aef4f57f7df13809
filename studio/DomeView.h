#pragma once
// What the arc and polyline tools share for their raised views: the dome's height profile, the
// shaded dome drawn as rings, the textured ring round its foot, the turned view and its turn of a
// direction, and the mode buttons that switch between the flat and the raised design; and the
// two tools' picture loading and the closing of their quad models.
#include "kit/of.h"
#include "studio/Tool.h"

class ObjModel;

// Where a tool's geometry goes: drawn with OpenGL, written to the OBJ model or to the SVG drawing.
enum class GeometryOutput { Screen = 0, Obj = 1, Svg = 2 };

// The dome over radius l: 1.5 l high at its centre, meeting the ground at l with a vertical
// tangent; 0 beyond l (and for a dome of no size).
float domeHeight(float distance, float l);

// The shaded dome of radius R about the centre, in rings that narrow towards the steep foot, out
// to R + 2; ring k in colour (145, 186, 200) less k times colourStep.
void drawDomeRings(const ofVec3f& centre, float R, int colourStep);

// The see-through picture ring from R to 2R round the dome's foot, flat, depth test off while it
// is drawn and then as it was before. Drawn before the dome when the view looks from above, after it from below, and
// not at all when the view is edge-on. Each of its `quads` sectors holds the whole picture.
// `onWindow`: the pass is drawn straight onto the window (Tool::paintPass), where the ring
// is shown as the result buffer composited there shows it, washed towards the buffer's clear
// white by its own see-through (a picture made from `picture` once).
void drawFootRing(const ofVec3f& centre, float R, ofImage& picture, int quads = 24, bool onWindow = false);
enum class FootRingOrder { BeforeDome, AfterDome, None };
FootRingOrder footRingOrder(float tilt);

// The pixels of a w x h result buffer in which the turned view can put anything that lies within
// `reach` of the upright axis through the centre, between the heights zLow and zHigh, whatever
// the spin: the box round the view of a prism round that cylinder, with a few pixels more for
// the edges. The whole buffer when part of it comes near the eye.
Tool::Box turnedViewBox(const ofVec3f& centre, float reach, float zLow, float zHigh, float tilt, float w, float h);

// The box of what a turned dome view can reach: the dome of radius R about the centre, its
// rings, its ring of pictures out to 2R, and a design on it that reaches `reach` from the centre,
// lifted by up to `lift` off its surface (or off the ground beyond it).
Tool::Box turnedDomeBox(const ofVec3f& centre, float R, float reach, float lift, float tilt, float w, float h);

// The clear colour of a turned view's result buffer.
const ofColor turnedViewClear(255, 255, 255, 0);

// Sets up a pass on `result` (Tool::drawPass) for the tool's 3D view: a perspective in
// which the z = 0 plane maps a unit to a pixel, the view tilted about the buffer's horizontal
// middle line and spun about the design centre.
void setUpTurnedView(ofFbo& result, const ofVec3f& centre, float tilt, float spin);

// The direction `up` as seen in the design's own space under the view: turned by tilt degrees
// about the x axis, then by -spin degrees about the z axis.
ofVec3f viewDirection(const ofVec3f& up, float tilt, float spin);

// The pair of mode buttons in the header (flat on the left, raised on the right) and their
// icons.
struct ModeButtons {
    float x[2] = {0, 0};
    float y = 0;
    float size[2] = {0, 0};      // the buttons
    float iconSize[2] = {0, 0};  // the icons over them
    // Both buttons 0.9 footer heights wide, 0.7 footer heights either side of the header's
    // middle and below its top; their icons the given shares of a footer height.
    static ModeButtons inHeader(float flatIconShare, float raisedIconShare);
    // Which button is held in this frame: 0 flat, 1 raised, -1 none.
    int held() const;
    void draw(ofImage* icons[2]) const;
};

// A tool picture, loaded with normalised texture coordinates.
void loadToolPicture(ofImage& image, const char* file);

// The model's faces, one quad for each four vertices; a design with no piece writes no model
// (its readers reject a file without faces), and the log says so.
bool finishQuadModel(ObjModel& model, const char* design);
