#pragma once
// A recorded motion: for every frame, the pose (x, y, angle) of every body of one level, read
// from a text file in the working directory and converted to window fractions as it is read.
#include <istream>
#include <string>
#include <vector>
#include "kit/of.h"

// The frame a file's numbers are measured in; it decides how they are converted on reading
// and placed on the window.
enum class TrackFrame {
    DesignByHeight,  // pixels of a 1366 x 768 screen, y down, scaled by the window height
    DesignByWidth,   // the same pixels, scaled by the window width about the window centre
    CentredEighths,  // eighths of the window height about the window centre, y up
};

struct TrackPose {
    float x = 0, y = 0, angle = 0;
};

class MotionTrack {
public:
    // Beyond this a recorded number is taken for a corrupt file: scaled and summed into the
    // poses it would end in inf and NaN.
    static constexpr float largestValue = 1e5f;

    std::string fileName;
    TrackFrame frame = TrackFrame::DesignByHeight;
    int bodies = 1;
    int frames = 1;
    float convertedShiftX = 0;  // added to X as it is converted ("6.txt" sits 0.1 right of "5.txt")
    float placedShiftX = 0;     // added on placement, in window heights
    float angleShift = 0;       // added to the recorded angle on placement

    // How the run time picks a frame.
    float playTime = 1;
    int lastShownFrame = 0;
    int firstShownFrame = 0;

    std::vector<ofVec2f> points;  // converted, one per entry (frame x bodies + body)
    std::vector<float> angles;    // as recorded, degrees
    std::vector<bool> bodyPosed;  // false for a body the file gave no good pose at all
    int goodEntries = 0;

    // Reads the file by its bare name from the working directory. A missing or damaged file
    // still leaves a full track, and the log names it once.
    void load();
    // Reads exactly bodies x frames triples (anything after them is ignored). Stops at the
    // first triple that is missing or not a finite number within +-largestValue; every entry
    // from there on repeats its body's pose of the frame before. Returns the good entries.
    int read(std::istream& in);

    int entryCount() const { return bodies * frames; }
    int entry(int frameIndex, int body) const { return frameIndex * bodies + body; }
    // The frame on screen at run time t: the recording plays over playTime, from
    // firstShownFrame up to lastShownFrame, and then holds.
    int frameAt(float runTime) const;
    // The pose of one body at one frame on a window of the given size.
    TrackPose place(int frameIndex, int body, float windowWidth, float windowHeight) const;

private:
    ofVec2f convert(float x, float y) const;
    void fillFrom(int firstBadEntry);
};
