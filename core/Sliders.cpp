#include "core/Sliders.h"

int twoHandleGrabbed = 0;
float twoHandleGrabOffset = 0;

void TwoHandleSlider::setup(float) {}
void TwoHandleSlider::update(int, int) {}
void TwoHandleSlider::draw(int, int) {}

void MultiHandleSlider::setup(float, int, float) {}
void MultiHandleSlider::update(int, int) {}
void MultiHandleSlider::updateLastHit(int, int) {}
void MultiHandleSlider::draw(int, int, bool) {}
