#pragma once
// The six level-select screens, one per chapter: one implementation, driven by one layout row
// per chapter.

namespace SelectResult {
enum Value : int { None = -1, BackToHub = 1000 };
}

// What sets one chapter's select screen apart from the others.
struct SelectLayout {
    int chapter;
    bool delaysInput;  // presses are ignored for a moment after a level returns (chapters 4 and 5)
};

class SelectScreen {
public:
    const SelectLayout* layout = nullptr;
    int selected = SelectResult::None;  // a level, BackToHub, or None; reset by the shell
    float inputDelay = 0;               // presses are ignored while above 0 (chapters 4 and 5)

    int chapter() const { return layout ? layout->chapter : 0; }

    void setup();
    // Drawing and all the screen's per-frame logic.
    void draw();
    void resize();
};

constexpr int selectScreenCount = 6;
extern const SelectLayout selectLayouts[selectScreenCount];
// Chapter k's screen at k - 1.
extern SelectScreen selectScreens[selectScreenCount];

// Chapter 1 to 6.
SelectScreen& selectScreenOf(int chapter);
