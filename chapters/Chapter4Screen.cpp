#include "chapters/Chapter4Screen.h"

#include "core/PauseMenu.h"

Chapter4Screen chapter4Screen;

void Chapter4Screen::setup() {
    successCountdown = 0;
    done = false;
}

void Chapter4Screen::update() {}

// The menu is locked only during parts of a success sequence, which this level has not.
void Chapter4Screen::draw() { getPauseMenu().disabled = false; }
