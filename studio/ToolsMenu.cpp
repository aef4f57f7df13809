#include "studio/ToolsMenu.h"

#include "kit/of.h"

ToolsMenu toolsMenu;

void ToolsMenu::setup() {
    width = ofGetWidth();
    height = ofGetHeight();
}

void ToolsMenu::update() {}

void ToolsMenu::draw() {}
