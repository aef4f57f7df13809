#include "chapters/Chapter2Screen.h"

#include "core/PauseMenu.h"

Chapter2Screen chapter2Screen;

void Chapter2Screen::setup() {
    chapter2SuccessCountdown = 0;
    done = false;
}

void Chapter2Screen::update() {}

// The menu is locked only during parts of a success sequence, which this level has not.
void Chapter2Screen::draw() { getPauseMenu().disabled = false; }
