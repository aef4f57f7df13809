#pragma once
// The panel picture laid over the whole window as a success sequence ends. The picture is
// opaque, so a veil at full alpha hides everything under it: it is then drawn as one unblended
// quad, and the screen draws nothing it would hide, nor asks the shell for its frame
// (PlayScreen::coversBackground).

// Whether a veil of this alpha (0..255, clamped) hides everything under it.
bool veilHides(float alpha);

// Draws the veil at this alpha; nothing at all while it is clear.
void drawVeil(float W, float H, float alpha);
