/*
 * Runs the eight levels of a chapter, each a row of one table that joins build, pickables, move,
 * draw and hint functions with the rule for a right press. The tracks and images have to be loaded
 * before bodies are moved and drawn, and a level has to be built before its bodies are used; the
 * hint needs no bodies. The bodies are globals shared by these functions: move either steps them
 * by the frame's dt or puts them on a recorded pose, draw reads where they are, and
 * chapter1PressAt tests a press against them as they then stand.
 */
#include "chapters/Chapter1Levels.h"

#include <cmath>

#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/Strokes.h"
#include "kit/render.h"

// The bodies live at namespace scope, as the pickables and the carriers' child links hold their
// addresses, which have to outlast the calls that hand them out. A build assigns new values in
// place, so those addresses stay good.
Sphere chapter1Ball;
Cube chapter1TrackSquare;
Cube chapter1TrackBars[8];
Sphere chapter1TrackDisc;
Cube chapter1Rods[2];
Sphere chapter1Carrier;
Sphere chapter1Wheel;
Cube chapter1Squares[6];
Sphere chapter1Discs[6];
Sphere chapter1LeftCarrier;
Sphere chapter1LeftWheel;
Sphere chapter1RightCarrier;
Sphere chapter1RightWheel;

namespace {

const ofColor bodyColour(255, 255, 255);  // never shown: every level draws its bodies itself

// ---- the recordings ----------------------------------------------------------------------

struct TrackRow {
    const char* fileName;
    TrackFrame frame;
    // The move functions number the recorded bodies from 0 in the order of the level's globals, so
    // a row's count has to cover each body its level places.
    int bodies, frames;
    // Handed on unchanged to MotionTrack, which works out the pose; placeOnTrack adds no shift of
    // its own.
    float convertedShiftX, placedShiftX, angleShift;
    float playTime;
    // Frames count from 0, so a row that shows its recording to the end stops at frames - 1, as
    // 310 and 309 do; the last row stops at 500 of its 861.
    int lastShownFrame, firstShownFrame;
};

// In reading order.
const TrackRow trackRows[Chapter1Track::Count] = {
    {"Level12.txt", TrackFrame::DesignByHeight, 1, 310, 0, 0, 0, 3.6f, 309, 0},
    {"Level13.txt", TrackFrame::DesignByHeight, 9, 500, 0, 0.05f, 0, 3.5f, 478, 0},
    {"5.txt", TrackFrame::CentredEighths, 6, 360, 0, 0, 0, 4, 310, 20},
    {"6.txt", TrackFrame::CentredEighths, 6, 460, 0.1f, 0, 0, 4, 455, 1},
    {"Level31S1.txt", TrackFrame::DesignByWidth, 2, 861, 0, 0, -90, 6, 500, 1},
};

}  // namespace

// Indexes the table directly, so track has to be from 0 to Count - 1.
const char* chapter1TrackFile(int track) { return trackRows[track].fileName; }

