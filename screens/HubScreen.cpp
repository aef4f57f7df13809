/*
 * Turns the hub facade, held here as tables of fractions of the window height, into strokes and
 * anchor points in the plane y = 0, and puts the screen into its starting state. Set-up loads the
 * pictures and shaders once, then takes the window's size, and the dome buffer, the reflection,
 * the outlines and the anchors all follow from that size, so it must be known first. The player's
 * stage decides how far into the intro the clock begins. A new game only rewinds that state,
 * keeping everything loaded and built.
 */
#include "screens/HubScreen.h"

#include "core/Progress.h"

// A global is constructed before main runs, when there is no window or GL context, so all loading
// waits for setup().
HubScreen hubScreen;

// By part image index; the last row is the door.
const HubPartRow hubPartRows[hubEntryCount] = {
    // chapter pick  a            b          size x        size y
    {5, 4, 0.637222, 0.472083, -0.15541166f, -0.2294172f},
    {4, 5, 0.421389, 0.475833, -0.15541166f, -0.22479185f},
    {6, 6, 0.423334, 0.213333, -0.15633672f, -0.1480111f},
    {2, 2, -0.425555, 0.476111, -0.15448658f, -0.22479185f},
    {1, 1, -0.642222, 0.473889, -0.15448658f, -0.22849214f},
    {3, 3, -0.425833, 0.213611, -0.15633672f, -0.14986125f},
    {0, HubScreen::doorPick, -0.00127754, 0.400833, -0.26456985f, -0.33302498f},
};

// HubReflection::refresh asks for the hovered part's chapter before it checks the index, so an
// index out of range, such as -1 for nothing hovered, must be answered here. The -2 matches no
// chapter in the table.
int hubPartChapter(int part) {
    if (part < 0 || part >= hubPartCount) return -2;
    return hubPartRows[part].chapter;
}

// The inverse of hubPartChapter: chapter 6 gives part 2, and part 2 gives chapter 6. No chapter
// stands twice in the table, so the first match is the only one.
int hubChapterPart(int chapter) {
    for (int part = 0; part < hubPartCount; ++part)
        if (hubPartRows[part].chapter == chapter) return part;
    return -2;
}

