/*
 * Gives each picture in the shared bank its file name, mipmap choice and wrap mode, leaving the
 * decoding to its first use. load() goes through the two numbered series and then a table pairing
 * the other members with their files, and loadOnFirstUse() passes each one on. Screens share the
 * one bank getImageBank() returns, and load() must have run before a picture has a file to show.
 */
#include "core/ImageBank.h"
#include <string>

namespace {

// Both series' bounds are inclusive and index their arrays without a check, so they must stay
// below numberedCount (21) and numberedMCount (11).
constexpr int lastNumbered = 12;
constexpr int firstNumberedM = 1, lastNumberedM = 10;

// Each picture is decoded when a screen first shows it, so a run pays only for what it shows.
void loadOnFirstUse(ofImage& image, const std::string& file, bool mipmapped, bool repeats = false) {
    ofImage::FirstUse use;
    use.mipmaps = mipmapped;
    use.wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    image.loadImageOnFirstUse(file, use);
}

struct NamedImage {
    // A pointer to member rather than an address, so the constant table is tied to no particular
    // bank; load() applies it to its own object.
    ofImage ImageBank::*member;
    const char* file;
    bool mipmapped;
    bool repeats = false;  // along both axes; the others clamp to the edge
};

// A picture added to ImageBank needs a row here, or load() never gives it a file.
const NamedImage namedImages[] = {
    {&ImageBank::toContinue, "ToContinue.png", false},
    {&ImageBank::line1, "line1.png", false},
    {&ImageBank::tarh1, "tarh1.png", false},
    {&ImageBank::taz1, "taz1.png", false},
    {&ImageBank::taz2, "taz2.png", false},
    {&ImageBank::davat, "Davat.png", true},
    {&ImageBank::davat3, "Davat3.png", true},
    {&ImageBank::ball3, "ball3.png", true},
    {&ImageBank::t, "t.png", true},
    {&ImageBank::circle, "Circle.png", true},
    {&ImageBank::joint1, "joint1.png", false},
    {&ImageBank::joint2, "joint2.png", false},
    {&ImageBank::bar1, "bar1.png", false},
    {&ImageBank::ansBox, "ansBox.png", false},
    {&ImageBank::answerFeedback, "AnswerFeedback.png", false},
    {&ImageBank::tile0, "tile0.png", false, true},
    {&ImageBank::bg, "bg.png", false},
    {&ImageBank::bg3, "bg3.png", false},
    {&ImageBank::masjedLayer0, "masjedLayer0.png", false},
    {&ImageBank::bar, "bar.png", true},
    {&ImageBank::dayere, "Dayere.png", false},
    {&ImageBank::gonbad, "gonbad.png", true},
    {&ImageBank::masjedIcon, "masjedIcon.png", false},
    {&ImageBank::masjedIcon4, "masjedIcon4.png", false},
    {&ImageBank::bg2, "bg2.png", false, true},
    {&ImageBank::negarKhaneIcon, "NegarKhaneIcon.png", false},
    {&ImageBank::negarKhane, "NegarKhane.png", false},
    {&ImageBank::levelBox, "LevelBox.png", false},
    {&ImageBank::abr, "abr.png", false},
    {&ImageBank::q12, "q12.png", false},
    {&ImageBank::mouse, "mouse.png", false},
    {&ImageBank::slowmotion, "slowmotion.png", false},
    {&ImageBank::instructionsEn, "instructionsEn.png", false},
    {&ImageBank::instructionsFa, "instructionsFa.png", false},
    {&ImageBank::innerShadow, "innerShadow.png", false},
    {&ImageBank::innerShadow2, "innerShadow2.png", false},
    {&ImageBank::button1, "Button1.png", false},
};

}  // namespace

ImageBank& getImageBank() {
    static ImageBank bank;
    return bank;
}

void ImageBank::load() {
    // Normalised 2D textures: the primitives emit coordinates 0..1, and mipmaps need GL_TEXTURE_2D.
    ofDisableArbTex();
    for (int i = 0; i <= lastNumbered; ++i) loadOnFirstUse(numbered[i], std::to_string(i) + ".png", true);
    for (int i = firstNumberedM; i <= lastNumberedM; ++i)
        loadOnFirstUse(numberedM[i], std::to_string(i) + "m.png", true);
    for (const NamedImage& n : namedImages) loadOnFirstUse(this->*n.member, n.file, n.mipmapped, n.repeats);
    // The setting is global, so registrations that need normalised coordinates belong before this
    // line.
    ofEnableArbTex();
}
