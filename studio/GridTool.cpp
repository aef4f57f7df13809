#include "studio/GridTool.h"

GridTool gridTool;

void GridTool::setup() { layout(); }

void GridTool::layout() {}

void GridTool::update() {}

void GridTool::draw() {}
