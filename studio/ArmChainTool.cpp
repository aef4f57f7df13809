#include "studio/ArmChainTool.h"

ArmChainTool armChainTool;

void ArmChainTool::setup() { layout(); }

void ArmChainTool::layout() {}

void ArmChainTool::update() {}

void ArmChainTool::draw() {}
