#include "studio/RepeatTool.h"

#include "core/PauseMenu.h"

RepeatTool repeatTool;

void RepeatTool::setup() { layout(); }

void RepeatTool::layout() {}

void RepeatTool::update() {}

// The menu is locked only while the full-screen preview shows, which this tool has not yet.
void RepeatTool::draw() { getPauseMenu().disabled = false; }
