// The sound bank's volume bookkeeping and the pause menu's Escape key, neither of which needs
// a window.
#include <gtest/gtest.h>

#include <string>

#include "core/InputState.h"
#include "core/OptionsPanel.h"
#include "core/PauseMenu.h"
#include "core/SoundBank.h"
#include "core/StillPicture.h"

namespace {

// Checks sound slot volumes and addressing, a comparison that can leave chosen fields out, and how
// the pause menu reacts to Escape. The Escape tests share the menu, the options panel and the
// input record with the code they exercise, so their fixture resets all three before each test.
// The volume test expects the scaled slots to start at full volume and does not restore them
// afterwards.
TEST(CoreSoundBank, VolumeChangesCompoundOnTheScaledSlotsOnly) {
    SoundBank& bank = getSoundBank();
    bank.scaleVolumes(0.5f);
    // The factor is the wanted level over the current one: 1 × 0.5 × 0.5 gives 0.25. If the second
    // call replaced the volume instead of multiplying it, the slots would read 0.5.
    bank.scaleVolumes(0.25f / 0.5f);
    for (int slot = 0; slot < SoundBank::slotCount; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const bool fullVolume = slot == int(SoundSlot::Unlock) || slot == int(SoundSlot::Spare) ||
                                slot == int(SoundSlot::Effect1);
        EXPECT_FLOAT_EQ(bank.players[slot].getVolume(), fullVolume ? 1.0f : 0.25f);
    }
}

TEST(CoreSoundBank, SlotsAddressTheirOwnPlayers) {
    SoundBank& bank = getSoundBank();
    EXPECT_EQ(&bank[SoundSlot::TitleMusic], &bank.players[0]);
    EXPECT_EQ(&bank[SoundSlot::Key], &bank.players[7]);
    EXPECT_EQ(&bank.player(SoundSlot::Effect1), &bank.players[13]);
}

// A screen's look of its last draw against the next one, less the fields it answers as boxes.
TEST(CoreMadeFrom, HoldsALookApartFromTheNamedFieldsOnly) {
    struct Look {
        int width = 0;
        unsigned hovered = 0;
        float glowX = 0;
        bool operator==(const Look&) const = default;
    };
    MadeFrom<Look> drawn;
    // Even a default look must not match before the first made(), or a first draw would be
    // skipped.
    EXPECT_FALSE(drawn.holdsApartFrom(Look{}, &Look::hovered)) << "nothing drawn yet";
    drawn.made({640, 1u, 3});
    struct Case {
        const char* what;
        Look next;
        bool holds;
    };
    const Case cases[] = {
        {"the same look", {640, 1u, 3}, true},
        {"the named fields moved", {640, 6u, 5}, true},
        {"another field moved with them", {641, 6u, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(drawn.holdsApartFrom(c.next, &Look::hovered, &Look::glowX), c.holds) << c.what;
    // Width and glowX agree here, so hovered, 6 against 1, decides the result alone.
    EXPECT_FALSE(drawn.holdsApartFrom({640, 6u, 3}, &Look::glowX)) << "a field not named counts";
    EXPECT_TRUE(drawn.holds({640, 1u, 3})) << "the look held stays as it was";
}

// One Escape check per frame: press, hold, release as the update sees them.
class CorePauseEscape : public ::testing::Test {
protected:
    PauseMenu& menu = getPauseMenu();
    void SetUp() override {
        menu.disabled = false;
        menu.open = false;
        menu.optionsOpen = false;
        // Cleared so that the first frame(true) of a test counts as a new press.
        menu.prevEscapeDown = false;
        getOptionsPanel().open = false;
        getInputState().escapeDown = false;
    }
    // The flag must be written before handleEscape() runs, because the menu compares it with the
    // previous frame's state.
    void frame(bool escapeHeld) {
        getInputState().escapeDown = escapeHeld;
        menu.handleEscape();
    }
    void tap() {
        frame(true);
        frame(false);
    }
};

TEST_F(CorePauseEscape, OpensOnThePressEdgeOnlySoHoldingItOpensOnce) {
    frame(true);
    EXPECT_TRUE(menu.open);
    for (int i = 0; i < 30; ++i) frame(true);  // held, as auto-repeat keeps it down
    EXPECT_TRUE(menu.open);
    frame(false);
    frame(true);
    EXPECT_FALSE(menu.open);
}

TEST_F(CorePauseEscape, WithTheOptionsShownClosesOnlyThePanelFirst) {
    tap();
    menu.optionsOpen = true;
    getOptionsPanel().open = true;
    tap();
    EXPECT_TRUE(menu.open);
    EXPECT_FALSE(menu.optionsOpen);
    EXPECT_FALSE(getOptionsPanel().open);
    tap();
    EXPECT_FALSE(menu.open);
}

TEST_F(CorePauseEscape, DisabledScreensNeverOpenIt) {
    menu.disabled = true;
    tap();
    EXPECT_FALSE(menu.open);
}

}  // namespace
