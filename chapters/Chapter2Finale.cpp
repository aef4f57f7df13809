/*
 * Drives the last level of chapter 2, where three discs follow a beat worked out from the elapsed
 * time. A correct press sets the pen's ink and the radius; updateFinale then waits for a growing
 * beat before it starts the finale, the music and the sampling of the pen's path. While the finale
 * runs, stepFinaleFade raises the opacity of the background and the mosaic, and drawFinale paints
 * them. The mosaic is not stored: both derive it from sampleCount, and a new quad is transparent
 * until the fade step has raised its palette entry.
 */
#include "chapters/Chapter2Finale.h"

#include <algorithm>
#include <cmath>

#include "chapters/Veil.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/SoundBank.h"

Sphere chapter2FinaleDiscs[finaleDiscCount];

namespace {

constexpr float discRadius = 0.15f;   // of H
constexpr float discSpacing = 0.425f; // of H
constexpr float domeSide = 0.34f;     // of H, times the disc's scale
constexpr float turnRate = 86.4f;     // degrees per second

// The rhythm: 0.54 beats a second, as 1.125 x 0.48.
constexpr float beatRateA = 1.125f, beatRateB = 0.48f;

// The answer: near the middle disc's vertical axis, well above its centre, while it is large.
constexpr float answerAxisReach = 0.05f;  // of H
constexpr float answerAbove = 0.1f;       // of H
constexpr float answerMinScale = 1;
constexpr float wrongInk = 0.3f, rightInk = 0.32f, finaleInk = 5.7f;  // of H
constexpr float wrongPenWidth = 0.004f;                                 // of H
// The press height sets the radius: ((height above centre) / 0.15 H - 0.7) x 3.33.
constexpr float radiusOffset = 0.7f, radiusGain = 3.33f;
constexpr float widthPerRadius = 0.0018f, widthBase = 0.003f;  // of H
// The freeze level the pulse must meet: 0.25 x radius + 0.25, within 0.05.
constexpr float freezeGain = 0.25f, freezeBase = 0.25f, freezeReach = 0.05f;
constexpr float freezeBefore = 9;  // seconds left

constexpr float fadeRate = 200;  // per second
constexpr float fullFade = 255;
constexpr float picksUntilFade = 3;

constexpr float samplesPerSecond = 4.32f;
constexpr float samplesUntil = 8;  // seconds left

constexpr float alphaRate = 955;  // per second
constexpr float alphaJump = 200;
constexpr float fullAlpha = 255;
constexpr float cornerSpread = 1.08f;

const FinaleColour finaleHues[finaleColours] = {
    {255, 0, 0, 0}, {132, 255, 0, 0}, {255, 255, 0, 0}, {0, 155, 200, 0},
    {0, 255, 255, 0}, {90, 0, 255, 0}, {30, 0, 250, 0},
};

void fillPalette(FinalePalette& palette) {
    for (int m = 0; m < finaleColours; ++m)
        for (int k = 0; k < finaleColumns; ++k) palette[finaleColumns * m + k] = finaleHues[m];
}

void drawDome(const Sphere& disc, float H) {
    const float side = domeSide * disc.scale * H;
    ImageBank& bank = getImageBank();
    ofSetColor(255);
    bank.gonbad.bind();
    DrawHelper::drawRotatedQuad(disc.x, disc.y, side, side, 1, 1, disc.angle);
    bank.gonbad.unbind();
}

void drawQuad(const Chapter2FinaleState& state, const MosaicQuad& q, const FinaleColour& colour) {
    ofVec2f k[4];
    ofVec2f centroid;
    for (int c = 0; c < 4; ++c) {
        k[c] = state.samples[q.corners[c]];
        centroid += k[c];
    }
    centroid = centroid / 4;
    // Neighbouring quads share corners, so pushing each corner 8% out from the centroid makes them
    // overlap a little.
    for (ofVec2f& p : k) p = centroid + (p - centroid) * cornerSpread;
    ofSetColor(colour.r, colour.g, colour.b, colour.alpha);
    drawTexturedQuad3D(k[0].x, k[0].y, 0, k[1].x, k[1].y, 0, k[2].x, k[2].y, 0, k[3].x, k[3].y, 0);
}

}  // namespace

