#include "studio/PolylineTool.h"

PolylineTool polylineTool;

void PolylineTool::setup() { layout(); }

void PolylineTool::layout() {}

void PolylineTool::update() {}

void PolylineTool::draw() {}
