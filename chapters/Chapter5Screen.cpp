#include "chapters/Chapter5Screen.h"

Chapter5Screen chapter5Screen;

void Chapter5Screen::setup() {
    successCountdown = 0;
    done = false;
}

void Chapter5Screen::update() {}

void Chapter5Screen::draw() {}