namespace {

// Places one body on its recorded pose: moved there, then turned by the difference.
void placeOnTrack(Object& body, const MotionTrack& track, int frameIndex, int b, const Chapter1Frame& f) {
    // A body without a pose in this recording stays where build or an earlier move left it.
    if (!track.bodyPosed[b]) return;
    const TrackPose pose = track.place(frameIndex, b, f.W, f.H);
    body.moveTo(pose.x, pose.y);
    // rotate takes a difference, so the present angle is subtracted: a body at 30 degrees with a
    // recorded 45 turns by 15, and showing the same frame again turns it by 0.
    body.rotate(pose.angle - body.angle);
}

// ---- the chapter's pictures --------------------------------------------------------------

struct Chapter1Images {
    ofImage ball2, floor1, cube01, cube02, cube03, kaf, box01, box02, ans6, ans7, ans8;
};
// Filled by loadChapter1Images, which has to run before a draw or hint function binds one of
// these.
Chapter1Images images;

// Has to follow loadImage, since the smaller versions are made from the pixels the texture holds
// at that moment.
void mipmap(ofImage& image) { image.getTextureReference().generateMipmaps(); }

// The current colour multiplies the picture, so callers first set white for its own colours, a
// tint for the rods or black for a silhouette. The one repeats value serves both directions.
void quad(ofImage& image, float x, float y, float w, float h, float angle = 0, float repeats = 1) {
    image.bind();
    DrawHelper::drawRotatedQuad(x, y, w, h, repeats, repeats, angle);
    image.unbind();
}

// ---- shared by the levels ----------------------------------------------------------------

float turnThisFrame(float degreesPerSecond, float dt) { return float(double(degreesPerSecond) * double(dt)); }

// Sets the body and just one of the two shape pointers, the disc here and the bar below; contains
// and radius choose by which one is null.
Chapter1Pickable disc(Sphere& s) { return {&s, &s, nullptr}; }
Chapter1Pickable bar(Cube& c) { return {&c, nullptr, &c}; }

// Floor strips of the recorded levels, drawn over the bottoms of what stands on them.
constexpr float floorY = 0.8675f;
// Taken off the whole width, so 0.075 H stays free at each end of the strip.
constexpr float floorBorder = 0.15f;
constexpr float floorRepeats = 0.99f;
constexpr float stairFloorY = 0.86875f;
constexpr float stairFloorHeight = 0.1125f;

void drawFloor(float W, float H, float y, float height) {
    quad(images.floor1, W / 2, y * H, W - floorBorder * H, height * H, 0, floorRepeats);
}

const ofColor hintColour(117, 155, 0);
// Out of 255, so the opaque parts of a hint picture cover the background by about 39 percent.
constexpr int hintPictureAlpha = 100;

void hintPicture(ofImage& image, float W, float H, float y, float w, float h) {
    ofSetColor(0, hintPictureAlpha);
    quad(image, W / 2, y * H, w * H, h * H);
}

// A figure built step by step from a turning vector, in single precision as it is drawn.
void turnStep(ofVec2f& v, float c, float s) { v = {v.x * c - v.y * s, v.x * s + v.y * c}; }

// ---- level 1: the rolling ball -----------------------------------------------------------

constexpr float ballRadius = 0.07f;
constexpr float ballStartY = 0.67f;
// Degrees per second, so one full turn takes 3.6 s.
constexpr float ballTurnRate = 100;
constexpr float kafY = 0.89f, kafWidth = 1.5f, kafHeight = 0.3f;
constexpr float instructionsFadeRate = 300;
constexpr float instructionsShade = 0.7f;
constexpr float instructionsX = 0.4f, instructionsY = 0.4f, instructionsW = 0.5f, instructionsH = 0.3f;
constexpr float ballPictureScale = 2.1f;

void buildRollingBall(float W, float H) {
    // Half a circumference left of the middle, about 0.22 H, so one full turn, about 0.44 H of
    // travel, carries the ball to the mirrored place on the right.
    chapter1Ball = Sphere(W / 2 - ballRadius * pi * H, ballStartY * H, ballRadius * H, bodyColour);
}

std::vector<Chapter1Pickable> rollingBallPickables() { return {disc(chapter1Ball)}; }

void rollingBallMove(const Chapter1Frame& f) {
    if (!f.firstRun) {
        // Stands outside the running test, so the instructions go on fading in while the ball is
        // at rest. At 300 a second the fade from 0 to 255 takes 0.85 s.
        chapter1InstructionsAlpha = float(double(chapter1InstructionsAlpha) + instructionsFadeRate * double(f.dt));
        if (chapter1InstructionsAlpha >= 255) chapter1InstructionsAlpha = 255;
    }
    if (f.running) {
        const float a = turnThisFrame(ballTurnRate, f.dt);
        const float r = ballRadius * f.H;
        chapter1Ball.rotate(a);
        // Rolling without slipping: the centre moves by the arc that passes under it, so 90
        // degrees shift it a quarter of the circumference, about 0.11 H. The same angle has to
        // feed both calls, or the ball would skid.
        chapter1Ball.translate((a / 360) * r * 2 * pi, 0);
    }
}

void rollingBallDraw(const Chapter1Frame& f) {
    const float W = f.W, H = f.H;
    ofSetColor(255);
    quad(images.kaf, W / 2, kafY * H, kafWidth * H, kafHeight * H);

    if (!f.firstRun) {
        // At the end of the fade this is 0.7 x 255 = 178.5, cut to 178, so the instructions stay
        // partly transparent.
        ofSetColor(0, float(int(instructionsShade * chapter1InstructionsAlpha)));
        ImageBank& bank = getImageBank();
        quad(bank.instructionsEn, instructionsX * H, instructionsY * H, instructionsW * H, instructionsH * H);
        quad(bank.instructionsFa, W - instructionsX * H, instructionsY * H, instructionsW * H, instructionsH * H);
    }

    const float r = chapter1Ball.radius;
    drawStripedBall(chapter1Ball.x, chapter1Ball.y, r, chapter1Ball.angle);
    // drawStripedBall leaves its last band's colour set, which would tint the picture laid over
    // the ball.
    ofSetColor(255);
    quad(images.ball2, chapter1Ball.x, chapter1Ball.y, ballPictureScale * r, ballPictureScale * r,
         chapter1Ball.angle);
}

// The cycloid the top of the ball draws, at half scale.
constexpr int cycloidPoints = 72;
constexpr float cycloidRadius = 0.035f;
constexpr float cycloidY = 0.12f;
constexpr float cycloidStep = 5;

void rollingBallHint(float W, float H) {
    PointList figure;
    const float r = cycloidRadius * H;
    // Points up, as y grows downwards: the first point is at 0.12 - 0.035 = 0.085 H, and after 36
    // steps the rim vector hangs below the centre, at 0.155 H.
    ofVec2f rim(0, -r);
    ofVec2f centre(W / 2 - cycloidRadius * pi * H, cycloidY * H);
    // One circumference spread over the 72 steps of 5 degrees, so the centre rolls on without
    // slipping while the rim vector makes one turn.
    const float advance = 2 * pi * r / cycloidPoints;
    const float c = float(std::cos(cycloidStep * radiansPerDegree));
    const float s = float(std::sin(cycloidStep * radiansPerDegree));
    for (int i = 0; i < cycloidPoints; ++i) {
        figure.points.push_back(centre + rim);
        // turnStep computes both components from the old x and y before it assigns, which keeps
        // the vector's length. The point is stored before the turn, so the last one lies one step,
        // 5 degrees, short of the full turn.
        turnStep(rim, c, s);
        centre.x += advance;
    }
    ofSetColor(hintColour);
    figure.drawDashed(0.012f * H, 0.003f * H, 0.003f * H);
}

// ---- level 2: the tumbling square --------------------------------------------------------

constexpr float squareSide = 0.2f;
constexpr float squareStart = 0.2f;
constexpr float restingBoxX = -0.12f, restingBoxY = 0.72f;
constexpr float tumblingFloorHeight = 0.12f;

void buildTumblingSquare(float, float H) {
    // The place is provisional, as tumblingSquareMove puts the square on its recorded pose. The
    // size is the lasting part and has to match the squareSide used for drawing.
    chapter1TrackSquare = Cube::rectangle(squareStart * H, squareStart * H, bodyColour, squareSide * H, squareSide * H);
}

std::vector<Chapter1Pickable> tumblingSquarePickables() { return {bar(chapter1TrackSquare)}; }

void tumblingSquareMove(const Chapter1Frame& f) {
    const MotionTrack& track = chapter1Tracks[Chapter1Track::TumblingSquare];
    // The frame is chosen from runTime, with no sum over dt, so uneven frame lengths add no drift.
    // The other recorded levels move the same way.
    placeOnTrack(chapter1TrackSquare, track, track.frameAt(f.runTime), 0, f);
}

void tumblingSquareDraw(const Chapter1Frame& f) {
    const float W = f.W, H = f.H;
    ofSetColor(255);
    quad(images.cube02, chapter1TrackSquare.x, chapter1TrackSquare.y, squareSide * H, squareSide * H,
         chapter1TrackSquare.angle);
    quad(images.cube01, W / 2 + restingBoxX * H, restingBoxY * H, squareSide * H, squareSide * H);
    // Drawn last to hide the bottoms: the resting box reaches down to 0.72 + 0.1 = 0.82 H, while
    // the floor's upper edge is at 0.8675 - 0.06 = 0.8075 H.
    drawFloor(W, H, floorY, tumblingFloorHeight);
}

void tumblingSquareHint(float W, float H) {
    hintPicture(getImageBank().q12, W, H, 0.12f, 0.135f, 0.09f);
}

// ---- level 3: the disc and the dominoes --------------------------------------------------

constexpr int dominoCount = 8;
constexpr float dominoWidth = 0.04f, dominoHeight = 0.2f;
constexpr float dominoStartX = 0.02f, dominoStartY = 0.1f;  // of W
constexpr float dominoDiscRadius = 0.08f;
constexpr float dominoDiscPicture = 2.05f;
constexpr float blockX = 0.4f, blockY = 0.81f, blockW = 0.4f, blockH = 0.2f;
constexpr float dominoFloorHeight = 0.115f;
const ofColor dominoOutline(0, 60, 90);
constexpr float dominoOutlineHalfWidth = 0.002f;

void buildDominoes(float W, float H) {
    for (Cube& domino : chapter1TrackBars)
        domino = Cube::rectangle(dominoStartX * W, dominoStartY * W, bodyColour, dominoWidth * H, dominoHeight * H);
    // Only the size counts here; the place comes from dominoMove.
    chapter1TrackDisc = Sphere(0, 0, dominoDiscRadius * H, bodyColour);
}

// The order is a contract: the bars are 0 to 7 and the disc is 8, which is both its body number in
// the recording and the winning body in the levels table.
std::vector<Chapter1Pickable> dominoPickables() {
    std::vector<Chapter1Pickable> list;
    for (Cube& domino : chapter1TrackBars) list.push_back(bar(domino));
    list.push_back(disc(chapter1TrackDisc));
    return list;
}

void dominoMove(const Chapter1Frame& f) {
    const MotionTrack& track = chapter1Tracks[Chapter1Track::Dominoes];
    const int frameIndex = track.frameAt(f.runTime);
    for (int b = 0; b < dominoCount; ++b) placeOnTrack(chapter1TrackBars[b], track, frameIndex, b, f);
    placeOnTrack(chapter1TrackDisc, track, frameIndex, dominoCount, f);
}

void dominoDraw(const Chapter1Frame& f) {
    const float W = f.W, H = f.H;
    ofSetColor(255);
    quad(images.cube03, W / 2 + blockX * H, blockY * H, blockW * H, blockH * H);
    // The order matters: the block spans 0.71 to 0.91 H and the floor 0.81 to 0.925 H, so the
    // strip hides the block's lower half, while the bars and the disc, drawn afterwards, stay
    // whole in front of it.
    drawFloor(W, H, floorY, dominoFloorHeight);
    for (const Cube& domino : chapter1TrackBars) {
        ofSetColor(255);
        quad(images.box01, domino.x, domino.y, dominoWidth * H, dominoHeight * H, domino.angle);
        // The outline changes the current colour, hence the return to white for each bar; without
        // it the next bar's picture would come out tinted.
        ofSetColor(dominoOutline);
        DrawHelper::drawSquareFrame(domino.x, domino.y, dominoWidth * H, dominoHeight * H, 1, 1, domino.angle,
                                    dominoOutlineHalfWidth * H);
    }
    const float side = dominoDiscPicture * dominoDiscRadius * H;
    ofSetColor(255);
    quad(images.ball2, chapter1TrackDisc.x, chapter1TrackDisc.y, side, side, chapter1TrackDisc.angle);
}

void dominoHint(float W, float H) {
    PointList figure;
    // Two points are enough for a level stroke 0.14 H long; drawDashed cuts it up.
    figure.points = {{W / 2 - 0.07f * H, 0.11f * H}, {W / 2 + 0.07f * H, 0.11f * H}};
    ofSetColor(hintColour);
    figure.drawDashed(0.013f * H, 0.003f * H, 0.003f * H);
}

// ---- level 4: the linkage ----------------------------------------------------------------

constexpr float rodLength = 0.08f, rodWidth = 0.02f;  // of W
// Shorter than a rod by 0.005 W, so the ends of the two rods overlap a little as built.
constexpr float secondRodOffset = 0.075f;             // of W
// Both rods share the picture box02, and these tints tell them apart.
const ofColor rodTints[2] = {ofColor(235, 235, 235), ofColor(195, 100, 50)};

void buildLinkage(float W, float H) {
    chapter1Rods[0] = Cube::rectangle(W / 2, H / 2, bodyColour, rodLength * W, rodWidth * W);
    chapter1Rods[1] = Cube::rectangle(W / 2 + secondRodOffset * W, H / 2, bodyColour, rodLength * W, rodWidth * W);
}

std::vector<Chapter1Pickable> linkagePickables() { return {bar(chapter1Rods[0]), bar(chapter1Rods[1])}; }

void linkageMove(const Chapter1Frame& f) {
    const MotionTrack& track = chapter1Tracks[Chapter1Track::Linkage];
    const int frameIndex = track.frameAt(f.runTime);
    for (int b = 0; b < 2; ++b) placeOnTrack(chapter1Rods[b], track, frameIndex, b, f);
}

void linkageDraw(const Chapter1Frame& f) {
    for (int b = 0; b < 2; ++b) {
        // The picture stands upright; turned a further quarter its long side lies along the rod.
        ofSetColor(rodTints[b]);
        quad(images.box02, chapter1Rods[b].x, chapter1Rods[b].y, rodWidth * f.W, rodLength * f.W,
             chapter1Rods[b].angle + 90);
    }
}

constexpr int halfCirclePoints = 100;
constexpr float halfCircleRadius = 0.076f;
constexpr float halfCircleY = 0.08f;
// In degrees: 100 steps of 1.8 make the half turn, so a change to the number of points has to
// change this too.
constexpr float halfCircleStep = 1.8f;

void linkageHint(float W, float H) {
    PointList figure;
    // Starts at the right end and, with y growing downwards, turns through the bottom: after 50
    // steps the point is at 0.08 + 0.076 = 0.156 H. The last point stops one step before the left
    // end.
    ofVec2f v(halfCircleRadius * H, 0);
    const ofVec2f centre(W / 2, halfCircleY * H);
    const float c = float(std::cos(halfCircleStep * radiansPerDegree));
    const float s = float(std::sin(halfCircleStep * radiansPerDegree));
    for (int i = 0; i < halfCirclePoints; ++i) {
        figure.points.push_back(centre + v);
        turnStep(v, c, s);
    }
    ofSetColor(hintColour);
    figure.drawDashed(0.013f * H, 0.003f * H, 0.003f * H);
}

// ---- level 5: the wheel on its carrier ---------------------------------------------------

constexpr float wheelRadius = 0.1f;
constexpr float wheelOffset = 0.15f;
// Degrees per second, so the carrier takes 8 s for a full round.
constexpr float carrierTurnRate = 45;
constexpr float wheelSpin = -2;  // of the carrier's turn, on itself
// wheelOffset + wheelRadius, the farthest the wheel's rim gets from the carrier's centre; it has
// to follow a change to either.
constexpr float sweptRadius = 0.25f;
constexpr int sweptAlpha = 50;
constexpr float wheelPictureScale = 2.1f;

void buildCarriedWheel(float W, float H) {
    chapter1Carrier = Sphere(W / 2, 0.5f * H, wheelRadius * H, bodyColour);
    chapter1Wheel = Sphere(W / 2 - wheelOffset * H, 0.5f * H, wheelRadius * H, bodyColour);
    // The link lets a turn of the carrier take the wheel along. It is made once both spheres have
    // their new values.
    chapter1Carrier.addChild(&chapter1Wheel);
}

// The carrier is neither listed nor drawn: it only serves as the pivot, so a press has to land on
// the wheel.
std::vector<Chapter1Pickable> carriedWheelPickables() { return {disc(chapter1Wheel)}; }

void drawWheel(const Sphere& wheel) {
    const float side = wheelPictureScale * wheel.radius;
    ofSetColor(255);
    quad(images.ball2, wheel.x, wheel.y, side, side, wheel.angle);
}

void carriedWheelMove(const Chapter1Frame& f) {
    if (!f.running) return;
    const float a = turnThisFrame(carrierTurnRate, f.dt);
    // The carrier swings the wheel round the centre, then the wheel turns about itself by minus
    // twice that angle. With dt = 0.02 s, a is 0.9 degrees and the wheel's own spin -1.8.
    chapter1Carrier.rotate(a);
    chapter1Wheel.rotate(wheelSpin * a);
}

void carriedWheelDraw(const Chapter1Frame& f) {
    // The faint disc shows the area the wheel sweeps and goes down first, so the wheel lies over
    // it.
    ofSetColor(0, sweptAlpha);
    DrawHelper::drawDisc(f.W / 2, f.H / 2, sweptRadius * f.H, 50);
    drawWheel(chapter1Wheel);
}

void carriedWheelHint(float W, float H) {
    // Half the ellipse of the answer point: arms in the ratio of the wheel's distance from
    // the carrier's centre (0.15 H) to the point's distance from the wheel's centre (0.1 H).
    DrawHelper::traceArmsDashed(4, W / 2, 0.11f * H, hintColour, 0.002f * H, 0, 2, 180, 0.09f * H, 0, 75, 50, 0);
}

// ---- level 6: the square climbing a stair ------------------------------------------------

constexpr int stairSquareCount = 6;
constexpr float stairSquareSide = 0.125f;
const ofColor stairSquareColour(71, 100, 120);
// An inset is taken off the whole side, so each edge moves in by half of it: here 0.008 H, equal
// to the half width of the line.
constexpr float stairOuterInset = 0.016f, stairOuterHalfWidth = 0.008f;
constexpr float stairInnerInset = 0.003f, stairInnerHalfWidth = 0.0026f;
constexpr int stairOuterGrey = 160, stairInnerGrey = 70;

void buildStair(float, float H) {
    for (Cube& square : chapter1Squares)
        square = Cube::rectangle(0, 0, bodyColour, stairSquareSide * H, stairSquareSide * H);
}

// Listed in the order of the recording, so the table's winning body 1 is the second square both
// here and in the track.
std::vector<Chapter1Pickable> stairPickables() {
    std::vector<Chapter1Pickable> list;
    for (Cube& square : chapter1Squares) list.push_back(bar(square));
    return list;
}

void stairMove(const Chapter1Frame& f) {
    const MotionTrack& track = chapter1Tracks[Chapter1Track::Stair];
    const int frameIndex = track.frameAt(f.runTime);
    for (int b = 0; b < stairSquareCount; ++b) placeOnTrack(chapter1Squares[b], track, frameIndex, b, f);
}

void stairDraw(const Chapter1Frame& f) {
    const float H = f.H;
    ofSetColor(255);
    drawFloor(f.W, H, stairFloorY, stairFloorHeight);
    const float side = stairSquareSide * H;
    // All the squares are filled before the first frame is drawn, so where neighbours touch or
    // overlap no fill covers another square's edge.
    for (const Cube& square : chapter1Squares) {
        ofSetColor(stairSquareColour);
        DrawHelper::drawRotatedQuad(square.x, square.y, side, side, 1, 1, square.angle);
    }
    for (const Cube& square : chapter1Squares) {
        ofSetColor(stairOuterGrey);
        DrawHelper::drawSquareFrame(square.x, square.y, side - stairOuterInset * H, side - stairOuterInset * H, 1, 1,
                                    square.angle, stairOuterHalfWidth * H);
        // Drawn after the wide light band, so the narrow dark line stays on top where the two
        // meet.
        ofSetColor(stairInnerGrey);
        DrawHelper::drawSquareFrame(square.x, square.y, side - stairInnerInset * H, side - stairInnerInset * H, 1, 1,
                                    square.angle, stairInnerHalfWidth * H);
    }
}

void stairHint(float W, float H) { hintPicture(images.ans6, W, H, 0.12f, 0.17f, 0.17f); }

// ---- level 7: the rolling discs ----------------------------------------------------------

constexpr int rollingDiscCount = 6;
constexpr float rollingDiscRadius = 0.0625f;  // 0.05 H / 0.8
// 2.1 times rollingDiscRadius, the same ratio as wheelPictureScale, so the picture is slightly
// wider than the disc that presses are tested against.
constexpr float rollingDiscPicture = 0.13125f;

void buildRollingDiscs(float, float H) {
    for (Sphere& d : chapter1Discs) d = Sphere(0, 0, rollingDiscRadius * H, bodyColour);
}

std::vector<Chapter1Pickable> rollingDiscPickables() {
    std::vector<Chapter1Pickable> list;
    for (Sphere& d : chapter1Discs) list.push_back(disc(d));
    return list;
}

void rollingDiscMove(const Chapter1Frame& f) {
    const MotionTrack& track = chapter1Tracks[Chapter1Track::RollingDiscs];
    const int frameIndex = track.frameAt(f.runTime);
    for (int b = 0; b < rollingDiscCount; ++b) placeOnTrack(chapter1Discs[b], track, frameIndex, b, f);
}

void rollingDiscDraw(const Chapter1Frame& f) {
    const float H = f.H;
    ofSetColor(255);
    // Drawn before the discs, so they lie over the strip where they meet it.
    drawFloor(f.W, H, stairFloorY, stairFloorHeight);
    for (const Sphere& d : chapter1Discs) {
        ofSetColor(255);
        quad(images.ball2, d.x, d.y, rollingDiscPicture * H, rollingDiscPicture * H, d.angle);
    }
}

void rollingDiscHint(float W, float H) { hintPicture(images.ans7, W, H, 0.12f, 0.17f, 0.17f); }

// ---- level 8: two wheels on two carriers -------------------------------------------------

constexpr float pivotOffset = 0.2f;
// Degrees per second, so both carriers take 10 s for a full round.
constexpr float twinTurnRate = 36;
constexpr float twinWheelSpin = 4;  // of the carrier's turn, on itself: backwards on the left
// Equal to wheelOffset - wheelRadius, 0.15 - 0.1, the nearest a wheel's rim comes to its pivot, so
// the wheel circles the marked disc and just touches it.
constexpr float pivotRadius = 0.05f;

void buildTwinWheels(float W, float H) {
    chapter1LeftCarrier = Sphere(W / 2 - pivotOffset * H, 0.5f * H, wheelRadius * H, bodyColour);
    chapter1LeftWheel = Sphere(W / 2 - (pivotOffset + wheelOffset) * H, 0.5f * H, wheelRadius * H, bodyColour);
    chapter1LeftCarrier.addChild(&chapter1LeftWheel);
    chapter1RightCarrier = Sphere(W / 2 + pivotOffset * H, 0.5f * H, wheelRadius * H, bodyColour);
    // Both wheels start 0.15 H to the left of their own carrier: this one at W/2 + 0.05 H, the
    // other at W/2 - 0.35 H.
    chapter1RightWheel = Sphere(W / 2 + (pivotOffset - wheelOffset) * H, 0.5f * H, wheelRadius * H, bodyColour);
    chapter1RightCarrier.addChild(&chapter1RightWheel);
}

std::vector<Chapter1Pickable> twinWheelPickables() { return {disc(chapter1LeftWheel), disc(chapter1RightWheel)}; }

void twinWheelMove(const Chapter1Frame& f) {
    if (!f.running) return;
    const float a = turnThisFrame(twinTurnRate, f.dt);
    chapter1LeftCarrier.rotate(a);
    // The carriers turn the same way and only the wheels' own spins differ in sign. With dt = 0.02
    // s each carrier turns 0.72 degrees, the left wheel -2.88 and the right one 2.88 about itself.
    chapter1LeftWheel.rotate(-twinWheelSpin * a);
    chapter1RightCarrier.rotate(a);
    chapter1RightWheel.rotate(twinWheelSpin * a);
}

void twinWheelDraw(const Chapter1Frame& f) {
    ofSetColor(0, sweptAlpha);
    DrawHelper::drawDisc(f.W / 2 - pivotOffset * f.H, f.H / 2, pivotRadius * f.H, 50);
    DrawHelper::drawDisc(f.W / 2 + pivotOffset * f.H, f.H / 2, pivotRadius * f.H, 50);
    drawWheel(chapter1LeftWheel);
    drawWheel(chapter1RightWheel);
}

void twinWheelHint(float W, float H) { hintPicture(images.ans8, W, H, 0.13f, 0.17f, 0.17f); }

// ---- the table ---------------------------------------------------------------------------

using Order = Chapter1PickOrder;

// clang-format off
const Chapter1Level levels[8] = {
//   level track                order               win  target H       target r    tolerance     any    pen draws
    {1, Chapter1Track::None,             Order::FirstHit,     0,   0,       0,       0,     -1,  0.035f, 0,    false, true,
     buildRollingBall, rollingBallPickables, rollingBallMove, rollingBallDraw, rollingBallHint},
    {2, Chapter1Track::TumblingSquare, Order::FirstHit,     0,  -0.1f,    0.1f,    0,      0,  0.045f, 0,    false, false,
     buildTumblingSquare, tumblingSquarePickables, tumblingSquareMove, tumblingSquareDraw, tumblingSquareHint},
    {3, Chapter1Track::Dominoes,       Order::WinBodyFirst, 8,   0,       0,       0,      0,  0.015f, 0,    false, false,
     buildDominoes, dominoPickables, dominoMove, dominoDraw, dominoHint},
    {4, Chapter1Track::Linkage,        Order::FirstHit,     0,   0,       0,       0,      0,  0,      0,    true,  false,
     buildLinkage, linkagePickables, linkageMove, linkageDraw, linkageHint},
    {5, Chapter1Track::None,             Order::FirstHit,     0,   0,       0,      -1,      0,  0.035f, 0,    false, true,
     buildCarriedWheel, carriedWheelPickables, carriedWheelMove, carriedWheelDraw, carriedWheelHint},
    {6, Chapter1Track::Stair,          Order::FirstHit,     1,  -0.0625f, 0.0625f, 0,      0,  0.025f, 0,    false, false,
     buildStair, stairPickables, stairMove, stairDraw, stairHint},
    {7, Chapter1Track::RollingDiscs,   Order::FirstHit,     1,   0,       0,       0,     -1,  0.025f, 0,    false, false,
     buildRollingDiscs, rollingDiscPickables, rollingDiscMove, rollingDiscDraw, rollingDiscHint},
    {8, Chapter1Track::None,             Order::WinBodyFirst, 0,   0,       0,       0.25f,  0,  0,      0.125f, false, true,
     buildTwinWheels, twinWheelPickables, twinWheelMove, twinWheelDraw, twinWheelHint},
};
// clang-format on

}  // namespace