Chapter2FinaleState::Chapter2FinaleState() {
    fillPalette(paletteA);
    fillPalette(paletteB);
}

float finaleRisenAlpha(float alpha, float dt) {
    if (alpha >= alphaJump) return fullAlpha;
    return std::min(fullAlpha, alpha + alphaRate * dt);
}

// One beat lasts about 1.85 s. At t = 5 there are 2.7 beats, so beat is 2 and u is 0.7: while the
// level waits that is the shrinking phase with a pulse of 0.3, while the finale runs it is an even
// beat with 0.7. The finale leaves out the two resting phases and swings up and down without a
// pause.
FinaleBeat finaleBeatAt(float t, bool finaleRuns) {
    FinaleBeat b;
    const float beats = t * beatRateA * beatRateB;
    b.beat = int(beats);
    b.within = beats - float(b.beat);
    const float u = b.within;
    if (finaleRuns) {
        b.pulse = b.beat % 2 == 0 ? u : 1 - u;
    } else {
        const float byPhase[4] = {u, 1, 1 - u, 0};
        b.pulse = byPhase[b.phase()];
    }
    return b;
}

bool finaleTakesSample(float t, float previousTime, bool finaleRuns, float countdown, int sampleCount) {
    const bool newSample = int(samplesPerSecond * t) != int(samplesPerSecond * previousTime);
    return newSample && finaleRuns && countdown > samplesUntil && sampleCount < finaleMaxSamples;
}

// Where no column wraps, threshold is the highest sample index a palette A quad uses, so the
// strict test ensures that its corners exist. For i = j = 0, p is 1 and q is 2: the corners are
// 16, 17, 34 and 33, and the quad appears with the 35th sample. The last column wraps round to low
// indices and so has an earlier limit too: for i = 6 its highest corner is 120 and it needs 122
// samples. Palette B quads reach 8 samples further and take the hue rows in reverse.
std::vector<MosaicQuad> finaleMosaic(int count) {
    std::vector<MosaicQuad> quads;
    for (int i = 0; i < finaleColours; ++i) {
        for (int j = 0; j < finaleColumns; ++j) {
            const int p = (i + j + 1) % finaleColumns, q = (i + j + 2) % finaleColumns;
            const bool lastColumn = j == finaleColumns - 1;
            const int threshold = 17 * (i + 2) + 16 * j;
            if (count > threshold + 8 || (lastColumn && count > 135 - i)) {
                MosaicQuad b;
                b.paletteB = true;
                b.entry = finaleColumns * (finaleColours - 1 - i) + q;
                const int corners[4] = {16 * p + i + 8, 16 * p + i + 9, 16 * q + i + 10, 16 * q + i + 9};
                std::copy(corners, corners + 4, b.corners);
                quads.push_back(b);
            }
            if (count > threshold || (lastColumn && count > 127 - i)) {
                MosaicQuad a;
                a.entry = finaleColumns * i + q;
                const int corners[4] = {16 * p + i, 16 * p + i + 1, 16 * q + i + 2, 16 * q + i + 1};
                std::copy(corners, corners + 4, a.corners);
                quads.push_back(a);
            }
        }
    }
    return quads;
}

void buildFinaleDiscs(float W, float H) {
    for (int d = 0; d < finaleDiscCount; ++d)
        chapter2FinaleDiscs[d] =
            Sphere(W / 2 + float(d - 1) * discSpacing * H, H / 2, discRadius * H, ofColor(255, 255, 255, 255));
}

