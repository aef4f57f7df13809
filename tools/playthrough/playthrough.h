#pragma once
// The playthrough scripts: a script builder, where the screens' buttons lie by the game's rules,
// and each chapter's answers.
#include <functional>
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
    // A button held down or let go where the pointer is, or a key pressed for one frame.
    void hold(const std::string& button);
    void letGo(const std::string& button);
    void key(const std::string& name);
    void wait(double seconds) { frame += framesFor(seconds); }
    void waitFrames(int frames) { frame += frames; }
    void report();
    void screenshot(const std::string& file);
    void dialog(const std::string& path);
    void end();
    std::string text() const { return out.str(); }

private:
    std::ostringstream out;
    int lastFrame = 0;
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

// Plays one level from the frame its play screen first draws (`entry`): its presses, until it
// hands back to its select screen, where it leaves the script's frame. False with a problem when
// a rule cannot be met (a recorded motion missing, no moment a press can take the answer).
using LevelPlayer = std::function<bool(Script& s, int level, int entry, std::string& problem)>;
bool chapter1Player(const Settings& s, LevelPlayer& player, std::string& problem);
bool chapter3Player(const Settings& s, LevelPlayer& player, std::string& problem);

// A body of a mechanism, as a press finds it: a disc, or a bar (a rod is a bar from its pivot).
struct Body {
    bool disc = true;
    double x = 0, y = 0;
    double radius = 0;               // disc
    double w = 0, h = 0, angle = 0;  // bar: w along its own x axis, turned clockwise in degrees

    static Body makeDisc(double x, double y, double radius);
    static Body makeRod(double pivotX, double pivotY, double length, double width, double angle);
    // How far inside the body p lies (negative outside).
    double depth(Point p) const;
};

// A margin every press keeps from an edge it must not cross, in pixels, so that rounding to
// whole pixels and a frame's difference in timing cannot carry it across.
constexpr double pressSafety = 1.0;
constexpr double pi = 3.14159265358979323846;
// A margin after every wait, for the frame a switch takes and the rounding of frame times.
constexpr double playMargin = 0.5;

bool writeStretches(const Settings& s, const std::string& outDir, std::vector<Stretch>& stretches, std::string& problem);

}  // namespace playthrough
