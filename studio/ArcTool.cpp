#include "studio/ArcTool.h"

#include "core/PauseMenu.h"

ArcTool arcTool;

void ArcTool::setup() { layout(); }

void ArcTool::layout() {}

void ArcTool::update() {}

// The menu is locked only while the full-screen preview shows, which this tool has not yet.
void ArcTool::draw() { getPauseMenu().disabled = false; }
