#pragma once
// A recorded motion: for every frame, the pose (x, y, angle) of every body of one level, read
// from a text file in the working directory and converted to window fractions as it is read.
#include <istream>
#include <string>
#include <vector>
#include "kit/of.h"

// The frame a file's numbers are measured in, which decides how they are converted on reading
// and placed on the window.
enum class TrackFrame {
    DesignByHeight,  // pixels of a 1366 x 768 screen, scaled by the window height
    DesignByWidth,   // the same pixels, scaled by the window width about the centre
    CentredEighths,  // eighths of the window height about its centre, y up
};

struct TrackPose {
    float x = 0, y = 0, angle = 0;
};

class MotionTrack {
public:
    std::string fileName;
    TrackFrame frame = TrackFrame::DesignByHeight;
    int bodies = 1;
    int frames = 1;
    float convertedShiftX = 0;  // added to X when converting ("6.txt" sits 0.1 right)
    float placedShiftX = 0;     // added on placement, in window heights
    float angleShift = 0;       // added to the recorded angle on placement

    // When the run time t is mapped to a frame.
    float playTime = 1;
    int lastShownFrame = 0;
    int firstShownFrame = 0;

    std::vector<ofVec2f> points;  // converted, one per entry (frame * bodies + body)
    std::vector<float> angles;    // as recorded
    std::vector<bool> bodyPosed;  // false while a body has no good entry at all

    // Reads the file by its bare name; a missing, short or bad file leaves the track usable.
    void load();
    // Reads from a stream; returns the number of good triples read.
    int read(std::istream& in);

    int frameAt(float runTime) const;
    int entry(int frameIndex, int body) const { return frameIndex * bodies + body; }
    // The pose of one body on the current window.
    TrackPose place(int frameIndex, int body, float windowWidth, float windowHeight) const;
};