namespace {

// Set-up's values.
const ofColor partColourAfterSetup(100, 180, 0, 255);
constexpr float introAgoWithoutChapter = 20;  // seconds: the intro starts at t = 20 (shown 26)
constexpr float introAgoWithChapter = 30;     // t = 30 (shown 36): only the scene fades in
constexpr float newGameIntroAhead = 6.9f;     // the whole intro, from t = -6.9
constexpr float startTilt = -190;             // the first dome pass translates with it
constexpr int doorFromStage = 3;

// The facade outline: the left half, each stroke drawn with its mirror image. Points (a, b).
struct StrokePoint {
    // Both count in window heights: a from the window's middle, negative to the left, and b
    // downwards, with b = 0.06 landing on z = 0.
    double a, b;
};
// Both ends lie slightly past a = 0, so the stroke and its mirror image overlap at the axis and
// leave no gap.
constexpr StrokePoint centreBlock[] = {{0.00027754, 0.059}, {-0.314306, 0.059}, {-0.314389, 0.634167},
                                       {0.0115275, 0.634583}};
constexpr StrokePoint steppedWing[] = {{-0.314584, 0.110417}, {-0.531945, 0.110417}, {-0.531945, 0.315278},
                                       {-0.746528, 0.315972}, {-0.745833, 0.633333}, {-0.313195, 0.634028}};
constexpr StrokePoint minaretOuter[] = {{-0.355334, 0.109167}, {-0.360056, -0.386389}, {-0.351778, -0.391667},
                                        {-0.351778, -0.402778}, {-0.3465, -0.406389},   {-0.348167, -0.494445},
                                        {-0.339, -0.498056},    {-0.375111, -0.510833}, {-0.375945, -0.571944},
                                        {-0.371778, -0.5775},   {-0.395945, -0.604722}};
// This edge stands farther from the axis than minaretOuter. The two cross at the tip, a =
// -0.394084 here against -0.395945 there, which closes the point.
constexpr StrokePoint minaretInner[] = {{-0.441028, 0.109722}, {-0.429917, -0.386528}, {-0.441583, -0.392361},
                                        {-0.441167, -0.402639}, {-0.447, -0.408472},    {-0.443389, -0.494167},
                                        {-0.450889, -0.5},      {-0.41311, -0.510139},  {-0.413111, -0.57125},
                                        {-0.417, -0.577917},    {-0.394084, -0.605139}};
// Down the left side to the base, back up, then the pointed curve to the axis.
constexpr StrokePoint centralArch[] = {
    {0.000277456, 0.0969444}, {-0.235556, 0.0972222}, {-0.236667, 0.583055}, {-0.236389, 0.634166},
    {-0.234167, 0.320555},    {-0.223333, 0.293889},  {-0.211945, 0.271666}, {-0.199445, 0.251111},
    {-0.182778, 0.231389},    {-0.1675, 0.213333},    {-0.148889, 0.196389}, {-0.128889, 0.180833},
    {-0.108889, 0.166111},    {-0.0886113, 0.152778}, {-0.0672225, 0.140278}, {-0.0444447, 0.129167},
    {-0.0233337, 0.118611},   {-0.00666699, 0.111944}, {0.000833045, 0.108889}};
// The two halves of a frame leave the same top point for opposite sides and run down to the base,
// which stays open.
constexpr StrokePoint frame1Left[] = {{-0.64, 0.35375}, {-0.72, 0.35375}, {-0.72, 0.633888}};
constexpr StrokePoint frame1Right[] = {{-0.64, 0.35375}, {-0.56, 0.35375}, {-0.56, 0.633333}};
constexpr StrokePoint frame2Left[] = {{-0.424306, 0.35375}, {-0.5, 0.35375}, {-0.5, 0.634166}};
constexpr StrokePoint frame2Right[] = {{-0.424306, 0.35375}, {-0.35, 0.35375}, {-0.35, 0.634166}};
// Unlike the frames above, these halves share their last point as well as their first, so together
// they close a rectangle.
constexpr StrokePoint frame3Left[] = {{-0.424306, 0.157917}, {-0.5, 0.157917}, {-0.5, 0.314583},
                                      {-0.424306, 0.314583}};
constexpr StrokePoint frame3Right[] = {{-0.424306, 0.157917}, {-0.35, 0.157917}, {-0.35, 0.314583},
                                       {-0.424306, 0.314583}};
constexpr StrokePoint arch1Left[] = {{-0.72, 0.470555},     {-0.708611, 0.448055}, {-0.698889, 0.427222},
                                     {-0.689167, 0.413333}, {-0.678611, 0.4025},   {-0.666111, 0.391666},
                                     {-0.654722, 0.3825},   {-0.638334, 0.3725}};
constexpr StrokePoint arch2Right[] = {{-0.35, 0.470416},     {-0.354861, 0.445833}, {-0.359445, 0.4325},
                                      {-0.368195, 0.418333}, {-0.381111, 0.40375},  {-0.393195, 0.393333},
                                      {-0.405278, 0.38375},  {-0.414861, 0.3775},   {-0.42978, 0.373333}};
constexpr StrokePoint arch3Left[] = {{-0.5, 0.270417},      {-0.491667, 0.253889}, {-0.486389, 0.238333},
                                     {-0.477222, 0.223333}, {-0.468889, 0.212222}, {-0.458889, 0.203333},
                                     {-0.4475, 0.193889},   {-0.435, 0.184444},    {-0.423333, 0.177222}};

struct StrokeRow {
    const StrokePoint* points;
    int count;
    double mirrorAbout;  // the arches' other halves: the same points mirrored about a = this; 0 none
};
// N is deduced from the array, so a count cannot drift from its points when a table is edited. The
// row keeps a pointer, so the array must outlive it.
template <int N>
constexpr StrokeRow row(const StrokePoint (&points)[N], double mirrorAbout = 0) {
    return {points, N, mirrorAbout};
}
// In build order; the dome pass refers to them by this order, counted from 1.
constexpr StrokeRow strokeRows[hubStrokeCount] = {
    row(centreBlock), row(steppedWing),  row(minaretOuter), row(minaretInner),
    row(centralArch), row(frame1Left),   row(frame1Right),  row(frame2Left),
    row(frame2Right), row(frame3Left),   row(frame3Right),  row(arch1Left),
    row(arch1Left, -0.639334), row(arch2Right), row(arch2Right, -0.42478), row(arch3Left),
    row(arch3Left, -0.424333),
};
// At a window height of 756 this is about 3 pixels to each side of the line.
constexpr float strokeHalfWidth = 0.004f;  // of H

}  // namespace

HubScreen::HubScreen() {
    // Every other start value is zero, false or white, as the members are declared.
}

// Takes the window size as arguments, so the reflection can place glows for the size in its key.
// The entry is not checked and must be below hubEntryCount. For the door in a 1600 x 1000 window,
// x = 800 - 1.28 = 798.72 and z = 60 - 400.83 = -340.83.
ofVec3f hubAnchor(int entry, int w, int h) {
    const float halfW = float(w) / 2, hf = float(h);
    const HubPartRow& r = hubPartRows[entry];
    return ofVec3f(halfW + float(r.a * hf), 0, 0.06f * hf - float(r.b * hf));
}

void HubScreen::computeAnchors() {
    for (int i = 0; i < hubEntryCount; ++i) anchors[i] = hubAnchor(i, width, height);
}