// Filled by loadChapter1Tracks and indexed by the same values as trackRows. Levels marked None in
// the table use no entry and step their bodies by dt.
MotionTrack chapter1Tracks[Chapter1Track::Count];
float chapter1InstructionsAlpha = 0;

bool Chapter1Pickable::contains(float px, float py) const {
    // disc() and bar() each leave the other pointer null, so a null disc means that bar can be
    // followed.
    return disc ? disc->contains(px, py) : bar->contains(px, py);
}

// A bar answers 0, which cancels the radius terms of target and tolerance; the levels won on a bar
// therefore state theirs in H or accept the whole bar.
float Chapter1Pickable::radius() const { return disc ? disc->radius * disc->scale : 0; }

const Chapter1Level& chapter1Level(int level) {
    // A number out of range falls to the nearest end, 0 to level 1 and 9 to level 8, which keeps
    // the index below within 0 to 7.
    if (level < 1) level = 1;
    if (level > 8) level = 8;
    return levels[level - 1];
}

// Adds to the winning body's present centre an offset in window heights and one in its own radii,
// both along the screen's axes: the body's angle plays no part. Level 1 uses -1 radius in y, the
// top of the ball; level 2 uses (-0.1 H, 0.1 H), the lower left corner of the untilted square.
ofVec2f chapter1TargetPoint(const Chapter1Level& level, float H) {
    const std::vector<Chapter1Pickable> bodies = level.pickables();
    const Chapter1Pickable& win = bodies[level.winBody];
    const float r = win.radius();
    return {win.body->x + level.targetHX * H + level.targetRX * r,
            win.body->y + level.targetHY * H + level.targetRY * r};
}

