#include "chapters/Chapter2Screen.h"

Chapter2Screen chapter2Screen;

void Chapter2Screen::setup() {
    chapter2SuccessCountdown = 0;
    done = false;
}

void Chapter2Screen::update() {}

void Chapter2Screen::draw() {}
