#include "core/PauseMenu.h"

float pauseFade = 0;
bool pauseMenuOpen = false;
bool pauseOptionsOpen = false;
bool pauseClickTaken = false;
bool pausePrevLeftDown = false;
bool pausePrevEscapeDown = false;
ofImage pauseButtonImages[5];

PauseMenu& getPauseMenu() {
    static PauseMenu menu;
    return menu;
}

void PauseMenu::setup() {}
void PauseMenu::draw() {}
bool PauseMenu::drawButton(float, float, int) { return false; }
void PauseMenu::handleEscape() {}
