#pragma once
// The six level-select screens, one per chapter: one implementation, driven by one layout row
// per chapter. Each screen shows its chapter's levels as diamond buttons over a turning line
// figure, sliding ornament pieces and the chapter picture; it animates a level just solved into
// place (opening the next one and saving), and once every level is solved it opens its
// ornaments, raises the stage, saves and hands control back to the hub.
//
// Three files: the six layout rows (SelectLayouts.cpp), the pictures the six screens share
// (SelectPictures.h and .cpp) and the screen's behaviour and drawing (SelectScreens.cpp).
#include <vector>

#include "core/Chapters.h"
#include "core/Progress.h"
#include "core/Screen.h"
#include "kit/of.h"
#include "screens/SelectPictures.h"

namespace SelectResult {
enum Value : int { None = -1, BackToHub = 1000 };
}

struct SelectColour {
    int r = 255, g = 255, b = 255, a = 255;
};

// The figure behind everything: five points whose four segments are copied 40 times round the
// centre (mirrored in each copy), or an arc of forty points copied 72 times.
enum class FigureKind { Lines, Arc };
constexpr int noTexturedSegment = -1;
constexpr int lineFigurePointCount = 5;

struct SelectFigure {
    FigureKind kind = FigureKind::Lines;
    // Lines only: in units of H from the window centre. The arc's points are arcFigurePoint().
    float points[lineFigurePointCount][2] = {};
    SelectColour colour{};
    int texturedSegment = noTexturedSegment;  // drawn with the fading ray picture bound
    float swayAmplitude = 0;                  // the arc's sway, in units of H
};

enum class ShadowPicture { Round, Square };  // the bank's innerShadow and innerShadow2

struct SelectShadow {
    ShadowPicture picture = ShadowPicture::Round;
    SelectColour tint{};
    int passes = 1;  // the same quad drawn over itself deepens the vignette
};

// Copies of the ornament picture on a circle whose radius grows with the chapter's opening.
struct SelectOrnament {
    const char* file = nullptr;
    int pieces = 4;
    float radius = 0;                 // at full opening, in units of H
    float width = 0, height = 0;      // in units of H; a negative height mirrors top to bottom
    float firstAngle = 45, step = 90; // where piece k stands: firstAngle + k step, clockwise from +x
    float firstTurn = 0;              // and how it is turned: firstTurn + k step
    float nudges[4][2] = {};          // fixed offsets of the first four pieces, in units of H
};

// The chapter picture, lit by the light shader: "t1" = frac(t / period) x span - start.
struct SelectPicture {
    const char* file = nullptr;
    float size = 0;  // the side of the square, in units of H
    bool repeats = false;
    float sweepPeriod = 10, sweepSpan = 8, sweepStart = 3;
};

enum class ButtonRing { Octagon, Circle };

struct SelectButtonPlaces {
    ButtonRing ring = ButtonRing::Circle;
    float radius = 0;             // circle, in units of H
    float size = 0;               // the button's scale, in units of H
    bool exactCentreY = false;    // the circle's centre at H/2 rather than H/2 rounded down
};

enum class PressRule { Held, PressEdge, AfterDelay };
enum class PieceKind { OwnPicture, BankPicture, Squares, Diamonds };

// A plain corner piece: a square of the given side, or (Diamonds) a square standing on a corner
// with its corners at the given reach; in units of the button size.
struct PieceSquare {
    SelectColour colour{};
    float side = 0;
};

// How one screen's level buttons look and take input.
struct SelectButtonStyle {
    float hoverRadius = 1;            // in units of the button size; the test is strict
    PressRule press = PressRule::Held;
    bool justSolvedTakesHover = true; // select 6: a level still landing can be neither hovered nor pressed
    PieceKind pieces = PieceKind::Squares;
    const char* pieceFile = nullptr;  // OwnPicture: the screen loads it
    SelectColour hoveredPieceTint{}, restPieceTint{};  // pictures only
    bool hoveredPiecesWhenJustSolved = false;
    PieceSquare hoveredSquares[2] = {}, restSquares[2] = {};
    float hoveredPieceReach = 1, restPieceReach = 1;  // centre to piece, in units of the size
    float markerRate = 0.3f;          // the landing's rate until 0.1, one more per second after
    SelectColour hoverDiamonds[3] = {};    // reach 1.5, 1.3, 1.1, through the button shader
    SelectColour hoverNumber{};
    SelectColour restOuter{}, restInner{}, restNumber{};        // reach 1.1 and 0.9
    SelectColour lockedOuter{}, lockedInner{}, lockedNumber{};  // reach 1.1 and 0.9
};

// What sets one chapter's select screen apart from the others.
struct SelectLayout {
    int chapter = 0;
    SelectColour background{};
    SelectPicture picture{};
    SelectOrnament ornament{};
    SelectFigure figure{};
    SelectShadow shadow{};
    SelectButtonPlaces places{};
    SelectButtonStyle style{};
    SelectColour trailColour{};
    bool trailStartsOffScreen = false;  // select 1 parks its trail outside the window at set-up and resize
    bool separateAlphaBlend = false;    // select 1 draws with its own alpha factors
    bool delaysInput = false;           // presses are ignored for a moment after a level returns
    // The completion animation: opening rests at its start value until every level is solved,
    // then rises at its rate; a chapter complete at set-up starts at the finished value.
    float openingStart = 0, openingFinished = 1;
    float unlockThreshold = 0;          // the unlock sound may start while opening is at most this
    float openingRate = 0.2f;           // per second
    bool clampsOpeningFirst = false;    // select 1 holds a finished opening at its end value
};

