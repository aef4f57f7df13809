#pragma once
// One moment of a play screen drawn twice: the two pictures alike, and the parts of the screen's
// state given and the sounds played as the frame's update left them. A draw that advanced a
// clock, a fade, a countdown or the pen, or did once what a flag then says is done, shows here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/harness.h"
#include "support/harness_fixture.h"

namespace drawntwice {

// The bytes of a record, to compare it before and after a draw. A record the draw does not
// write keeps every byte, its padding too.
struct Bytes {
    std::vector<unsigned char> data;
    template <class T>
    explicit Bytes(const T& value)
        : data(reinterpret_cast<const unsigned char*>(&value), reinterpret_cast<const unsigned char*>(&value) + sizeof value) {}
};

// `drawn` draws the moment alone and returns its picture.
template <class... Parts>
void expectAlike(const std::function<ofPixels()>& drawn, const Parts&... parts) {
    const std::vector<Bytes> before{Bytes(parts)...};
    const size_t sounds = kit::harness::soundLog().size();
    const ofPixels first = drawn();
    const ofPixels second = drawn();
    EXPECT_TRUE(testsupport::samePixels(first, second)) << "one moment drawn twice gives two pictures";
    const std::vector<Bytes> after{Bytes(parts)...};
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].data, after[i].data) << "the draw changed part " << i;
    EXPECT_EQ(kit::harness::soundLog().size(), sounds) << "the draw played a sound";
}

// Steps until `over` holds after a frame, at most maxFrames, with the window minimised, so that
// the frames only update and the level runs on by its updates alone; every `every`-th moment is
// drawn twice in between. False when `over` never held or the loop ended. The window is shown
// again after it.
template <class... Parts>
bool stepUntil(const std::function<bool()>& over, int maxFrames, int every, const std::function<ofPixels()>& drawn,
               const Parts&... parts) {
    kit::harness::inject(kit::Event::iconify(true));
    bool held = false;
    for (int i = 1; i <= maxFrames && !held; ++i) {
        if (!kit::harness::step(1)) return false;
        if (i % every == 0) {
            SCOPED_TRACE("frame " + std::to_string(kit::harness::frame()));
            expectAlike(drawn, parts...);
        }
        held = over();
    }
    kit::harness::inject(kit::Event::iconify(false));
    return held;
}

}  // namespace drawntwice
