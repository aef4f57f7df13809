#include "studio/ArmChainTool.h"

#include "core/PauseMenu.h"

ArmChainTool armChainTool;

void ArmChainTool::setup() { layout(); }

void ArmChainTool::layout() {}

void ArmChainTool::update() {}

// The menu is locked only while the full-screen preview shows, which this tool has not yet.
void ArmChainTool::draw() { getPauseMenu().disabled = false; }
