#pragma once
// The hub: the mosque facade whose six parts open the six chapters, its door the studio.

class HubScreen {
public:
    static constexpr int doorPick = 7;

    // -1 after set-up, 0 after a scene switch, 1 to 6 a facade part, 7 the door.
    int pick = -1;

    void setup();
    // Drawing and all the hub's per-frame logic.
    void draw();
    void resize();
    void resetForNewGame();
};

extern HubScreen hubScreen;
