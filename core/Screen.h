#pragma once
// What every screen the shell shows answers to: the title, the hub, the select screens, the play
// screens, the tools menu and the tools. The shell meets them through this alone, from the row of
// the scene shown (app/SceneRoutes.cpp).
//
// A frame, as the kit runs it: the shell's update, which runs the screen's update() and then asks
// the screen's const answers (frameChange(), coversWindow(), pauseMenuAllowed()) for the moment
// update() left; then the shell's draw, which limits the frame to that change, calls the screen's
// draw() and lays its own layers over the picture (paintsShellVignette()). A screen must not count
// on being asked a number of times, nor on draw() following each update(): a minimised window
// updates without drawing, and a checked run draws one moment twice.
#include "core/FrameChange.h"

class Screen {
public:
    virtual ~Screen() = default;

    // Every change of the screen's state in a frame: timers, phases, clocks, picks, sounds, saves,
    // requests to the shell, a tool's render of its result, the export.
    virtual void update() {}

    // The moment update() left, drawn. It writes nothing but what it keeps of its own drawing
    // (pictures and meshes made from the state, keyed by what they were made from, and the
    // record of what it showed, which the next frameChange() compares with): drawn twice, one
    // picture, and the game as it was.
    virtual void draw() = 0;

    // What the next draw changes of the window since the last draw (core/FrameChange.h says how
    // to answer). Compares, changes nothing.
    virtual FrameChange frameChange() const { return FrameChange::everything(); }

    // Whether the next draw covers every colour sample of the window opaquely before anything
    // else reaches it, so that the shell need not clear the window's colour.
    virtual bool coversWindow() const { return false; }

    // Whether Escape may open the pause menu over the screen now. The shell alone passes it on to
    // the menu.
    virtual bool pauseMenuAllowed() const { return true; }

    // The shell has left the screen for one that does not show it: it lets go of what it keeps
    // only for its own drawing (still pictures, buffers, meshes, pictures it loaded for itself),
    // which its next draw makes again as its first did, to the same picture. Its game state
    // stays as it is.
    virtual void releasePictures() {}

    // Whether the picture the last draw made holds the shell's vignette (core/ShellVignette.h), so
    // that the shell leaves its own pass out over it. Asked right after the draw.
    virtual bool paintsShellVignette() const { return false; }
};
