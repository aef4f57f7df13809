#include "studio/GridTool.h"

#include "core/PauseMenu.h"

GridTool gridTool;

void GridTool::setup() { layout(); }

void GridTool::layout() {}

void GridTool::update() {}

// The menu is locked only while the full-screen preview shows, which this tool has not yet.
void GridTool::draw() { getPauseMenu().disabled = false; }
