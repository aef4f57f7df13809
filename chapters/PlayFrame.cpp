#include "chapters/PlayFrame.h"

PlayFrame playFrame;
PlayBackdrop playBackdrop;

PlayFrame& getPlayFrame() { return playFrame; }
PlayBackdrop& getPlayBackdrop() { return playBackdrop; }

FrameTileRing layoutFrameTiles(float, float, float, float) { return {}; }

void PlayFrame::setup() {}
void PlayFrame::render(int) {}
void PlayFrame::draw() {}
void PlayFrame::drawFrameTiles(float, float, int) {}
void PlayFrame::drawTileTriangle(float, float, float, float, float, float, float, int) {}

void PlayBackdrop::setup() {}
void PlayBackdrop::draw(int) {}