// Works in two stages: first it finds which body the press belongs to, then, only if that is the
// winning body, it measures the distance to the target. pickable below 0 means that nothing has
// been hit so far.
Chapter1Press chapter1PressAt(const Chapter1Level& level, float px, float py, float H) {
    const std::vector<Chapter1Pickable> bodies = level.pickables();
    Chapter1Press press;
    for (int i = 0; i < int(bodies.size()); ++i) {
        if (!bodies[i].contains(px, py)) continue;
        if (press.pickable < 0) press.pickable = i;
        // Overrides an earlier hit: where bar 2 and the disc of level 3 both hold the point,
        // pickable is first 2 and ends as 8. This rule needs the whole list, whereas FirstHit can
        // stop at once.
        if (level.order == Order::WinBodyFirst && i == level.winBody) press.pickable = i;
        if (level.order == Order::FirstHit) break;
    }
    if (press.pickable < 0) return press;
    // The list is local, but its pointers lead to the global bodies, so press.body stays valid
    // after the return.
    press.body = bodies[press.pickable].body;
    if (press.pickable != level.winBody) return press;
    // Level 4 depends on this branch, as its tolerance is 0 and no distance is less than that.
    if (level.anywhereOnWinBody) {
        press.correct = true;
        return press;
    }
    const ofVec2f target = chapter1TargetPoint(level, H);
    const float tolerance = level.toleranceH * H + level.toleranceR * bodies[level.winBody].radius();
    // A press exactly at the tolerance misses. In level 1 with H = 800 the limit is 28 pixels from
    // the top of the ball, and the press must also lie inside the ball, since the hit test came
    // first.
    press.correct = ofVec2f(px, py).distance(target) < tolerance;
    return press;
}

