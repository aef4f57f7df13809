#pragma once
// The 14 shared sound players, addressed by slot.
#include "kit/of.h"

enum class SoundSlot : int {
    TitleMusic = 0,
    MusicChapters12 = 1,
    MusicChapters34 = 2,
    MusicChapters56 = 3,
    Spare4 = 4,
    CreditsMusic = 5,
    SolvedMusic = 6,
    Key = 7,
    Select = 8,
    PenDown = 9,
    Hover = 10,
    Unlock = 11,
    Spare = 12,
    Effect1 = 13,
};

class SoundBank {
public:
    static constexpr int slotCount = 14;

    ofSoundPlayer players[slotCount];

    ofSoundPlayer& player(SoundSlot slot) { return players[int(slot)]; }
    ofSoundPlayer& operator[](SoundSlot slot) { return player(slot); }

    // Loads every file once; the shell calls it in the update after the first frame.
    void load();
    // Multiplies every slot's volume by factor, except the select screens' two effects.
    void scaleVolumes(float factor);
};

SoundBank& getSoundBank();
