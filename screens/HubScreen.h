#pragma once
// The hub: the mosque facade whose six parts open the six chapters, its door the studio.
// After an intro (a dome of tiles rising and tilting, the facade outlined stroke by stroke) the
// facade is seen in a tilted 3D view; a rippling reflection under it shows glows and the mouse.
//
// One class, several files by family: state and set-up here and in HubScreen.cpp, the 3D
// primitives in HubPrimitives, hotspots and door in HubHotspots, the dome's clock and key in
// HubDome, the facade parts in HubFacade, the frame in HubFrame. The dome pass, the reflection and
// the still layers with the night sky are parts of their own (HubDomePass, HubReflection,
// HubStillLayers), which keep what they paint from the keys the screen builds.

#include "core/FrameChange.h"
#include "core/InkedPicture.h"
#include "core/Screen.h"
#include "core/Strokes.h"
#include "kit/of.h"
#include "screens/HubDomePass.h"
#include "screens/HubPrimitives.h"
#include "screens/HubReflection.h"
#include "screens/HubStillLayers.h"

// The facade plane: x across the window (the facade's axis at x = W/2), z up the facade, y = 0.
// Facade positions are given as (a, b): the point (W/2 + a H, 0, 0.06 H - b H).

// Four numberings meet here. The part image index 0..5 orders the pictures and per-part
// arrays (chapters 5, 4, 6, 2, 1, 3); entry 6 of the anchor and size arrays is the door. The
// pick 1..6 opens chapters 1, 2, 3, 5, 4, 6, and 7 the tools menu.
constexpr int hubPartCount = 6;
constexpr int hubDoorEntry = 6;
constexpr int hubEntryCount = 7;  // six parts and the door

struct HubPartRow {
    int chapter;  // 0 for the door
    int pick;
    double a, b;         // the anchor
    float sizeX, sizeY;  // drawn as 1.4 H times these; both negative, so the picture is mirrored
};
extern const HubPartRow hubPartRows[hubEntryCount];

// The chapter of a part image index, and back; -2 for anything else.
int hubPartChapter(int part);
int hubChapterPart(int chapter);
// Where an entry's picture is centred in the facade plane of a w x h window.
ofVec3f hubAnchor(int entry, int w, int h);

// The intro's fades as the backdrop is drawn with them: before the frame's step of the
// timeline, whose values the facade and the parts are drawn with.
struct HubBackdrop {
    float overlayFade = 0;
    bool overlayShown = false;  // the intro's overlay picture, drawn until the scene comes in
    float layerAlpha = 0;
    float barFactor = 0;
};

constexpr int hubStrokeCount = 17;
constexpr int hubTrailLength = 102;
constexpr int hubRingCount = 6;

class HubScreen : public Screen {
public:
    static constexpr int doorPick = 7;

    // -1 after set-up, 0 after the shell has acted on it, 1 to 6 a facade part, 7 the door.
    int pick = -1;
    int width = 0, height = 0;
    float widthF = 0, heightF = 0;
    float elapsed = 0;  // the frame's elapsed time, which the parts' windows shimmer by

    // The intro's clock and timeline.
    float introStart = 0;  // elapsed time at which the intro is taken to have begun
    float introTime = 0;
    // The intro's fades, in the order they run.
    float sceneAlpha = 0;  // 0..255, everything interactive
    float layerAlpha = 0;  // 0..1, the facade layer (and the intro layer under it)
    float overlayFade = 0;
    float overlayDelay = -2;
    float barFactor = 0;      // the black letterbox bars
    float introProgress = 0;  // 0..1, the outline strokes
    HubBackdrop backdrop;     // the fades before the frame's step, as the backdrop is drawn

    // The dome pass's state: its tilt and radius, the rings' fade, the tips' discs.
    float domeTilt = 0;    // degrees
    float domeRadius = 0;  // pixels
    float domeRedraw = 0;  // while above 0 the dome's pass runs every frame
    float discScale = 1;
    float ringAlpha[hubRingCount] = {};
    float domeShiftTilt = 0;  // the tilt the dome pass's shift follows: the previous pass's

    // The facade parts and the door.
    float doorGlow = 0;  // 0..1: the door's spreading glow plays while below 1
    float partReveal[hubEntryCount] = {};
    // Indexed by chapter (1..6), unlike every other per-part array.
    ofColor partColours[hubEntryCount];

    // The hotspots and the pointer.
    ofVec3f pointer;      // the mouse in the facade plane
    int hoveredPart = 0;  // part image index under the mouse this frame, -1 none
    // The part the frame before found under the mouse: the highlight follows it, a frame behind.
    int previousHovered = 0;
    bool doorHovered = false;
    bool prevLeftDown = false;

    ofVec3f trail[hubTrailLength];  // projected mouse positions, newest first
    float trailTimer = 0;

    bool imagesLoaded = false;
    ofVec3f anchors[hubEntryCount];
    ofVec2f partSizes[hubEntryCount];
    Ribbon outlines[hubStrokeCount];

    InkedPicture masjedLayer1;  // the facade, through the Masjed shader, over its inked parts only
    ofImage masjedP[hubPartCount];    // open parts
    ofImage masjedK[hubPartCount];    // locked parts
    ofImage masjedPss[hubPartCount];  // hovered open part, not the current chapter's
    ofImage masjedPs2[hubPartCount];  // hovered current part, also its glow in the reflection
    ofImage masjedPP1[hubPartCount];  // window masks, through the Panjere1 shader
    ofImage reflectionImage;
    ofImage masjedDar;   // the door while hovered
    ofImage masjedDar0;  // the door and its glow copies
    ofShader panjereShader;
    ofShader masjedShader;

