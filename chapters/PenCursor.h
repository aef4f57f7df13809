#pragma once
// The cursor of the play screens whose pen rides a mechanism: the pen's sprite while no trace is
// drawn, and a dot in a ring at the mouse, each at the alpha its screen fades it to.

// spriteAlpha for the sprite (drawn only while `withSprite`), dotAlpha for the dot; the ring
// takes half the dot's.
void drawPenCursor(float H, bool withSprite, float spriteAlpha, float dotAlpha);

// What drawPenCursor shows with those values, as plain values: where the mouse is counts only
// while something of the cursor is not clear.
struct PenCursorLook {
    bool withSprite = false;
    float spriteAlpha = 0, dotAlpha = 0;
    float mouseX = 0, mouseY = 0;
    bool operator==(const PenCursorLook&) const = default;
};
PenCursorLook penCursorLook(bool withSprite, float spriteAlpha, float dotAlpha);