void loadChapter1Tracks() {
    for (int i = 0; i < Chapter1Track::Count; ++i) {
        const TrackRow& row = trackRows[i];
        MotionTrack& track = chapter1Tracks[i];
        track.fileName = row.fileName;
        track.frame = row.frame;
        track.bodies = row.bodies;
        track.frames = row.frames;
        track.convertedShiftX = row.convertedShiftX;
        track.placedShiftX = row.placedShiftX;
        track.angleShift = row.angleShift;
        track.playTime = row.playTime;
        track.lastShownFrame = row.lastShownFrame;
        track.firstShownFrame = row.firstShownFrame;
        // Comes last, once the file name, the counts and the other settings of the row are in
        // place.
        track.load();
    }
}

void loadChapter1Images() {
    // Textures loaded from here on are plain 2D ones with coordinates from 0 to 1, which mipmaps
    // and quad's repeats rely on. The switch is global and is turned on at the end whatever it was
    // before.
    ofDisableArbTex();
    images.ball2.loadImage("ball2.png");
    mipmap(images.ball2);
    images.floor1.loadImage("floor1.png");
    ofImage* cubes[3] = {&images.cube01, &images.cube02, &images.cube03};
    const char* cubeFiles[3] = {"cube01.png", "cube02.png", "cube03.png"};
    for (int i = 0; i < 3; ++i) {
        cubes[i]->loadImage(cubeFiles[i]);
        mipmap(*cubes[i]);
    }
    images.kaf.loadImage("Kaf.png");
    images.box01.loadImage("box01.png");
    images.box02.loadImage("box02.png");
    images.ans6.loadImage("ans6.png");
    images.ans7.loadImage("ans7.png");
    images.ans8.loadImage("ans8.png");
    ofEnableArbTex();
}

