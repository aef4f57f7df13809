#include "studio/ArcTool.h"

ArcTool arcTool;

void ArcTool::setup() { layout(); }

void ArcTool::layout() {}

void ArcTool::update() {}

void ArcTool::draw() {}
