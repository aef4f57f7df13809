/*
 * Turns a text recording of body poses into window fractions, then places them on a window of any
 * size. load() passes the file's bytes to read(), which fills the flat arrays frame after frame
 * and pads what is missing. After that, frameAt() picks a frame from the run time and place()
 * scales one body's entry to pixels.
 */
#include "chapters/MotionTrack.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// The design screen the pixel files were recorded on.
constexpr float designWidth = 1366;
constexpr float designHeight = 768;
constexpr float designCentreX = 683;
constexpr float designCentreY = 384;
constexpr float eighth = 0.125f;
// Far beyond any recording: a file longer than this is read only this far.
constexpr size_t trackReadLimit = size_t(64) << 20;

bool usable(float v) { return std::isfinite(v) && std::fabs(v) <= MotionTrack::largestValue; }

}  // namespace

ofVec2f MotionTrack::convert(float x, float y) const {
    switch (frame) {
        case TrackFrame::DesignByHeight:
            // Both axes are divided by the height, with y counted from the top: (1067, 384)
            // becomes (0.5, 0.5), which place() puts at (1500, 540) on a 1920 x 1080 window when
            // placedShiftX is 0.
            return {(x - designCentreX) / designHeight, y / designHeight};
        case TrackFrame::DesignByWidth:
            return {(x - designCentreX) / designWidth, (y - designCentreY) / designWidth};
        case TrackFrame::CentredEighths:
            return {x * eighth + convertedShiftX, y * -eighth};
    }
    return {};
}

int MotionTrack::read(std::istream& in) {
    const int count = entryCount();
    points.assign(count, ofVec2f());
    angles.assign(count, 0.0f);
    bodyPosed.assign(bodies, false);
    goodEntries = 0;
    for (int e = 0; e < count; ++e) {
        float x = 0, y = 0, a = 0;
        if (!(in >> x >> y >> a) || !usable(x) || !usable(y) || !usable(a)) break;
        points[e] = convert(x, y);
        angles[e] = a;
        bodyPosed[e % bodies] = true;
        ++goodEntries;
    }
    fillFrom(goodEntries);
    return goodEntries;
}

void MotionTrack::fillFrom(int firstBadEntry) {
    // An entry of the first frame has nothing before it: its body stays unposed and keeps
    // the start pose its level gave it.
    for (int e = std::max(firstBadEntry, bodies); e < entryCount(); ++e) {
        // Ascending order lets a copied pose be copied on: with 3 bodies and 7 good entries, entry
        // 7 takes entry 4, then entry 10 takes entry 7.
        points[e] = points[e - bodies];
        angles[e] = angles[e - bodies];
    }
}

void MotionTrack::load() {
    std::string bytes;
    const kit::FileRead file = kit::readRegularFile(fileName, bytes, trackReadLimit);
    std::istringstream in(bytes);
    read(in);
    if (goodEntries < entryCount())
        kit::log(kit::LogLevel::Warning, "MotionTrack",
                 "\"" + fileName + "\": " + (file.read ? "" : file.why + "; ") + std::to_string(goodEntries) +
                     " of " + std::to_string(entryCount()) + " poses usable; the rest hold the last good pose");
}

int MotionTrack::frameAt(float runTime) const {
    float progress = std::min(std::max(runTime / playTime, 0.0f), 1.0f);
    // Truncation holds lastShownFrame back until progress reaches 1: with lastShownFrame 100 and
    // playTime 10, a run time of 2.57 gives frame 25.
    int f = int(float(lastShownFrame) * progress);
    // The upper bound is applied last, so it wins over firstShownFrame and keeps place() from
    // indexing past the arrays.
    return std::min(std::max(f, firstShownFrame), frames - 1);
}

TrackPose MotionTrack::place(int frameIndex, int body, float W, float H) const {
    const ofVec2f p = points[entry(frameIndex, body)];
    const float a = angles[entry(frameIndex, body)] + angleShift;
    switch (frame) {
        case TrackFrame::DesignByHeight:
            return {p.x * H + W / 2 + placedShiftX * H, p.y * H, a};
        case TrackFrame::DesignByWidth:
            return {p.x * W + W / 2, p.y * W + H / 2, a};
        case TrackFrame::CentredEighths:
            return {p.x * H + W / 2, p.y * H + H / 2, a};
    }
    return {};
}
