#include "chapters/Chapter6Screen.h"

#include "core/PauseMenu.h"

Chapter6Screen chapter6Screen;

void Chapter6Screen::setup() {
    chapter6SuccessCountdown = 0;
    done = false;
}

void Chapter6Screen::update() {}

// The menu is locked only during parts of a success sequence, which this level has not.
void Chapter6Screen::draw() { getPauseMenu().disabled = false; }
