#pragma once
// The six level-select screens, one per chapter: one implementation, driven by one layout row
// per chapter. Each screen shows its chapter's levels as diamond buttons over a turning line
// figure, sliding ornament pieces and the chapter picture; it animates a level just solved into
// place (opening the next one and saving), and once every level is solved it opens its
// ornaments, raises the stage, saves and hands control back to the hub.
//
// In files of their own: the layout row and the six rows (SelectLayouts.h and .cpp), the figure
// (SelectFigure.h and .cpp), the chapter picture (SelectChapterPicture.h and .cpp), and the
// pictures the six screens share (SelectPictures.h and .cpp); here the screen's behaviour and the
// rest of its drawing.
#include <vector>

#include "core/Chapters.h"
#include "core/InkedPicture.h"
#include "core/Progress.h"
#include "core/Screen.h"
#include "kit/of.h"
#include "screens/SelectChapterPicture.h"
#include "screens/SelectFigure.h"
#include "screens/SelectLayouts.h"
#include "screens/SelectPictures.h"

namespace SelectResult {
enum Value : int { None = -1, BackToHub = 1000 };
}

constexpr int trailPointCount = 10;
constexpr int selectMostLevels = 12;  // chapter 2's
static_assert(chapterLevelCounts[2] == selectMostLevels);

// How one level's button is drawn in a frame, as update() found it.
struct SelectButtonLook {
    int state = LevelState::Locked;  // a level that lands in this frame is still drawn landing
    bool hovered = false;
    float pieceReach = 1;  // the resting pieces', in units of the size; a landing marker's grows
};

// What update() leaves for draw(): the moment the frame shows. The ornaments stand where the
// frame before left the opening, so the completion's step of a frame shows in the next.
struct SelectMoment {
    float opening = -1;                              // where the ornaments stand in this frame
    float previousOpening = -1;                      // and where they stood in the frame before
    bool landing = false;                            // a level was landing as the frame began
    SelectButtonLook buttons[selectMostLevels + 1];  // level k at k

    bool ornamentsMoving() const { return opening != previousOpening; }
};

class SelectScreen : public Screen {
public:
    SelectScreen(const SelectLayout* row) : layout(row), picture(row->picture) {}

    const SelectLayout* layout = nullptr;
    int selected = SelectResult::None;  // a level, BackToHub, or None; reset by the shell
    float inputDelay = 0;               // presses are ignored while above 0 (chapters 4 and 5)
    int width = 0, height = 0;  // the window's, as the last update or set-up found it
    SelectFigureStrokes figure;
    SelectChapterPicture picture;

    // Kept across visits: leaving in the middle of an animation resumes it on the next visit.
    float opening = 0;       // the completion animation's progress
    float markerTimer = 0;   // the landing of a just-solved level, 0 to 1; one per screen
    ofVec2f trail[trailPointCount];
    bool prevLeftDown = false;  // the left button at the end of the previous update
    bool unlockPlayed = false;  // the unlock sound of this completion has started
    SelectMoment shown;

    int chapter() const { return layout ? layout->chapter : 0; }

    // The start values from the progress (the ornaments fully open for a chapter already
    // complete); run at start-up and after New Game.
    void setup();
    // The frame's logic: the press on a level, the landing of a level just solved, the
    // completion and its hand-over, the saves, the trail; and what the frame shows.
    void update() override;
    // The moment update() left, drawn.
    void draw() override;
    void resize();
    // The layers painted for it and the pictures it loaded, made again at its next draw.
    void releasePictures() override;
    bool pauseMenuAllowed() const override { return true; }  // nothing on a select screen shuts it
    // Whether the next draw covers the whole window before anything else: with the background
    // and a layer copied (or drawn unblended) from one picture, at rest or while the ornaments
    // move. Asked after update().
    bool coversWindow() const override;
    bool paintsShellVignette() const override;
    // The last draw copied the background and the layer over it onto the window from one picture.
    bool copiedBack() const { return kept.copiedThisFrame; }
    // The shaders and pictures of its own, loaded on the first draw after set-up.
    bool buttonShaderLoaded() const { return buttonShader.isLoaded(); }
    bool ornamentLoaded() const { return ornamentImage.image.isAllocated(); }
    // For the tests that paint over the layer under the chapter picture: its picture as the last
    // draw at rest left it; and every layer painted again at the next draw.
    ofFbo& restLayer() { return kept.rest.buffer.pixels(); }
    void forgetLayers() {
        kept.rest.forget();
        kept.shadow.forget();
    }
    // For the test that draws the ornaments as whole quads (InkedPicture::wholeQuads).
    InkedPicture& ornamentPicture() { return ornamentImage; }

    // Where a level's button stands and how big it is, for the current window size.
    ofVec2f buttonCentre(int level) const;
    float buttonSize() const;
    // The radius round the window's centre, in pixels, within which the chapter picture hides
    // everything drawn before it, its rim's filtering and antialiasing allowed for.
    float hiddenRadius() const { return picture.hiddenRadius(height); }

private:
    ofShader buttonShader;
    // Mostly clear and mostly hidden under the chapter picture: its pieces are drawn over its parts
    // that hold ink and reach out from under the picture's disc only.
    InkedPicture ornamentImage;
    ofImage cornerImage;
    bool loaded = false;  // shaders and pictures, loaded on the first draw after set-up
    SelectKept kept;      // the layers painted for this screen and what the last draw did (SelectPictures.h)

    // Every level of the chapter Solved (a level still landing does not count).
    bool chapterComplete() const;
    // A level is landing: its marker flies out of the centre.
    bool landing() const;
    void loadOnce();
    void drawFigure(ofShader* underLayer, StillPicture<SelectLayerKey>* layer);
    void drawBack(float openingAtStart);
    bool shadesWhileMoving() const;
    bool showMovingBack(SelectLayerKey key, float openingAtStart);
    bool showBack(StillPicture<SelectLayerKey>& layer);
    void paintLayer(StillPicture<SelectLayerKey>& layer, const SelectLayerKey& key, bool withOrnaments);
    void drawShadowPasses(int passes);
    void markShownTiles(StillPicture<SelectLayerKey>& layer);
    void showLayer(StillPicture<SelectLayerKey>& layer);
    void runCompletion(double dt);
    void updateButtons(double dt);
    SelectButtonLook updateButton(int level, double dt);
    void landMarker(int level);
    void updateTrail();
    void drawOrnaments(float openingAtStart);
    void drawButtons();
    void drawButton(int level);
    void drawPieces(float x, float y, float size, bool hovered, float reach);
    void drawTrail();
    void shadeOverButtons();
};

// Chapter k's screen at k - 1.
extern SelectScreen selectScreens[selectScreenCount];

// Chapter 1 to 6.
SelectScreen& selectScreenOf(int chapter);

// How far from the window's centre the buttons of any of the six screens can draw on a window of
// height h, in pixels: the farthest button's reach, its antialiased rim and the centre's rounding
// to a whole pixel allowed for. A landing marker is left out.
float selectButtonsReachPixels(float h);

