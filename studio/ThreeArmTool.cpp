#include "studio/ThreeArmTool.h"

#include "core/PauseMenu.h"

ThreeArmTool threeArmTool;

void ThreeArmTool::setup() { layout(); }

void ThreeArmTool::layout() {}

void ThreeArmTool::update() {}

// The menu is locked only while the full-screen preview shows, which this tool has not yet.
void ThreeArmTool::draw() { getPauseMenu().disabled = false; }
