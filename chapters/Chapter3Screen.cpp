#include "chapters/Chapter3Screen.h"

Chapter3Screen chapter3Screen;

void Chapter3Screen::setup() {
    chapter3SuccessCountdown = 0;
    done = false;
}

void Chapter3Screen::update() {}

void Chapter3Screen::draw() {}
