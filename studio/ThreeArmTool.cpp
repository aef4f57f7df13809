#include "studio/ThreeArmTool.h"

ThreeArmTool threeArmTool;

void ThreeArmTool::setup() { layout(); }

void ThreeArmTool::layout() {}

void ThreeArmTool::update() {}

void ThreeArmTool::draw() {}
