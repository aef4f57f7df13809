#pragma once
// The recorded motions of chapter 1 (levels 2, 3, 4, 6 and 7) and the answer paths the hint
// pictures draw. Both come from the same functions, so a hint always matches its track.
#include <string>
#include <vector>

namespace datagen {

struct Pose {
    double x = 0, y = 0, angle = 0;  // file units; angle in degrees, clockwise on screen
};

struct Track {
    std::string file;
    int bodies = 0, frames = 0;
    std::vector<Pose> poses;  // frame by frame, body by body: entry f * bodies + b
    const Pose& at(int frame, int body) const { return poses[size_t(frame) * bodies + body]; }
};

struct PathPoint {
    double x = 0, y = 0;
};

// A path and the way its units map to the screen.
struct AnswerPath {
    std::vector<PathPoint> points;
    bool yUp = false;
};

Track tumblingSquareTrack();  // "Level12.txt": one square tumbling right, y down
Track dominoTrack();          // "Level13.txt": a disc rolls into eight dominoes
Track linkageTrack();         // "Level31S1.txt": a crank and the rod hanging from it
Track stairTrack();           // "5.txt": a square climbs a stair, a lid slides away
Track rollingDiscTrack();     // "6.txt": a disc rolls over three discs
std::vector<Track> allTracks();

// Text of a track file: one triple per line, 4 decimals, C locale, LF.
std::string formatTrack(const Track& t);

AnswerPath tumblingSquareAnswer();  // bottom-left corner, frames 0-309
AnswerPath stairAnswer();           // climber's bottom-left corner, frames 20-310
AnswerPath rollingDiscAnswer();     // rolling disc's top point, frames 1-455
AnswerPath epicycleAnswer();        // level 8's left wheel point over its 5 s run, units of H

}  // namespace datagen
