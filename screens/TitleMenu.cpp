#include "screens/TitleMenu.h"

#include "kit/of.h"

TitleMenu titleMenu;

void TitleMenu::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
    choice = TitleChoice::None;
    clock = 0;
}

void TitleMenu::draw() {
    double dt = ofGetLastFrameTime();
    clock += dt >= longFrame ? longFrameStep : float(clockRate * dt);
}