// Reads width and height, so it must run after they are set.
void HubScreen::buildOutlines() {
    const float halfW = float(width) / 2, h = float(height);
    for (int k = 0; k < hubStrokeCount; ++k) {
        const StrokeRow& r = strokeRows[k];
        // From an empty stroke, so a repeated set-up never doubles the points.
        outlines[k] = Ribbon();
        // The strokes lie in the plane y = 0, and this is its normal.
        outlines[k].axis = ofVec3f(0, 1, 0);
        for (int i = 0; i < r.count; ++i) {
            const StrokePoint& p = r.points[i];
            // Mirroring about m takes a to 2m - a. The first point of arch1Left, -0.72 about
            // -0.639334, lands at -0.558668, by the frame's right side at -0.56; its last,
            // -0.638334, lands at -0.640334, so the halves overlap at the top.
            const float x = r.mirrorAbout != 0 ? float(halfW + 2 * r.mirrorAbout * h - p.a * h)
                                               : halfW + float(p.a * h);
            outlines[k].addPoint(ofVec3f(x, 0, 0.06f * h - float(p.b * h)), strokeHalfWidth * h);
        }
    }
}

void HubScreen::allocateDomeBuffer() {
    if (width <= 0 || height <= 0) return;  // a minimised window: nothing to render into
    domePass.allocate(width, height);
    // What was drawn into the former buffer no longer counts once it is allocated anew.
    still.forgetDrawn();
}

// May be called again: the pictures load only the first time, while the state, the buffers, the
// outlines and the intro clock are made afresh.
void HubScreen::setup() {
    const int stage = getProgress().stage;
    sceneAlpha = 0;
    doorGlow = stage >= doorFromStage ? 1 : 0;
    domeRedraw = 1;
    overlayDelay = -2;
    layerAlpha = 1;
    for (int i = 0; i < hubEntryCount; ++i) {
        partColours[i] = partColourAfterSetup;
        partReveal[i] = 0;
    }
    barFactor = 0;
    pick = -1;
    prevLeftDown = false;

    if (!imagesLoaded) {
        // The glows are drawn with a texture extent of 1 x 1, so these pictures need ordinary
        // textures with coordinates from 0 to 1. The setting is global and must be turned back on
        // before the reflection allocates its buffer.
        ofDisableArbTex();
        masjedLayer1.load("masjedLayer1.png");
        // File names count from 1 and indices from 0: index 0 with "-ss" loads masjedP1-ss.png.
        const auto loadSet = [](ofImage* images, const std::string& suffix) {
            for (int i = 0; i < hubPartCount; ++i)
                images[i].loadImage("masjedP" + std::to_string(i + 1) + suffix + ".png");
        };
        loadSet(masjedP, "");
        loadSet(masjedPss, "-ss");
        loadSet(masjedPs2, "-s2");
        loadSet(masjedPP1, "-P1");
        for (int i = 0; i < hubPartCount; ++i) masjedK[i].loadImage("masjedK" + std::to_string(i + 1) + ".png");
        reflectionImage.loadImage("reflection.png");
        masjedDar.loadImage("masjedDar.png");
        masjedDar0.loadImage("masjedDar0.png");
        ofEnableArbTex();
        panjereShader.load("shaders/Panjere1.vert", "shaders/Panjere1.frag", "");
        masjedShader.load("shaders/Masjed.vert", "shaders/Masjed.frag", "");
        still.load();
        domePass.loadShader();
        imagesLoaded = true;
    }

    width = ofGetWidth();
    height = ofGetHeight();
    heightF = float(height);
    widthF = float(width);
    allocateDomeBuffer();
    // Allocated with rectangle textures on: the reflection is drawn with texel coordinates.
    reflection.setup(reflectionImage, masjedPs2, partSizes);

    domeRadius = 0;
    domeTilt = startTilt;
    if (stage < 1) {
        introProgress = 0;
        // A start in the past puts the clock partway in at once: at 5 elapsed seconds introStart
        // becomes -15, so 20 seconds have already run.
        introStart = ofGetElapsedTimef() - introAgoWithoutChapter;
    } else {
        introProgress = 1;
        introStart = ofGetElapsedTimef() - introAgoWithChapter;
    }
    buildOutlines();
    computeAnchors();
    // The reflection was given a pointer to this array above and reads it only when it paints
    // glows, so filling it now is in time. The sizes are negative, which is why
    // HubReflection::reach takes their absolute values.
    for (int i = 0; i < hubEntryCount; ++i) partSizes[i] = ofVec2f(hubPartRows[i].sizeX, hubPartRows[i].sizeY);
}

void HubScreen::resetForNewGame() {
    overlayDelay = -2;
    barFactor = 1;
    introProgress = 0;
    // This start lies in the future: at 100 elapsed seconds it is 106.9, and the time since it
    // stays negative until then.
    introStart = ofGetElapsedTimef() + newGameIntroAhead;
    layerAlpha = 0;
    doorGlow = 0;
}

// Only the dome pass and the still picture give up what they hold; the facade's images and the
// reflection are kept.
void HubScreen::releasePictures() {
    domePass.release();
    still.release();
}

void HubScreen::resize() { resizeTo(ofGetWidth(), ofGetHeight()); }

// With a zero width or height the dome buffer stays as it was, but the redraw is still requested.
void HubScreen::resizeTo(int w, int h) {
    width = w;
    height = h;
    allocateDomeBuffer();
    domeRedraw = 1;
}

