#include "chapters/Chapter6Screen.h"

Chapter6Screen chapter6Screen;

void Chapter6Screen::setup() {
    chapter6SuccessCountdown = 0;
    done = false;
}

void Chapter6Screen::update() {}

void Chapter6Screen::draw() {}
