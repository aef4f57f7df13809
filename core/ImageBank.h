#pragma once
// The images several screens share, loaded once in the update after the first frame; each is
// decoded when first shown.
#include "kit/of.h"

class ImageBank {
public:
    static constexpr int numberedCount = 21;   // "0.png".."12.png"; 13..20 stay empty
    static constexpr int numberedMCount = 11;  // "1m.png".."10m.png"; 0 stays empty

    ofImage numbered[numberedCount];
    ofImage numberedM[numberedMCount];
    ofImage tile0;
    ofImage bg2;
    ofImage bg;
    ofImage bg3;
    ofImage gonbad;
    ofImage dayere;
    ofImage ansBox;
    ofImage answerFeedback;
    ofImage masjedIcon;
    ofImage masjedIcon4;
    ofImage negarKhane;
    ofImage negarKhaneIcon;
    ofImage levelBox;
    ofImage tarh1;
    ofImage davat;
    ofImage davat3;
    ofImage abr;
    ofImage masjedLayer0;
    ofImage taz1;
    ofImage taz2;
    ofImage t;
    ofImage q12;
    ofImage mouse;
    ofImage slowmotion;
    ofImage instructionsEn;
    ofImage instructionsFa;
    ofImage line1;
    ofImage bar;
    ofImage circle;
    ofImage innerShadow;
    ofImage innerShadow2;
    ofImage toContinue;
    ofImage ball3;
    ofImage joint1;
    ofImage joint2;
    ofImage bar1;
    ofImage button1;

    void load();
};

ImageBank& getImageBank();