void drawStripedBall(float x, float y, float radius, float angle) {
    // 20 steps of 9 degrees run from pole to pole and 30 sectors of 12 go once round, so a change
    // to a count has to keep these products at 180 and 360.
    constexpr int meridianPoints = 21, sectors = 30;
    constexpr float meridianStep = 9, sectorStep = 12;
    const ofColor bandColours[2] = {ofColor(0, 0, 0), ofColor(255, 255, 0)};
    ofVec2f meridian[meridianPoints];  // (x, y) of the meridian; its z is 0
    for (int j = 0; j < meridianPoints; ++j) {
        const double theta = j * meridianStep * radiansPerDegree;
        // theta 0 gives the pole (0, radius), 90 degrees the point (-radius, 0) and 180 the other
        // pole, so this is the left half of the outline.
        meridian[j] = {float(-radius * std::sin(theta)), float(radius * std::cos(theta))};
    }
    const float ca = float(std::cos(angle * radiansPerDegree)), sa = float(std::sin(angle * radiansPerDegree));
    // Turned about the vertical axis by phi only x changes on the screen (z is dropped); then
    // the whole ball turns in the screen plane.
    auto emit = [&](float*& out, const ofVec2f& m, float cosPhi) {
        const float px = m.x * cosPhi, py = m.y;
        *out++ = x + px * ca - py * sa;
        *out++ = y + px * sa + py * ca;
        *out++ = 0;
    };
    // Four corners for each of the 20 pieces, 80 in all; the array holds three floats for each,
    // 240, and emit moves its pointer on by three per corner.
    constexpr int bandVertices = (meridianPoints - 1) * 4;
    // Every vertex lies at depth 0, so where the front and back halves overlap the band drawn
    // first stays: the first half turn shows.
    ofEnableDepthTest();
    for (int k = 0; k < sectors; ++k) {
        // Sectors k and 29 - k cover the same strip, as their cosines match, but in opposite
        // colours, as one of the two numbers is odd and the other even. Without the depth test the
        // second half would repaint the ball with the colours swapped.
        ofSetColor(bandColours[k % 2]);
        // The cosine squeezes the meridian sideways: 0 degrees leaves it at the left edge, 90
        // makes it the middle line and 180 puts it at the right edge, so the bands narrow towards
        // the rim.
        const float c0 = float(std::cos(k * sectorStep * radiansPerDegree));
        const float c1 = float(std::cos((k + 1) * sectorStep * radiansPerDegree));
        float band[bandVertices * 3];
        float* out = band;
        for (int j = 0; j + 1 < meridianPoints; ++j) {
            // The corners go along one meridian and back along the other, round the edge of the
            // piece, as GL_QUADS needs to fill it without crossing.
            emit(out, meridian[j], c0);
            emit(out, meridian[j + 1], c0);
            emit(out, meridian[j + 1], c1);
            emit(out, meridian[j], c1);
        }
        kit::drawVertexArrays(GL_QUADS, bandVertices, band, nullptr, nullptr);
    }
    // What is drawn next, such as the picture laid over this ball, relies on drawing order and not
    // on depth.
    ofDisableDepthTest();
}
