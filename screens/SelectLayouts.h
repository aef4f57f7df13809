#pragma once
// What sets one chapter's select screen apart from the others: the row each of the six is driven
// by, and the six rows (SelectLayouts.cpp).
#include "kit/of.h"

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
// Chapter k's at k - 1.
extern const SelectLayout selectLayouts[selectScreenCount];

inline void setColour(const SelectColour& c) { ofSetColor(float(c.r), float(c.g), float(c.b), float(c.a)); }
