#include "chapters/Chapter3Screen.h"

#include "core/PauseMenu.h"

Chapter3Screen chapter3Screen;

void Chapter3Screen::setup() {
    chapter3SuccessCountdown = 0;
    done = false;
}

void Chapter3Screen::update() {}

// The menu is locked only during parts of a success sequence, which this level has not.
void Chapter3Screen::draw() { getPauseMenu().disabled = false; }
