#include "studio/RepeatTool.h"

RepeatTool repeatTool;

void RepeatTool::setup() { layout(); }

void RepeatTool::layout() {}

void RepeatTool::update() {}

void RepeatTool::draw() {}
