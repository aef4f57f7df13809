#pragma once
// The answer box at the top of every play screen, and the two wings that frame it on success.
#include "core/FrameChange.h"

// Its centre, of the window height.
constexpr float answerBoxY = 0.11f;
// How far the wings' centres lie from the window's middle, of H: at rest, and once spread.
constexpr float answerWingsRest = 0.18f, answerWingsTravel = 0.03f;

// The box centred at (W/2, y H).
void drawAnswerBox(float W, float H, float y = answerBoxY);
// The wings centred spread H either side of W/2, the left one mirrored.
void drawAnswerWings(float W, float H, float spread, float y = answerBoxY);

// Where the two wings drawn at `spread` lie, with the box between them.
FrameChange answerWingsReach(float W, float H, float spread, float y = answerBoxY);

// A straight dashed line across the box, y H down, in the current colour: the figure of a pen
// that is to draw a straight stroke.
void drawAnswerBoxLine(float W, float H, float y);
// How far the wings have spread, 0..1, seconds after they first show: fully within half a
// second, quickly at first.
float answerWingsOpening(float secondsShown);
