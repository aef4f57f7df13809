#pragma once
// The prompt at the foot of a play screen that waits, after a chapter's last level or a reveal,
// for the left button or Enter to be held.
#include "core/FrameChange.h"

// How far its centre sits above the window's foot, of H (chapter 6 raises it).
constexpr float continuePromptRise = 0.03f;

// The prompt, 0.6 H x 0.06 H centred at (W/2, H - rise H), in white.
void drawContinuePrompt(float W, float H, float rise = continuePromptRise);
// Where it lies.
FrameChange continuePromptReach(float W, float H, float rise = continuePromptRise);
// Whether the prompt is answered this frame.
bool continueHeld();
