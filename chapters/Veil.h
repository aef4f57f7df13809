#pragma once
// The panel picture laid over the whole window as a success sequence ends. The picture is
// opaque, so a veil at full alpha hides everything under it: it is then copied onto the window,
// and the screen draws nothing it would hide, nor asks the shell for its frame
// (PlayScreen::coversBackground).
#include "core/StillPicture.h"
#include "kit/of.h"

// Whether a veil of this alpha (0..255, clamped) hides everything under it.
bool veilHides(float alpha);

// The panel as painted at the window's size, which the veil shows over the whole window. Drawn
// directly, the veil samples the panel itself every frame and the mix below gives way to the
// picture under it shown and the panel blended over it: for the tests that compare the two.
StillPicture<unsigned>& veilPanelPicture();

// Draws the veil at this alpha; nothing at all while it is clear.
void drawVeil(float W, float H, float alpha);

// The veil coming in over `under`, a picture of the whole window as it stands under the veil
// (the frame and whatever the screen draws on it): the two mixed in one unblended pass, which
// looks as the picture shown and the veil blended over it, without the window's samples being
// read back. A screen that draws this asks the shell for no frame.
void drawVeilOver(kit::WindowPicture& under, float W, float H, float alpha);
