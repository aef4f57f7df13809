#pragma once
// The studio's entrance: six diamond buttons, one per tool, in two rows of three over a framed
// title. A tool opens once the progress reaches its stage. On the first showing the title
// holds, fades out, and the buttons fade in; they take presses once half visible.
#include "core/FrameChange.h"
#include "core/Screen.h"
#include "core/StillPicture.h"
#include "kit/of.h"

constexpr int studioToolCount = 6;
// The stage from which tool n (index n - 1) is open.
constexpr int toolUnlockStage[studioToolCount] = {3, 3, 4, 5, 5, 6};

class ToolsMenu : public Screen {
public:
    static constexpr float introDelayStart = 555;  // the title's opacity, held at 255 until it falls below
    static constexpr float introRate = 200;        // per second, for the delay and then the buttons' alpha
    static constexpr float pressableAlpha = 100;   // the buttons take presses above this alpha
    static constexpr float buttonSizeShare = 0.1f;    // of H
    static constexpr float rowStepShare = 0.133f;     // of H
    static constexpr float columnStepShare = 0.15f;   // of H

    int windowWidth = 0, windowHeight = 0;  // the window at the last set-up
    int chosenTool = -1;                    // -1 none, 1 to 6; read and reset by the shell
    ofImage icons[studioToolCount];
    // The intro's clock and the buttons' alpha, once per run: nothing resets them.
    float fadeDelay = introDelayStart;
    float fadeAlpha = 0;

    // The window size and the tool icons.
    void setup();
    // The intro, every frame of the menu, and a press on a button.
    void update() override;
    void draw() override;
    // Its back layer, and the tools' shared still picture: the studio is left.
    void releasePictures() override;
    // Whether the next draw covers the whole window before anything else: its background picture,
    // drawn unblended over the window it was laid out for.
    bool coversWindow() const override;
    bool paintsShellVignette() const override;
    // What the next draw changes since the last (core/FrameChange.h): the buttons whose hover
    // changed, or everything while the intro runs or the background is painted again.
    FrameChange frameChange() const override;
    // Always: the menu has no moment that forbids it.
    bool pauseMenuAllowed() const override { return true; }
    // One diamond, grey when locked, on a grey backing when hovered.
    void drawToolButton(float x, float y, float size, int tool, bool locked);

    // The background, its tiles, the frame and the shell's vignette, painted once per window
    // size and pictures, with the window's own multisampling, so that edges come out as drawn
    // straight into it.
    struct BackKey {
        unsigned tiles = 0, frame = 0, shadow = 0;  // the pictures' textures: new ones after a load
        bool operator==(const BackKey&) const = default;
    };
    StillPicture<BackKey> backLayer{StillBufferKind::Pixels, 4};

    // The centre of tool n's button (1 to 6), from the stored window size.
    ofVec2f buttonCentre(int tool) const;
    static bool isLocked(int tool, int stage) { return stage < toolUnlockStage[tool - 1]; }

private:
    // What a draw shows, apart from the background picture.
    struct Look {
        int width = 0, height = 0;
        int titleAlpha = 0, buttonAlpha = 0, stage = 0;
        unsigned hovered = 0;  // a bit per tool, from tool 1 up
        bool recorded = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    BackKey backKey() const;
    MadeFrom<Look> drawn;  // what the last draw showed
    bool hoveredOver(int tool, float x, float y, float size) const;
    void drawBack();
    void paintBackLayer();
};

extern ToolsMenu toolsMenu;
