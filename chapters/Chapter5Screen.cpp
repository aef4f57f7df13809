#include "chapters/Chapter5Screen.h"

#include "core/PauseMenu.h"

Chapter5Screen chapter5Screen;

void Chapter5Screen::setup() {
    successCountdown = 0;
    done = false;
}

void Chapter5Screen::update() {}

// The menu is locked only during parts of a success sequence, which this level has not.
void Chapter5Screen::draw() { getPauseMenu().disabled = false; }
