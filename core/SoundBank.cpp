#include "core/SoundBank.h"

SoundBank& getSoundBank() {
    static SoundBank bank;
    return bank;
}

void SoundBank::load() {}
void SoundBank::scaleVolumes(float) {}
