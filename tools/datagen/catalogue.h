/*
 * Lists the generated files at compile time as a flat table that painting and checking code can
 * walk. Four small builders, pic, snd, track and file, fill the entries, so each row states only
 * the values that matter to its kind and the other fields hold filler. A reader therefore has to
 * look at kind first: a sound also carries Alpha::Opaque and a size of 0 by 0, which say nothing
 * about it.
 */
#pragma once
// Every file the generator writes into the game folder, with what the game needs of it.
// The generator paints from this table and checks its output against it; the data tests
// walk the same table, so a file is named in one place only.
#include <cstddef>

namespace datagen {

// Decides which fields of an Entry carry meaning. Picture uses size, alpha and edges, Sound uses
// length, looping and peak, and Track uses bodies and frames. Patterns, Font and Text have no
// measures in the table, only a path.
enum class Kind { Picture, Sound, Track, Patterns, Font, Text };

// How a picture uses its alpha channel; each is a property the game's drawing relies on.
enum class Alpha {
    // The default in Entry, so entries that are not pictures hold it too. For a picture it is a
    // real demand: one pixel with alpha 254 breaks it.
    Opaque,       // every pixel fully opaque
    Cutout,       // opaque design with fully transparent surroundings
    // With 8-bit alpha that means 254 at the highest.
    Soft,         // translucent everywhere, never fully opaque (the ground shows through)
    // writePng() meets this when PngOptions::whiteRgb is set, since it then writes 255 into all
    // three colour bytes of every pixel and leaves alpha as drawn.
    Mask,         // RGB white wherever it is visible: only alpha counts, the game tints it
};

// Separate from Alpha, since the two combine freely: data/bg2.png is Soft and RepeatBoth,
// data/masjedSaghf.png is Cutout and JoinLeftRight. JoinLeftRight asks nothing of the top and
// bottom rows, and Free asks nothing of any side.
enum class Edges { Free, RepeatBoth, JoinLeftRight };

// A plain aggregate, which the builders below fill by position. A field added, removed or moved in
// the middle shifts the values after it, so the four builders have to change along with it; some
// slips would still compile, as neighbouring fields can share a type.
struct Entry {
    // Points at a string literal, so nothing has to free it. Spelling counts to the last
    // character: data/tarh5.png and data/tarh05.png are two different pictures.
    const char* path;      // relative to the game folder
    Kind kind;
    // The size as it is in the file. A 400 by 2000 canvas written with PngOptions::transpose comes
    // out 2000 by 400, and the latter is what belongs here.
    int width = 0, height = 0;          // pictures: stored pixel size
    Alpha alpha = Alpha::Opaque;
    Edges edges = Edges::Free;
    double seconds = 0;                 // sounds: file length
    // Length does not decide this: Negar.mp3 and Credits.mp3 are both 96 seconds, and only the
    // first loops.
    bool loops = false;                 // sounds: played as a seamless loop
    // Zero dBFS is full scale and lower limits are negative: -1 allows about 0.89 of full scale,
    // -12 about 0.25 and -18 about 0.13. The 0 in entries of other kinds is filler, not a limit.
    double peakDb = 0;                  // sounds: highest allowed peak, dBFS
    // Level13.txt, with 9 bodies and 500 frames, comes to 9 * 500 = 4500 triples, or 13500
    // numbers.
    int bodies = 0, frames = 0;         // tracks: triples per frame, frames
};

// Width comes before height, and both are int, so a swapped pair compiles without a warning. Edges
// may be left out, and then no side has to match another.
constexpr Entry pic(const char* p, int w, int h, Alpha a, Edges e = Edges::Free) {
    return Entry{p, Kind::Picture, w, h, a, e, 0, false, 0, 0, 0};
}
// The peak has to carry its minus sign: 3 in place of -3 would compile and put the limit above
// full scale.
constexpr Entry snd(const char* p, double s, bool loop, double peak) {
    return Entry{p, Kind::Sound, 0, 0, Alpha::Opaque, Edges::Free, s, loop, peak, 0, 0};
}
// Triples per frame come first and the frame count second; swapping them keeps the product, so a
// check on the total alone would not notice.
constexpr Entry track(const char* p, int bodies, int frames) {
    return Entry{p, Kind::Track, 0, 0, Alpha::Opaque, Edges::Free, 0, false, 0, bodies, frames};
}
// For kinds without measures. Giving it Kind::Picture would compile but record a size of 0 by 0.
constexpr Entry file(const char* p, Kind k) {
    return Entry{p, k, 0, 0, Alpha::Opaque, Edges::Free, 0, false, 0, 0, 0};
}

using A = Alpha;
using E = Edges;

// Rows are grouped by where they are used, not sorted, so a lookup by path has to scan. The
// numbered masjed pictures keep one size per number across their series: K1, P1, P1-ss, P1-s2 and
// P1-P1 are all 236 by 348, and a change to one alone ends that match. Being constexpr, the table
// is ready before any dynamic initialiser runs, and inline makes it one object for the whole
// program. A path listed twice would compile, as nothing in this header compares rows.
inline constexpr Entry catalogueEntries[] = {
    // Shared bank: numbers for the level buttons and the chapter-6 scale.
    pic("data/0.png", 64, 64, A::Cutout), pic("data/1.png", 64, 64, A::Cutout),
    pic("data/2.png", 64, 64, A::Cutout), pic("data/3.png", 64, 64, A::Cutout),
    pic("data/4.png", 64, 64, A::Cutout), pic("data/5.png", 64, 64, A::Cutout),
    pic("data/6.png", 64, 64, A::Cutout), pic("data/7.png", 64, 64, A::Cutout),
    pic("data/8.png", 64, 64, A::Cutout), pic("data/9.png", 64, 64, A::Cutout),
    pic("data/10.png", 64, 64, A::Cutout), pic("data/11.png", 64, 64, A::Cutout),
    pic("data/12.png", 64, 64, A::Cutout),
    pic("data/1m.png", 64, 64, A::Cutout), pic("data/2m.png", 64, 64, A::Cutout),
    pic("data/3m.png", 64, 64, A::Cutout), pic("data/4m.png", 64, 64, A::Cutout),
    pic("data/5m.png", 64, 64, A::Cutout), pic("data/6m.png", 64, 64, A::Cutout),
    pic("data/7m.png", 64, 64, A::Cutout), pic("data/8m.png", 64, 64, A::Cutout),
    pic("data/9m.png", 64, 64, A::Cutout), pic("data/10m.png", 64, 64, A::Cutout),
    // Shared bank: pointers, grounds, vignettes, widgets.
    pic("data/Davat.png", 48, 48, A::Cutout),
    pic("data/Davat3.png", 48, 48, A::Cutout),
    pic("data/mouse.png", 44, 64, A::Cutout),
    pic("data/bg.png", 2048, 1152, A::Opaque),
    pic("data/innerShadow.png", 1024, 576, A::Mask),
    pic("data/innerShadow2.png", 1024, 576, A::Mask),
    pic("data/bar.png", 128, 128, A::Cutout),
    pic("data/bar1.png", 48, 96, A::Cutout),
    pic("data/Circle.png", 128, 128, A::Cutout),
    pic("data/ball3.png", 256, 256, A::Cutout),
    pic("data/joint1.png", 256, 40, A::Opaque),
    pic("data/joint2.png", 48, 48, A::Cutout),
    pic("data/ansBox.png", 544, 272, A::Cutout),
    pic("data/AnswerFeedback.png", 100, 256, A::Cutout),
    pic("data/ToContinue.png", 960, 96, A::Cutout),
    pic("data/masjedIcon.png", 160, 160, A::Cutout),
    pic("data/masjedIcon4.png", 192, 192, A::Cutout),
    pic("data/bg3.png", 512, 288, A::Opaque),
    pic("data/abr.png", 256, 128, A::Soft),
    pic("data/Button1.png", 256, 64, A::Cutout),
    // Pause menu and options panel.
    pic("data/masjedLayer0.png", 2048, 1152, A::Opaque),
    pic("data/InGameMenu/1.png", 384, 64, A::Cutout),
    pic("data/InGameMenu/2.png", 384, 64, A::Cutout),
    pic("data/InGameMenu/4.png", 384, 64, A::Cutout),
    pic("data/InGameMenu/5.png", 384, 64, A::Cutout),
    pic("data/InGameMenu/6.png", 384, 64, A::Cutout),
    pic("data/InGameMenu/7.png", 384, 64, A::Cutout),
    pic("data/InGameMenu/8.png", 384, 64, A::Cutout),
    pic("data/InGameMenu/9.png", 64, 64, A::Cutout),
    // Play frame and backdrop.
    pic("data/taz3.png", 128, 128, A::Opaque, E::JoinLeftRight),
    pic("data/taz1.png", 80, 80, A::Opaque, E::JoinLeftRight),
    pic("data/taz2.png", 40, 40, A::Opaque, E::JoinLeftRight),
    pic("data/tile0.png", 160, 160, A::Opaque, E::RepeatBoth),
    pic("data/bg2.png", 96, 96, A::Soft, E::RepeatBoth),
    // Chapter 1.
    pic("data/ball2.png", 512, 512, A::Cutout),
    pic("data/Kaf.png", 2000, 400, A::Opaque),
    pic("data/floor1.png", 2048, 150, A::Opaque),
    pic("data/cube01.png", 304, 304, A::Cutout),
    pic("data/cube02.png", 304, 304, A::Opaque),
    pic("data/cube03.png", 640, 320, A::Opaque),
    pic("data/box01.png", 64, 320, A::Cutout),
    pic("data/box02.png", 56, 224, A::Cutout),
    pic("data/ans6.png", 256, 256, A::Mask),
    pic("data/ans7.png", 256, 256, A::Mask),
    pic("data/ans8.png", 256, 256, A::Mask),
    pic("data/q12.png", 216, 144, A::Mask),
    pic("data/instructionsEn.png", 760, 456, A::Mask),
    pic("data/instructionsFa.png", 760, 456, A::Mask),
    // Chapter 2.
    pic("data/Dayere.png", 832, 832, A::Cutout),
    pic("data/gonbad.png", 576, 576, A::Cutout),
    pic("data/p2.png", 384, 384, A::Cutout),
    pic("data/davat2.png", 48, 48, A::Cutout),
    pic("data/Cube5.png", 96, 400, A::Cutout),
    pic("data/Cube.png", 80, 80, A::Opaque),
    pic("data/Cube2.png", 80, 80, A::Opaque),
    // Chapter 3.
    pic("data/tile001.png", 128, 128, A::Opaque),
    pic("data/slowmotion.png", 1040, 208, A::Mask),
    // Credits.
    pic("data/credits1.png", 816, 2040, A::Cutout),
    pic("data/credits2.png", 432, 2016, A::Cutout),
    // Title screen.
    pic("data/Menu/Continue.png", 256, 64, A::Cutout),
    pic("data/Menu/NewGame.png", 256, 64, A::Cutout),
    pic("data/Menu/Options.png", 256, 64, A::Cutout),
    pic("data/Menu/Exit.png", 256, 64, A::Cutout),
    pic("data/inthenameofgod.png", 960, 96, A::Cutout),
    pic("data/MainMenu.png", 1360, 1360, A::Cutout),
    pic("data/MainMenu3.png", 1360, 1360, A::Cutout),
    pic("data/kardMenu1.png", 2040, 408, A::Soft),
    pic("data/kardMenu2.png", 2040, 408, A::Soft),
    pic("data/t.png", 96, 192, A::Cutout),
    // Hub.
    pic("data/masjedLayer1.png", 1988, 1120, A::Cutout),
    pic("data/masjedLayer2.png", 2048, 1152, A::Opaque),
    pic("data/masjedK1.png", 236, 348, A::Cutout), pic("data/masjedK2.png", 236, 340, A::Cutout),
    pic("data/masjedK3.png", 236, 224, A::Cutout), pic("data/masjedK4.png", 234, 340, A::Cutout),
    pic("data/masjedK5.png", 234, 346, A::Cutout), pic("data/masjedK6.png", 236, 226, A::Cutout),
    pic("data/masjedP1.png", 236, 348, A::Cutout), pic("data/masjedP2.png", 236, 340, A::Cutout),
    pic("data/masjedP3.png", 236, 224, A::Cutout), pic("data/masjedP4.png", 234, 340, A::Cutout),
    pic("data/masjedP5.png", 234, 346, A::Cutout), pic("data/masjedP6.png", 236, 226, A::Cutout),
    pic("data/masjedP1-ss.png", 236, 348, A::Cutout), pic("data/masjedP2-ss.png", 236, 340, A::Cutout),
    pic("data/masjedP3-ss.png", 236, 224, A::Cutout), pic("data/masjedP4-ss.png", 234, 340, A::Cutout),
    pic("data/masjedP5-ss.png", 234, 346, A::Cutout), pic("data/masjedP6-ss.png", 236, 226, A::Cutout),
    pic("data/masjedP1-s2.png", 236, 348, A::Cutout), pic("data/masjedP2-s2.png", 236, 340, A::Cutout),
    pic("data/masjedP3-s2.png", 236, 224, A::Cutout), pic("data/masjedP4-s2.png", 234, 340, A::Cutout),
    pic("data/masjedP5-s2.png", 234, 346, A::Cutout), pic("data/masjedP6-s2.png", 236, 226, A::Cutout),
    pic("data/masjedP1-P1.png", 236, 348, A::Mask), pic("data/masjedP2-P1.png", 236, 340, A::Mask),
    pic("data/masjedP3-P1.png", 236, 224, A::Mask), pic("data/masjedP4-P1.png", 234, 340, A::Mask),
    pic("data/masjedP5-P1.png", 234, 346, A::Mask), pic("data/masjedP6-P1.png", 236, 226, A::Mask),
    pic("data/masjedDar0.png", 400, 504, A::Cutout),
    pic("data/masjedDar.png", 400, 504, A::Cutout),
    pic("data/reflection.png", 2048, 103, A::Opaque),
    // Level-select screens.
    pic("data/LevelSelect001.png", 1440, 1440, A::Cutout),
    pic("data/LevelSelect002.png", 1360, 1360, A::Cutout),
    pic("data/LevelSelect004.png", 1288, 1288, A::Cutout),
    pic("data/LevelSelect006.png", 1440, 1440, A::Cutout),
    pic("data/LevelSelect003.png", 1288, 1288, A::Cutout),
    pic("data/LevelSelect005.png", 1600, 1600, A::Cutout),
    pic("data/tarh01.png", 680, 680, A::Cutout),
    pic("data/tarh02.png", 320, 320, A::Cutout),
    pic("data/tarh03.png", 624, 624, A::Cutout),
    pic("data/tarh04.png", 680, 680, A::Cutout),
    pic("data/tarh05.png", 408, 408, A::Cutout),
    pic("data/tarh06.png", 912, 912, A::Cutout),
    pic("data/tarh5.png", 80, 72, A::Cutout),
    pic("data/tarh1.png", 60, 54, A::Cutout),
    pic("data/line1.png", 16, 512, A::Mask),
    // Tools menu and tool panel.
    pic("data/NegarKhane.png", 1632, 1224, A::Cutout),
    pic("data/NegarKhaneIcon.png", 1000, 454, A::Cutout),
    pic("data/LevelBox.png", 160, 160, A::Opaque),
    pic("data/NK1.png", 112, 112, A::Cutout), pic("data/NK2.png", 112, 112, A::Cutout),
    pic("data/NK3.png", 112, 112, A::Cutout), pic("data/NK4.png", 112, 112, A::Cutout),
    pic("data/NK5.png", 112, 112, A::Cutout), pic("data/NK6.png", 112, 112, A::Cutout),
    pic("data/NKbutton.png", 112, 112, A::Cutout),
    pic("data/NKbuttonH.png", 112, 112, A::Cutout),
    pic("data/nkb1.png", 88, 88, A::Cutout), pic("data/nkb2.png", 88, 88, A::Cutout),
    pic("data/nkb3.png", 88, 88, A::Cutout), pic("data/nkb4.png", 88, 88, A::Cutout),
    // Studio tools.
    pic("data/NK1-b2.png", 112, 112, A::Cutout),
    pic("data/NK1-b3.png", 88, 88, A::Cutout),
    pic("data/NK1-b4.png", 88, 88, A::Cutout),
    pic("data/NK2-b2.png", 112, 112, A::Cutout),
    pic("data/NK3-b2.png", 112, 112, A::Cutout),
    pic("data/nk4-0.png", 88, 88, A::Cutout),
    pic("data/nk6-2.png", 88, 88, A::Cutout),
    pic("data/nk6-1.png", 88, 88, A::Cutout),
    pic("data/NK1-Frame.png", 1210, 1250, A::Opaque),
    pic("data/NK1-FrameTopLayer.png", 1210, 1250, A::Cutout),
    pic("data/tile004.png", 128, 128, A::Opaque),
    pic("data/tile003.png", 512, 512, A::Opaque),
    pic("data/masjedSaghf.png", 160, 384, A::Cutout, E::JoinLeftRight),
    // Sounds: music loops, one-shot pieces and effects.
    snd("data/Music/meno.mp3", 72, true, -1),
    snd("data/Music/theme2.mp3", 80, true, -1),
    snd("data/Music/Negar.mp3", 96, true, -1),
    snd("data/Music/Theme4.mp3", 80, true, -1),
    snd("data/Music/Credits.mp3", 96, false, -1),
    snd("data/Music/Vole 02 (30 sec).mp3", 34, false, -1),
    snd("data/key.wav", 1.2, false, -3),
    snd("data/Music/bass4.wav", 0.45, false, -8),
    snd("data/Music/bass.wav", 0.3, false, -12),
    snd("data/Music/bass3.wav", 0.12, false, -18),
    snd("data/Music/effect0.mp3", 2.4, false, -10),
    snd("data/Music/effect1.wav", 0.7, false, -10),
    // Motion tracks and grid patterns, in the working folder.
    track("Level12.txt", 1, 310),
    track("Level13.txt", 9, 500),
    track("Level31S1.txt", 2, 861),
    track("5.txt", 6, 360),
    track("6.txt", 6, 460),
    file("KufficScripts.txt", Kind::Patterns),
    file("data/frabk.ttf", Kind::Font),
    file("data/frabk.LICENSE.txt", Kind::Text),
};

// Counts the rows from the array itself, so it follows whenever an entry is added or taken out.
inline constexpr std::size_t catalogueSize = sizeof(catalogueEntries) / sizeof(catalogueEntries[0]);

}  // namespace datagen
