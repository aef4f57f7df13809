#pragma once
// What every chapter's play screen offers the shell. The shell writes the level, calls setup()
// on entry and on every resize, update() and draw() every frame, and reads done: the screen
// never switches scenes itself. update() changes the screen's state; draw() only draws the
// moment update() left, so that one moment drawn twice gives one picture.
//
// Who marks a level solved: its play screen, through markJustSolved() below, and nothing else
// in the game (the select screen then turns JustSolved into Solved). A chapter whose level counts
// as solved during its success sequence calls it then (chapters 1, 2, 3 and 6), so a resize or a
// Leave after that moment keeps the level solved; a chapter whose level counts as solved once it
// is over (chapters 4 and 5) says so in its SolvedRule, and handBack() marks it when the shell
// takes the finished level back.

#include "core/Screen.h"

class Pen1;

// How a chapter marks its level solved.
struct SolvedRule {
    bool whenHandedBack = false;  // marked by handBack(), for progressLevel, not by the screen itself
    bool onlyOpenLevels = false;  // only an open entry is marked: a locked one stays locked (chapter 1)
};

class PlayScreen : public Screen {
public:
    const int chapter;      // 1 to 6: the chapter, and the screen's row of the progress table
    int level = 0;          // 1-based; written by the shell before setup()
    int progressLevel = 0;  // the level as the shell handed it over, kept while the screen plays
    bool done = false;      // raised when the level is over; the shell returns to the select screen
    // Set by the shell when it enters the level during its own logic, so that the level is
    // drawn in that same frame; the screen's update of that frame takes it back (entering()).
    bool enteredThisFrame = false;

    explicit PlayScreen(int chapter, SolvedRule solvedRule = {}) : chapter(chapter), solvedRule(solvedRule) {}
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;

    // The shell's hand-over on entry.
    void enter(int newLevel) { level = progressLevel = newLevel; }
    // The shell's hand-back, once it has seen done and before it returns to the select screen.
    void handBack();

    // Builds the current level from scratch and resets the chapter's run state.
    virtual void setup() = 0;
    // The frame's logic: input, clocks, motion, sequences, sounds, the pen's ink, done.
    void update() override = 0;
    // The moment update() left; changes no game state.
    void draw() override = 0;
    // Read by the shell after update() every frame: while false, Escape cannot open the pause
    // menu and an open one is closed.
    bool pauseMenuAllowed() const override { return true; }
    // Read by the shell before draw(): while true, this frame's draw covers the whole window
    // with something opaque, and the shell spares the frame or backdrop under it.
    virtual bool coversBackground() const { return false; }

    // Whether n is one of this chapter's levels.
    bool levelInRange(int n) const;
    // The pen off the body it rides, if it rides one.
    static void detachPen(Pen1& pen);

protected:
    // Whether this update is the one of the frame the shell entered the level in, read once:
    // each chapter says what of its frame waits for the next one then.
    bool entering() {
        const bool entered = enteredThisFrame;
        enteredThisFrame = false;
        return entered;
    }
    // The level is over once the frame its update is in has been drawn: the next update raises
    // done (handOver()) and the shell takes the level back then.
    void endAfterThisFrame() { ending = true; }
    // Set-up starts the level again: neither over nor ending.
    void resetDone() {
        done = false;
        ending = false;
    }
    // True in the update after endAfterThisFrame(), which raises done.
    bool handOver() {
        if (!ending) return false;
        ending = false;
        done = true;
        return true;
    }

    // The one rule for a solved level: its entry in the chapter's row becomes JustSolved unless
    // it is Solved already (or, with onlyOpenLevels, unless it is other than open).
    void markJustSolved(int solvedLevel);

private:
    SolvedRule solvedRule;
    bool ending = false;
};