void updateFinale(Chapter2FinaleState& state, Pen1& pen, const FinaleFrame& f) {
    const FinaleBeat beat = finaleBeatAt(f.t, state.running);
    // The discs stop as the pulse passes a level set by the press: a radius of 1 gives 0.5, hence
    // a scale of 0.7. The pulse crosses that level once a beat and stays within reach for about
    // 0.19 s, so the last 9 s hold several chances.
    if (state.running && f.countdown < freezeBefore &&
        std::fabs(beat.pulse - (freezeGain * state.radius + freezeBase)) < freezeReach)
        state.discsFrozen = true;

    if (state.discsFrozen) {
        pen.tipColor.a = 0;
    } else {
        chapter2FinaleDiscs[0].setScale(beat.scale());
        chapter2FinaleDiscs[1].setScale(beat.scale());
        if (beat.phase() == 0 || beat.phase() == 2 || state.running) {
            const float turn = float(double(turnRate) * double(f.dt));
            chapter2FinaleDiscs[2].rotate(turn);
            chapter2FinaleDiscs[1].rotate(turn);
        }
    }

    // Phase 0 is awaited because both rules of finaleBeatAt give u there, so the discs' size does
    // not jump when running changes.
    if (pen.active && f.countdown > 0 && beat.phase() == 0 && !state.running) {
        state.running = true;
        pen.maxLength = finaleInk * f.H;
    }

    if (state.running && !state.musicStarted) {
        state.musicDelay -= f.dt;
        if (state.musicDelay < 0) {
            getSoundBank()[SoundSlot::SolvedMusic].play();
            state.musicStarted = true;
        }
    }

    if (finaleTakesSample(f.t, f.previousTime, state.running, f.countdown, state.sampleCount))
        state.samples[state.sampleCount++] = {pen.x, pen.y};
}

bool finaleTakesPicks(const Chapter2FinaleState& state) { return state.fade < picksUntilFade; }

int finaleDiscAt(float px, float py) {
    for (int d = 0; d < finaleDiscCount; ++d)
        if (chapter2FinaleDiscs[d].contains(px, py)) return d;
    return -1;
}

bool pickFinaleDisc(Chapter2FinaleState& state, Pen1& pen, float px, float py, float H) {
    pen.keepFull = false;
    pen.maxLength = wrongInk * H;
    pen.width = wrongPenWidth * H;
    const Sphere& middle = chapter2FinaleDiscs[1];
    // Only the middle disc can pass: the others' centres lie 0.425 H off its axis, and even at
    // full size they stay outside the reach of 0.05 H. A scale above 1 means a pulse above 0.875.
    const bool right = std::fabs(px - middle.x) < answerAxisReach * H && py < middle.y - answerAbove * H &&
                       middle.scale > answerMinScale;
    if (!right) return false;
    pen.maxLength = rightInk * H;
    // A press 0.15 H above the centre gives (1 - 0.7) x 3.33, about 1, and a pen 0.0048 H wide;
    // one barely over 0.1 H gives about -0.11 and 0.0028 H.
    state.radius = ((middle.y - py) / (discRadius * H) - radiusOffset) * radiusGain;
    pen.width = (widthPerRadius * state.radius + widthBase) * H;
    return true;
}

void stepFinaleFade(Chapter2FinaleState& state, const Pen1& pen, const FinaleFrame& f) {
    // Taken before the early return and before the fade rises, so the drawing gets the value the
    // frame began with.
    state.shownFade = state.fade;
    if (!pen.active || !state.running) return;
    state.fade = std::min(fullFade, state.fade + fadeRate * f.dt);
    for (const MosaicQuad& q : finaleMosaic(state.sampleCount)) {
        FinaleColour& colour = q.paletteB ? state.paletteB[q.entry] : state.paletteA[q.entry];
        colour.alpha = finaleRisenAlpha(colour.alpha, f.dt);
    }
}

void drawFinale(const Chapter2FinaleState& state, const Pen1& pen, const FinaleFrame& f) {
    const float W = f.W, H = f.H;
    // The background, once opaque, hides the outer discs.
    if (!veilHides(state.shownFade)) {
        drawDome(chapter2FinaleDiscs[0], H);
        drawDome(chapter2FinaleDiscs[2], H);
    }
    if (state.shownFade > 0) drawVeil(W, H, state.shownFade);
    // Drawn after the background, so the middle disc stays visible when the fade is full.
    drawDome(chapter2FinaleDiscs[1], H);

    if (!pen.active || !state.running) return;
    for (const MosaicQuad& q : finaleMosaic(state.sampleCount))
        drawQuad(state, q, q.paletteB ? state.paletteB[q.entry] : state.paletteA[q.entry]);
}
