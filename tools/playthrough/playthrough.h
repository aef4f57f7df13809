#pragma once
// The playthrough scripts: a script builder, where the screens' buttons lie by the game's rules,
// and each chapter's answers.
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace playthrough {

struct Settings {
    // Smaller than the tests' usual 640 x 360: the stretches check the game's state and what it
    // saves, not the picture, and a frame costs about its pixels. The first stretch plays in the
    // window the game opens by itself.
    int width = 480, height = 270;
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
    std::string shotPrefix;          // the stretch's name, which every screenshot's file begins with
    std::vector<std::string> shots;  // the screenshots asked for, in order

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
    // The process's memory after the frame, as the replay tool prints it.
    void memory(const std::string& label);
    // The window system reports a new size.
    void size(int width, int height);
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
    std::string exportFolder;  // where the save dialog's answers lie, made beforehand as a player's chosen folder
    int directScene = -1;      // a select screen entered directly instead of coming through the title
    double dt = 0;             // the fixed frame time it is played at
    std::string window;        // the window's size as WxH, or empty for the one the game opens by itself
    std::string expected;      // the replay's output, as a pattern: every report block in order
    std::vector<std::string> files;  // the exports the stretch must leave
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
// A dot of the arc tool's 9 x 9 editor grid (column and row from 0).
Point arcEditorDot(const Settings& s, int column, int row);
Point panelButton(const Settings& s, int tool, PanelButton button);

// Plays one level from the frame its play screen first draws (`entry`): its presses, until it
// hands back to its select screen, where it leaves the script's frame. False with a problem when
// a rule cannot be met (a recorded motion missing, no moment a press can take the answer).
using LevelPlayer = std::function<bool(Script& s, int level, int entry, std::string& problem)>;
bool chapter1Player(const Settings& s, LevelPlayer& player, std::string& problem);
bool chapter2Player(const Settings& s, LevelPlayer& player, std::string& problem);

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

// Vectors in window pixels; a positive turn is clockwise on the y-down window.
Point turned(Point v, double degrees);
inline Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point scaled(Point a, double k) { return {a.x * k, a.y * k}; }
double distance(Point a, Point b);
// The point of a rod's axis as far from its pivot as p: where the pen goes on a bar or rod.
Point onAxis(Point pivot, double angle, Point p);
// p moved towards q by at most `step`.
Point toward(Point p, Point q, double step);

// A level of a chapter whose mechanism never stops, at one moment: the bodies a pick tests in
// their order, where to press, and whether a pick of candidate `picked` at p is right with
// `slack` pixels to spare on every tolerance.
struct Mechanism {
    std::vector<Body> candidates;
    Point aim;
    std::function<bool(int picked, Point p, double slack)> right;
};
// Whether a press at p is taken as right: the first body under it lies well inside, the rule
// takes it, and no body tested before it comes near p.
bool takesPress(const Mechanism& m, Point p);
// The first number of draws from `earliest` to `last` at which a press at the whole pixel of the
// aim is taken as right then and `slack` draws either side; the press in `press`.
bool firstRightMoment(const std::function<Mechanism(int draws)>& at, int earliest, int last, int slack, int& draws, Point& press);

// The rules of such a chapter: a pick is the release of the left button over a body, right at a
// moment of the motion; the success then runs to a prompt that Enter answers.
struct MovingChapter {
    using Rule = std::function<Mechanism(const Settings& s, int level, double t, double clock)>;
    MovingChapter(int chapter, double slowMotion, double earliestSeconds, std::vector<double> promptSeconds, Rule mechanism)
        : chapter(chapter), slowMotion(slowMotion), earliestSeconds(earliestSeconds), promptSeconds(std::move(promptSeconds)),
          mechanism(std::move(mechanism)) {}

    int chapter = 0;
    double slowMotion = 0.1;      // the mechanism's speed while the right button is held
    double earliestSeconds = 0;   // after the play screen's entry, before a release counts
    std::vector<double> promptSeconds;  // by level: from the right pick until the prompt shows
    // The level at mechanism time t (seconds of its motion since the set-up); `clock` is a clock
    // the chapter carries from level to level (chapter 3's running clock).
    Rule mechanism;
    // The carried clock at a level's entry, from its value at the end of the level before.
    std::function<double(int level, double carried)> clockAtEntry = [](int, double carried) { return carried; };
    // How long before a moment that takes the press only in its own frame the right button
    // (slow motion) goes down.
    double slowLeadSeconds = 1.0;
    // A level that hands back by itself once its promptSeconds have run, with no prompt to answer.
    std::function<bool(int level)> endsByItself = [](int) { return false; };
};
LevelPlayer movingChapterPlayer(const Settings& s, const MovingChapter& rules);
MovingChapter chapter3Rules();
MovingChapter chapter4Rules();

// The play screens' slider as its set-up lays it out (chapters 5 and 6 then move its track and
// handles): a track, one or two handles hanging below it, and the box about each handle that a
// press grabs.
struct Slider {
    double trackLeft = 0, trackRight = 0;
    double handleX[2] = {0, 0};
    double handleY = 0;
    double grabHalfWidth = 0, grabHalfHeight = 0;
    int handles = 1;   // how many a press can grab
    int steps = 0;     // snapping steps, 0 for none

    static Slider laidOut(const Settings& s, double yOffset);
    double xAt(double value) const { return trackLeft + value * (trackRight - trackLeft); }
    double valueAt(double x) const { return (x - trackLeft) / (trackRight - trackLeft); }
    // The grab boxes, as bodies a pick's press must keep clear of: a press there drags the slider.
    std::vector<Body> grabBoxes() const;
};

// One drag of a handle: pressed on it, the pointer moved to `toX`, held while the handle follows,
// released. `settled` is the value the handle comes to rest on.
struct SliderDrag {
    int handle = 1;
    Point grip;
    double toX = 0;
    int heldFrames = 0;
    double settled = 0;
};
// A snapping slider jumps to the step under the pointer; one that does not closes on the pointer
// by a fixed fraction of the distance a frame (the first handle keeping the offset at which it
// was gripped), so it is held until it has settled.
SliderDrag planDrag(const Settings& s, const Slider& slider, int handle, double value);
void writeDrag(Script& script, const SliderDrag& drag);
// The chapters whose levels set a slider before the pick: each level's drags (empty where the
// set-up's setting serves), then the pick as in a moving chapter, once the last drag has ended.
using LevelDrags = std::function<std::vector<SliderDrag>(const Settings& s, int level)>;
LevelPlayer sliderChapterPlayer(const Settings& s, const MovingChapter& rules, LevelDrags drags);
// Prepends the slider's grab boxes to a mechanism's bodies: the answer's index moves past them.
Mechanism clearOfSlider(Mechanism m, const Slider& slider);
MovingChapter chapter5Rules();
LevelDrags chapter5Drags();
MovingChapter chapter6Rules();
LevelDrags chapter6Drags();

bool writeStretches(const Settings& s, const std::string& outDir, std::vector<Stretch>& stretches, std::string& problem);

// One run that visits every kind of screen in the window the game opens by itself, the memory
// noted as it leaves each; with `resizes`, the window then switches that many times between its
// size and full screen's, the memory noted after each.
Stretch writeTour(const Settings& s, int resizes);

}  // namespace playthrough
