#include "chapters/Chapter1Screen.h"

Chapter1Screen chapter1Screen;

Chapter1Screen& getChapter1Screen() { return chapter1Screen; }

Chapter1Screen::Chapter1Screen() {}
void Chapter1Screen::setup() {}
void Chapter1Screen::draw() {}
void Chapter1Screen::drawHint() {}
