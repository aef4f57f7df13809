#include "chapters/Chapter4Screen.h"

Chapter4Screen chapter4Screen;

void Chapter4Screen::setup() {
    successCountdown = 0;
    done = false;
}

void Chapter4Screen::update() {}

void Chapter4Screen::draw() {}
