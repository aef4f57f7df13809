#pragma once
// What every chapter's play screen offers the shell. The shell writes the level, calls setup()
// on entry and on every resize, update() and draw() every frame, and reads done: the screen
// never switches scenes itself.

class PlayScreen {
public:
    int level = 0;          // 1-based; written by the shell before setup()
    int progressLevel = 0;  // the level as the shell handed it over, kept while the screen plays
    bool done = false;      // raised when the level is over; the shell returns to the select screen

    PlayScreen() = default;
    PlayScreen(const PlayScreen&) = delete;
    PlayScreen& operator=(const PlayScreen&) = delete;
    virtual ~PlayScreen() = default;

    // The shell's hand-over on entry.
    void enter(int newLevel) { level = progressLevel = newLevel; }

    // Builds the current level from scratch and resets the chapter's run state.
    virtual void setup() = 0;
    // Per-frame logic; a screen that does its logic while drawing leaves it empty.
    virtual void update() {}
    virtual void draw() = 0;
    // Read by the shell after update() every frame: while false, Escape cannot open the pause
    // menu and an open one is closed.
    virtual bool pauseMenuAllowed() const { return true; }
    // Read by the shell before draw(): while true, this frame's draw covers the whole window
    // with something opaque, and the shell spares the frame or backdrop under it.
    virtual bool coversBackground() const { return false; }
};
