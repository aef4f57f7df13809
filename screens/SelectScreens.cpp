#include "screens/SelectScreens.h"

SelectScreen1 selectScreen1;
SelectScreen2 selectScreen2;
SelectScreen3 selectScreen3;
SelectScreen4 selectScreen4;
SelectScreen5 selectScreen5;
SelectScreen6 selectScreen6;

namespace {
constexpr int chaptersWithInputDelay[] = {4, 5};
}

void SelectScreen::setup() {
    for (int c : chaptersWithInputDelay)
        if (chapter == c) inputDelay = 0;
}

void SelectScreen::draw() {}

void SelectScreen::resize() {}
