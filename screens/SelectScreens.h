#pragma once
// The six level-select screens, one per chapter, built from one implementation.

namespace SelectResult {
enum Value : int { None = -1, BackToHub = 1000 };
}

class SelectScreen {
public:
    explicit SelectScreen(int chapter) : chapter(chapter) {}

    int chapter;
    int selected = SelectResult::None;  // a level, BackToHub, or None; reset by the shell
    float inputDelay = 0;               // presses are ignored while above 0 (chapters 4 and 5)

    void setup();
    // Drawing and all the screen's per-frame logic.
    void draw();
    void resize();
};

class SelectScreen1 : public SelectScreen { public: SelectScreen1() : SelectScreen(1) {} };
class SelectScreen2 : public SelectScreen { public: SelectScreen2() : SelectScreen(2) {} };
class SelectScreen3 : public SelectScreen { public: SelectScreen3() : SelectScreen(3) {} };
class SelectScreen4 : public SelectScreen { public: SelectScreen4() : SelectScreen(4) {} };
class SelectScreen5 : public SelectScreen { public: SelectScreen5() : SelectScreen(5) {} };
class SelectScreen6 : public SelectScreen { public: SelectScreen6() : SelectScreen(6) {} };

extern SelectScreen1 selectScreen1;
extern SelectScreen2 selectScreen2;
extern SelectScreen3 selectScreen3;
extern SelectScreen4 selectScreen4;
extern SelectScreen5 selectScreen5;
extern SelectScreen6 selectScreen6;
