#pragma once
// The cursor of the play screens whose pen rides a mechanism: the pen's sprite while no trace is
// drawn, and a dot in a ring at the mouse, each at the alpha its screen fades it to.

// spriteAlpha for the sprite (drawn only while `withSprite`), dotAlpha for the dot; the ring
// takes half the dot's.
void drawPenCursor(float H, bool withSprite, float spriteAlpha, float dotAlpha);
