#pragma once
// The vignette the shell lays over the select screens and the tools menu, above everything they
// draw but the back button and the pointer: the bank's round inner shadow in black, stretched
// over the window. A screen may paint it into a picture of its own instead, where it costs no
// pass of its own: a screen whose draw's picture holds it answers so (Screen::paintsShellVignette),
// and the shell leaves its own pass out over it.
struct ShellVignette {
    static constexpr int selectAlpha = 255;
    static constexpr int toolsMenuAlpha = 250;

    // The vignette at `alpha` over a w x h target (the window, or a layer of the window's size),
    // in the current blending; its clear texels are skipped.
    static void draw(int alpha, float w, float h);
};
