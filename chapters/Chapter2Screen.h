#pragma once
// The play screen of chapter 2: the bodies of every level move on their own; a press on one
// fixes the pen at the pressed point and the pen traces that point's path. Whether the press was
// the answer is decided at the press (level 11 later, when the path closes on itself); a correct
// one starts a success countdown, at whose end the level is recorded and the screen left. The
// last level ends the chapter with a finale and a prompt to continue.
#include <vector>

#include "chapters/Chapter2Levels.h"
#include "chapters/PenCursor.h"
#include "chapters/PlayScreen.h"
#include "core/Pen.h"
#include "core/StillPicture.h"

// What a frame of the finale is drawn from once its discs have stopped for good, as plain
// values: two frames of equal looks there are one picture. Before, nothing in a level of the
// chapter stands still.
struct Chapter2Look {
    int level = 0, width = 0, height = 0;
    bool stands = false;        // the finale's discs stopped: the rest below is the frame's all
    float shownFade = 0;
    std::vector<float> discs;   // x, y, scale and angle of each disc
    int sampleCount = 0;        // the mosaic's quads and their corners
    std::vector<float> alphas;  // both palettes' opacities
    float wingsSpread = 0;      // of H, or 0 while the wings are not shown
    Pen1::Look pen;
    PenCursorLook cursor;  // the level has no pointer of its own
    bool finished = false;
    bool operator==(const Chapter2Look&) const = default;
};

class Chapter2Screen : public PlayScreen {
public:
    static constexpr int levelCount = chapter2LevelCount;

    int width = 0;
    int height = 0;
    Chapter2Run run;
    Pen1 pen;
    bool imagesLoaded = false;

    Chapter2Screen() : PlayScreen(2) {}

    // (Re)builds the current level from idle; also run on every resize.
    void setup() override;
    // The pick, the last level's rhythm, the success countdown, the bodies' motion, the pen's
    // ink and the prompt's answer.
    void update() override;
    // The answer box and its figure, the bodies, the pen, the pointer and the prompt.
    void draw() override;
    // Once the finale's discs have stopped: nothing while it stands, the prompt's box as it comes;
    // the whole window before, where every level's bodies move on their own.
    FrameChange frameChange() const override;
    // Not while the last level's finale background shows.
    bool pauseMenuAllowed() const override;
    bool coversBackground() const override;
    // The level's target figure inside the answer box.
    void drawHint(int level);

private:
    MadeFrom<Chapter2Look> drawn;  // the look the last draw showed

    Chapter2Look look() const;
    float wingsSpread() const;
    float cursorAlpha() const { return 255 - run.finale.fade; }
    Chapter2Frame frame();
    void fixPen(Chapter2Frame& f, const Chapter2Pick& pick, float px, float py);
    void runCountdown(Chapter2Frame& f);
    void drawPointer(const Chapter2Frame& f);
};

extern Chapter2Screen chapter2Screen;
