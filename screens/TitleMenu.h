#pragma once
// The title screen and its main menu: the title fades in and out on black, then four door panels
// slide apart over the menu (Continue, New Game, Options, Exit). Its clock, its phases and its
// menu's input advance in update(); draw() shows the moment update() left.
#include <vector>

#include "core/FrameChange.h"
#include "core/Screen.h"
#include "core/StillPicture.h"
#include "core/InkedPicture.h"
#include "kit/of.h"

namespace TitleChoice {
enum Value : int { None = 0, NewGame = 1, Continue = 2 };
}

namespace TitleButton {
enum Value : int { Continue = 0, NewGame = 1, Options = 2, Exit = 3, Count = 4 };
}

class TitleMenu : public Screen {
public:
    // The clock runs at 0.7 of real time; a frame of this length or more counts as a fixed step,
    // so a stall does not skip the opening.
    static constexpr float clockRate = 0.7f;
    static constexpr double longFrame = 0.3;
    static constexpr float longFrameStep = 0.1f;
    static constexpr float titleAlphaStart = -325;
    static constexpr int phaseCount = 10;

    int choice = TitleChoice::None;  // read and reset by the shell
    float clock = 0;                 // the shell sets the hub up once this passes 5
    int width = 0, height = 0;
    float titleAlpha = titleAlphaStart;  // clamped only where it is drawn

    float phase[phaseCount] = {};
    float phaseSpeed[phaseCount] = {};
    bool titleFading = false;
    bool newGameChosen = false;  // never cleared: the title is not shown again
    int optionsOpen = 0;
    float backgroundFade = 0;
    float barFactor = 0;
    float doorOffset = 0;
    float glowX = 0, glowY = 0;  // the pointer's glow

    // A menu button acts on a click: pressed over it, then released over it, while no door
    // hides it.
    int pressedButton = -1;
    bool prevLeftDown = false;

    // What the frame's update left for its draw from the moment the frame began, before it
    // moved them on: the turn the petals and the turning ornament are drawn at, the buttons the
    // glow stood over (whose arrows show and which take a click), how far the doors' gap can
    // open in the frame, and whether the options panel shows in place of the buttons.
    float ringPhase = 0;
    unsigned arrows = 0;  // a bit per TitleButton
    float gapReach = 0;   // from the window's middle, in pixels
    bool panelShown = false;

    ofImage buttonImages[TitleButton::Count];
    ofImage titleImage;       // "inthenameofgod.png"
    ofImage ornament;  // "MainMenu.png"
    // Mostly clear, and so drawn over the parts that hold ink only (core/InkedPicture.h): the
    // title/menu row 1.55 of an empty frame with their whole quads, 1.25 so.
    InkedPicture ornamentOverlay;  // "MainMenu3.png", turning
    InkedPicture strips[2];        // "kardMenu1.png", "kardMenu2.png"
    ofShader titleShader;

    // The background and the still ornament over black, painted once per window size and
    // pictures. Once the doors are open it is copied onto the window sample for sample; while
    // they still limit drawing to their gap, and where the window takes no copy, it is one
    // opaque quad. The title's menu at rest (BM_Scene/title/menu): 0.44 of an empty frame with
    // it, 0.62 with its two layers drawn every frame; the opening (BM_Scene/title), within the
    // doors' gap, gains nothing from it (0.17 and 0.14). Drawn directly (for the test that
    // compares the two), the two layers are drawn onto the window every frame.
    struct BackdropKey {
        int width = 0, height = 0;
        unsigned bg = 0, ornament = 0;  // the pictures' textures: new ones after a load
        bool operator==(const BackdropKey&) const = default;
    };
    StillPicture<BackdropKey> backdrop;
    bool picturesReleased = false;
    void loadPictures();
    BackdropKey backdropShown;  // the one this moment shows, as update() left it

    void setup();
    // Its pictures and its backdrop let go of once the title is left; its next update loads them again.
    void releasePictures() override;
    // The frame's logic: the clock, the title's fade and its music, the doors, the phases, the
    // glow, the menu's clicks and the options panel's input, New Game's fade and the choice.
    void update() override;
    // The moment update() left; changes nothing but what it keeps of its own drawing.
    void draw() override;
    // Whether the next draw covers the whole window before anything else: once the doors no
    // longer limit drawing to their gap, the backdrop is copied or drawn unblended over it all.
    bool coversWindow() const override;
    // What the next draw changes since the last (core/FrameChange.h): while the doors limit
    // drawing, their gap and the title; once they are gone, the strips, the glow where it moved
    // and the buttons whose arrows came or went; everything when the ring turns on a step, and
    // while the doors slide off, the options show or New Game leads away.
    FrameChange frameChange() const override;
    // The turn the petals and the turning ornament are drawn at: the phase held in steps of a
    // quarter pixel at the petals' tips for a window of height H.
    static float heldRingPhase(float phase, float H);
    // Never: the title's own menu offers the options, and Escape opens nothing over it.
    bool pauseMenuAllowed() const override { return false; }
    // The button's picture, and its arrows while the glow stood over it as the frame began; true
    // while it did.
    bool drawButton(float x, float y, int kind, float spread);
    // Whether any door panel still covers part of the box centred at (x, y).
    bool doorsCover(float x, float y, float halfW, float halfH) const;

private:
    // What a draw shows, apart from the strips, which move in every frame.
    struct Look {
        int width = 0, height = 0;
        float ringPhase = 0;
        bool withinDoorGap = false;  // the doors limit drawing to their gap
        bool continueLive = false, panelShown = false, newGameChosen = false;
        // Given as boxes where they change: the fields frameChange() names to holdsApartFrom.
        float doorOffset = 0;
        int titleAlpha = 0;   // as drawn: 0 shows nothing
        unsigned arrows = 0;  // a bit per button whose arrows show
        float glowX = 0, glowY = 0;
        bool operator==(const Look&) const = default;
    };
    // The look of the next draw, from the state update() left.
    Look look() const;
    MadeFrom<Look> drawn;  // what the last draw showed

    // Where drawing can reach this frame, in window pixels.
    struct Shown {
        float left, top, right, bottom;
    };
    // How far from the window's middle the doors' gap can open in a frame of dt.
    float doorGapReach(float dt, float H) const;
    static bool doorsLimitDrawing(float reach, float W, float H);
    bool doorsCoverWindow(float offset) const;
    int drawnTitleAlpha() const;
    unsigned buttonsUnderGlow() const;
    void serveButtons();
    BackdropKey backdropKey();
    void paintBackdropIfStale();
    void paintBackdrop(const BackdropKey& key);
    void drawBackdropLayers();
    void drawBackdrop(bool withinDoorGap);
    void drawMenuButtons();
    void drawTurningOrnament();
    void drawStrips(const Shown& shown);
    void advanceTitleAndDoors(float dt);
    void advanceNewGame(float dt);
    void drawDoors();
    void drawTitle();
};

extern TitleMenu titleMenu;