    HubDomePass domePass{*this};  // the dome's pass, painted and shown from currentDomeKey()
    HubReflection reflection;  // filled from the trail, the pointer and the glows (HubReflection.h)
    HubStillLayers still;  // the still layers' pictures, with the night sky, and their keys

    HubScreen();

    // (Re)starts the intro, allocates the buffers at the window size and loads the pictures
    // and shaders once.
    void setup();
    void resetForNewGame();
    void resize();
    // The dome's buffer and the still layers' picture, made again from the next update.
    void releasePictures() override;
    // The hub's frame of logic: the sizes, the intro's clock, the dome's pass, the timeline, the
    // parts and the door, the hotspots with their picks and sounds, the reflection and the trail.
    void update() override;
    // The moment update() left. Leaves the tilted facade view in effect.
    void draw() override;
    // Whether the next draw covers the whole window before anything else: the still layers that
    // stood since the last frame copied onto it from their picture (HubStillLayers::coversWindow).
    bool coversWindow() const override;
    // Not until the intro has faded the scene in.
    bool pauseMenuAllowed() const override;
    // What the next draw changes of the window since the last draw (core/FrameChange.h): while
    // both show only the intro's backdrop, standing, and the dome pass's picture, the boxes of
    // the two passes, or nothing when the pass is the same; else everything.
    FrameChange frameChange() const override;

    // What resize() and update() do, at a given window size: a size of zero allocates nothing,
    // and nothing is drawn at it.
    void resizeTo(int w, int h);
    void updateAt(int w, int h);
    // The frame's steps once the sizes and the clock are set, in the order they take: the dome's
    // pass (with the timeline's values before its step), the timeline, the parts and the door,
    // the hotspots, the reflection and the trail, the still layers' key.
    void step(double frameTime);
    // Whether the door's spreading glow is drawn.
    bool doorGlowShows() const;

    // The mouse in the facade plane.
    ofVec3f projectMouse() const;

    // --- state and set-up (HubScreen.cpp) ---
    void computeAnchors();
    void buildOutlines();
    void allocateDomeBuffer();

    // --- 3D primitives that read the hub's state (HubPrimitives.cpp) ---
    float domeHeightAt(float x, float y) const;
    // The pieces of an outline segment lying on the dome, moved by twice offset and added to out
    // as quads halfWidth wide across facing.
    void addDomeSegment(HubTriangles& out, const std::vector<DomePiece>& onDome, float halfWidth, ofVec3f facing,
                        const ofColor& colour, ofVec3f offset) const;

    // --- hotspots and door (HubHotspots.cpp) ---
    void testPart(float centreX, float centreZ, float w, float h, int pickNumber);
    void testParts();
    // The door's glow spreading.
    void advanceDoorGlow(double dt);
    // The door and the parts under the pointer: their picks on a release, their sounds, and the
    // button for the next frame's click test.
    void testHotspots();
    ofVec2f doorSize() const;
    void drawDoorPicture();
    // The door's glow and its hover, over its picture.
    void drawDoor();

    // --- the dome's clock and key (HubDome.cpp) ---
    // One pass: its state advanced, then its picture painted into the pass's buffer, whatever it holds.
    void renderDome();
    // The pass's own clock: the tilt, the rings' fade and the tip discs' shrinking.
    void advanceDome(float dt);
    HubDomeKey currentDomeKey() const;
    // The view the outline strokes are drawn in: the facade's once the dome has fully tilted.
    HubView strokeView() const;

    // --- facade parts (HubFacade.cpp) ---
    // The current chapter's part revealing, the others fading back.
    void advanceParts(float dt);
    // The parts' pictures, locked or open.
    void drawPartPictures();
    // The parts' lit windows and the hovered part's highlight.
    void drawParts();
    // Begins the windows' shader with its colour, strength (t1), time (t2) and warmth (t3).
    void setWindowUniforms(const ofColor& colour, float strength, float time, float warmth);

    // --- frame (HubFrame.cpp) ---
    HubView facadeView() const;
    // Where the facade layer's picture lies, in the facade plane and on the window.
    PictureQuad facadeQuad() const;
    // The facade layer in the facade view, its rows up to the height `upTo` (Masjed.frag's
    // height: 0 at its foot, 1 at its top).
    void drawFacade(float upTo);
    HubBackdrop currentBackdrop() const;
    HubStillKey currentStillKey(const HubBackdrop& backdrop) const;
    // The still layers from `from` up to (not including) `to`: the backdrop, the dome's picture,
    // then in the facade view the facade, the parts' pictures and the door's. The backdrop is
    // drawn with the fades as they stood before the frame's step of the timeline. Leaves the
    // facade view in effect.
    // With skyShown the night sky is on the window already and only the bars of its layer are drawn.
    void drawStillLayers(const HubBackdrop& backdrop, int from, int to, bool skyShown = false);
    // The still layers as the frame's key has them (HubStillLayers::show), drawn by drawStillLayers.
    void showStill();
    HubReflectionKey currentReflectionKey(ofVec3f mouse) const;
    void advanceIntroTimeline(float dt);
    // The frame's reflection key, the one before kept as the one shown; then the trail's sample.
    void stepReflection(float dt);
    void sampleTrail(float dt);
};

extern HubScreen hubScreen;
