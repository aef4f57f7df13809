#include "screens/SelectScreens.h"

// chapter, delays input
const SelectLayout selectLayouts[selectScreenCount] = {
    {1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, false},
};

SelectScreen selectScreens[selectScreenCount] = {
    {&selectLayouts[0]}, {&selectLayouts[1]}, {&selectLayouts[2]},
    {&selectLayouts[3]}, {&selectLayouts[4]}, {&selectLayouts[5]},
};

SelectScreen& selectScreenOf(int chapter) { return selectScreens[chapter - 1]; }

void SelectScreen::setup() {
    if (layout->delaysInput) inputDelay = 0;
}

void SelectScreen::draw() {}

void SelectScreen::resize() {}