constexpr int selectScreenCount = 6;
constexpr int trailPointCount = 10;
constexpr int selectMostLevels = 12;  // chapter 2's
static_assert(chapterLevelCounts[2] == selectMostLevels);

// How one level's button is drawn in a frame, as update() found it.
struct SelectButtonLook {
    int state = LevelState::Locked;  // a level that lands in this frame is still drawn landing
    bool hovered = false;
    float pieceReach = 1;  // the resting pieces', in units of the size; a landing marker's grows
};

// What update() leaves for draw(): the moment the frame shows. The ornaments stand where the
// frame before left the opening, so the completion's step of a frame shows in the next.
struct SelectMoment {
    float opening = -1;                              // where the ornaments stand in this frame
    float previousOpening = -1;                      // and where they stood in the frame before
    bool landing = false;                            // a level was landing as the frame began
    SelectButtonLook buttons[selectMostLevels + 1];  // level k at k

    bool ornamentsMoving() const { return opening != previousOpening; }
};

class SelectScreen : public Screen {
public:
    SelectScreen(const SelectLayout* row) : layout(row) {}

    const SelectLayout* layout = nullptr;
    int selected = SelectResult::None;  // a level, BackToHub, or None; reset by the shell
    float inputDelay = 0;               // presses are ignored while above 0 (chapters 4 and 5)
    int width = 0, height = 0;
    ofShader lightShader, buttonShader;
    ofImage chapterImage, ornamentImage, cornerImage;

    // Kept across visits: leaving in the middle of an animation resumes it on the next visit.
    float opening = 0;       // the completion animation's progress
    float markerTimer = 0;   // the landing of a just-solved level, 0 to 1; one per screen
    ofVec2f trail[trailPointCount];
    bool prevLeftDown = false;  // the left button at the end of the previous update
    bool unlockPlayed = false;  // the unlock sound of this completion has started
    bool loaded = false;        // shaders and pictures, loaded on the first draw after set-up
    SelectMoment shown;

    // How far from its middle the chapter picture is opaque, as a fraction of its side: nothing
    // drawn before it within that disc shows.
    float pictureOpaqueReach = 0;
    // And how far from it it has texels that are not clear: nothing of it shows beyond.
    float pictureInkedReach = 0;
    SelectKept kept;  // the layers and the picture's mesh painted for this screen (SelectPictures.h)

    int chapter() const { return layout ? layout->chapter : 0; }

    // The start values from the progress (the ornaments fully open for a chapter already
    // complete); run at start-up and after New Game.
    void setup();
    // The frame's logic: the press on a level, the landing of a level just solved, the
    // completion and its hand-over, the saves, the trail; and what the frame shows.
    void update() override;
    // The moment update() left, drawn.
    void draw() override;
    void resize();
    bool pauseMenuAllowed() const override { return true; }  // nothing on a select screen shuts it
    // Whether the next draw covers the whole window before anything else: with the background
    // and a layer copied (or drawn unblended) from one picture, at rest or while the ornaments
    // move. Asked after update().
    bool coversWindow() const override;
    bool paintsShellVignette() const override;

    // Where a level's button stands and how big it is, for the current window size.
    ofVec2f buttonCentre(int level) const;
    float buttonSize() const;
    // Every level of the chapter Solved (a level still landing does not count).
    bool chapterComplete() const;
    // A level is landing: its marker flies out of the centre.
    bool landing() const;
    // The radius round the window's centre, in pixels, within which the chapter picture hides
    // everything drawn before it, its rim's filtering and antialiasing allowed for.
    float hiddenRadius() const;

private:
    void loadOnce();
    void drawFigure(ofShader* underLayer, StillPicture<SelectLayerKey>* layer);
    void drawBack(float openingAtStart);
    bool shadesWhileMoving() const;
    bool showMovingBack(SelectLayerKey key, float openingAtStart);
    bool showBack(StillPicture<SelectLayerKey>& layer);
    void paintLayer(StillPicture<SelectLayerKey>& layer, const SelectLayerKey& key, bool withOrnaments);
    void drawShadowPasses(int passes);
    void markShownTiles(StillPicture<SelectLayerKey>& layer);
    void showLayer(StillPicture<SelectLayerKey>& layer);
    void runCompletion(double dt);
    void updateButtons(double dt);
    SelectButtonLook updateButton(int level, double dt);
    void landMarker(int level);
    void updateTrail();
    void drawOrnaments(float openingAtStart);
    void fitPictureMesh();
    bool paintDisc();
    void drawPictureTriangles(const std::vector<unsigned>& triangles) const;
    bool glintOffDisc(float sweep) const;
    void drawPicture();
    void drawButtons();
    void drawButton(int level);
    void drawPieces(float x, float y, float size, bool hovered, float reach);
    void drawTrail();
    void shadeOverButtons();
};

extern const SelectLayout selectLayouts[selectScreenCount];
// Chapter k's screen at k - 1.
extern SelectScreen selectScreens[selectScreenCount];

// Chapter 1 to 6.
SelectScreen& selectScreenOf(int chapter);

// How far from the window's centre the buttons of any of the six screens can draw on a window of
// height h, in pixels: the farthest button's reach, its antialiased rim and the centre's rounding
// to a whole pixel allowed for. A landing marker is left out.
float selectButtonsReachPixels(float h);

// Point k (0 to 39) of the arc figure, in units of H from the window centre.
ofVec2f arcFigurePoint(int k);
