#pragma once
// The playthrough scripts: a script builder, where the screens' buttons lie by the game's rules,
// and each chapter's answers.
#include <sstream>
#include <string>
#include <vector>

namespace playthrough {

struct Settings {
    int width = 640, height = 360;
    double dt = 0.05;
    std::string tracksDir;  // where the recorded motions lie (the game's working folder)
    bool trace = false;     // a report and a screenshot after every level too, to find where a run goes wrong
};

struct Point {
    double x = 0, y = 0;
};

// Builds one replay script, keeping the frame the next event falls on.
class Script {
public:
    explicit Script(const Settings& settings) : settings(settings) {}

    const Settings& settings;
    int frame = 1;

    int framesFor(double seconds) const;
    void note(const std::string& text);
    void move(Point p);
    // Pressed for `held` frames, then released where it was pressed; the next event comes after.
    void click(Point p, int held = 2);
    void wait(double seconds) { frame += framesFor(seconds); }
    void waitFrames(int frames) { frame += frames; }
    void report();
    void screenshot(const std::string& file);
    void dialog(const std::string& path);
    void end();
    std::string text() const { return out.str(); }

private:
    std::ostringstream out;
    void line(const std::string& event);
};

// A stretch of the game played by one script: the whole game, or a part of it started from a
// saved game (`saveFile`, the bytes of the progress file it starts from; empty for a fresh start).
struct Stretch {
    std::string name;
    std::string script;
    std::string saveFile;
    int frames = 0;
};

// Where the screens' buttons are, by their rules, in window pixels.
enum class TitleButton { Continue, NewGame, Options, Exit };
Point titleButton(const Settings& s, TitleButton button);
Point hubPart(const Settings& s, int chapter);
Point hubDoor(const Settings& s);
Point selectButton(const Settings& s, int chapter, int level);
Point selectCentre(const Settings& s);
Point toolsMenuButton(const Settings& s, int tool);
enum class PanelButton { Exit, Save, Reset, Preview };
Point panelButton(const Settings& s, int tool, PanelButton button);

// The answer of each level of a chapter, in play order; false with a problem when a rule cannot
// be met (a recorded motion missing, no point that a press can take).
struct LevelPlay {
    int level = 0;
    std::vector<Point> presses;  // what the player presses, in order
    double demonstration = 0;    // seconds before the first press may count
    double solved = 0;           // seconds from the last press until the level hands over
};
bool chapter1Plays(const Settings& s, std::vector<LevelPlay>& plays, std::string& problem);

bool writeStretches(const Settings& s, const std::string& outDir, std::vector<Stretch>& stretches, std::string& problem);

}  // namespace playthrough
