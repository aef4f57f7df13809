#include "screens/HubScreen.h"

#include "core/PauseMenu.h"

HubScreen hubScreen;

void HubScreen::setup() { pick = -1; }

// The menu is locked only during the intro, which this hub does not play yet.
void HubScreen::draw() { getPauseMenu().disabled = false; }

void HubScreen::resize() {}

void HubScreen::resetForNewGame() {}
