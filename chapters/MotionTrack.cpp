#include "chapters/MotionTrack.h"

void MotionTrack::load() {}
int MotionTrack::read(std::istream&) { return 0; }
int MotionTrack::frameAt(float) const { return firstShownFrame; }
TrackPose MotionTrack::place(int, int, float, float) const { return {}; }
