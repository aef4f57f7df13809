#include "screens/HubScreen.h"

HubScreen hubScreen;

void HubScreen::setup() { pick = -1; }

void HubScreen::draw() {}

void HubScreen::resize() {}

void HubScreen::resetForNewGame() {}
