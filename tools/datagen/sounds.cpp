/*
 * Renders music and sound effects from code and saves them as audio files. writeSound finds the
 * score for a name, the score adds instrument voices sample by sample into a stereo Mix, reverb,
 * fade and gain then change that buffer in place, and write encodes it. The wrap flag a score
 * gives its Mix decides how notes, drones and reverb treat the end of the piece. Voices must come
 * first and gain last, since the gain is measured from the finished buffer. Random generators have
 * fixed seeds, so a score repeats the same draws on every run.
 */
#include "sounds.h"

#include <sndfile.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>
#include "canvas.h"

namespace datagen {
namespace {

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;

double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69) / 12); }
double dbGain(double db) { return std::pow(10.0, db / 20); }

// A stereo buffer. A looping piece is rendered with its notes wrapped round the end, which is
// the same as playing the score twice and keeping the second pass: what rings on past the end
// sounds again at the start, so the joint is continuous.
struct Mix {
    std::vector<float> l, r;
    bool wrap;
    // r takes its length from l, which works because l is declared first and members are
    // initialised in that order.
    Mix(double seconds, bool wrapAround) : l(size_t(std::lround(seconds * rate))), r(l.size()), wrap(wrapAround) {}
    long frames() const { return long(l.size()); }
    void add(long i, double v, double pan) {
        long n = frames();
        // The second modulo makes negative positions valid: -44100 becomes n - 44100, so a note
        // may begin before the loop does. Without wrap, frames outside the buffer are dropped, so
        // voices need no bounds checks of their own.
        if (wrap) i = ((i % n) + n) % n;
        else if (i < 0 || i >= n) return;
        double a = (pan + 1) * pi / 4;  // equal-power pan, -1 left to +1 right
        l[size_t(i)] += float(v * std::cos(a));
        r[size_t(i)] += float(v * std::sin(a));
    }
};

// A sine oscillator by rotation: exact enough, and far cheaper than calling sin per sample.
struct Sine {
    double s0, s1, k;
    // Uses sin(x + w) = 2 cos(w) sin(x) - sin(x - w). s1 holds the sample to hand out next and s0
    // the one before it, so the first call to next returns sin(phase).
    Sine(double hz, double phase = 0) {
        double w = 2 * pi * hz / rate;
        k = 2 * std::cos(w);
        s0 = std::sin(phase - w);
        s1 = std::sin(phase);
    }
    double next() {
        double out = s1, s2 = k * s1 - s0;
        s0 = s1;
        s1 = s2;
        return out;
    }
};

double noise(Rng& rng) { return 2 * rng.uniform() - 1; }

// Plucked string, Karplus-Strong with an all-pass for exact tuning.
void pluck(Mix& m, double t0, double hz, double ring, double amp, double pan, double bright, Rng& rng) {
    // The two-point average in the loop delays by half a sample, which is taken off the period
    // here. The whole part goes to the line and the rest to the all-pass. At 440 Hz the period is
    // 99.73, n is 99, frac 0.73 and coef about 0.16. Subtracting 0.1 before the floor keeps frac
    // away from zero, where coef would near 1.
    double period = double(rate) / hz - 0.5;
    int n = std::max(2, int(std::floor(period - 0.1)));
    double frac = period - n, coef = (1 - frac) / (1 + frac);
    std::vector<double> line(static_cast<size_t>(n));
    double lp = 0, mean = 0;
    // Noise passes a one-pole low-pass on its way into the line: bright = 1 leaves it as it is,
    // smaller values dull the attack. The draws number n, which depends on the pitch, so changing
    // one note shifts every later random choice in a score that shares rng.
    for (double& v : line) { lp += bright * (noise(rng) - lp); v = lp; mean += lp; }
    mean /= n;
    // A constant offset would pass the average and the all-pass unchanged and fade only through
    // loss, so it is removed before the line starts to circulate.
    for (double& v : line) v -= mean;
    // The line goes round about ring * hz times during the note, so this factor per trip brings it
    // down to 0.001, or -60 dB, at the end. For 1.8 s at 440 Hz that is 792 trips.
    double loss = std::pow(0.001, 1.0 / (ring * hz));
    double last = 0, apX = 0, apY = 0, tone = 0;
    long start = std::lround(t0 * rate), len = std::lround(ring * rate);
    size_t pos = 0;
    for (long i = 0; i < len; ++i) {
        double out = line[pos];
        double avg = 0.5 * (out + last) * loss;
        double ap = coef * avg + apX - coef * apY;
        apX = avg;
        apY = ap;
        line[pos] = ap;
        last = out;
        pos = (pos + 1) % line.size();
        // This smoothing acts on the output alone. The line is fed from out, so neither tuning nor
        // decay changes with it.
        tone += 0.5 * (out - tone);
        // A linear fade over the last 1323 frames, 30 ms, so the cut at len makes no click.
        double fade = i > len - 1323 ? double(len - i) / 1323 : 1;
        m.add(start + i, amp * tone * fade, pan);
    }
}

// Bell: inharmonic partials, the higher ones dying faster.
void bell(Mix& m, double t0, double hz, double decay, double amp, double pan) {
    const double ratio[4] = {1, 2.76, 5.40, 8.93}, level[4] = {1, 0.5, 0.3, 0.16}, speed[4] = {1, 1.7, 2.8, 4.2};
    long start = std::lround(t0 * rate), len = std::lround(decay * rate);
    for (int p = 0; p < 4; ++p) {
        // Partials this high are left out to stay clear of half the sample rate, above which they
        // would fold back as false tones. A bell at MIDI 95, about 1976 Hz, loses its top partial
        // at 17.6 kHz.
        if (hz * ratio[p] > 16000) continue;
        Sine s(hz * ratio[p]);
        // Partial p falls to -60 dB after decay / speed[p] seconds. With a decay of 4.5 s the
        // fundamental takes the whole time and the top partial about 1.1 s.
        double env = 1, fall = std::pow(0.001, speed[p] / (decay * rate));
        for (long i = 0; i < len; ++i) {
            double attack = i < 88 ? i / 88.0 : 1;
            m.add(start + i, amp * level[p] * env * attack * s.next(), pan);
            env *= fall;
        }
    }
}

// A straight ramp up, a hold at 1 and a straight ramp down, with times in frames. Attack is tested
// first, so a note shorter than attack plus release jumps from one ramp to the other; callers keep
// notes longer than that. A zero attack is never divided by.
double adsr(long i, long len, long attack, long release) {
    if (i < attack) return double(i) / attack;
    if (i > len - release) return std::max(0.0, double(len - i) / release);
    return 1;
}

// Breathy flute: a sine with 5 Hz vibrato plus breath noise tuned to the note.
void flute(Mix& m, double t0, double hz, double dur, double amp, double pan, Rng& rng) {
    long start = std::lround(t0 * rate), len = std::lround(dur * rate);
    double phase = 0, b1 = 0, b2 = 0;
    // c1 and c2 form a two-pole resonator at the note's frequency, with b1 and b2 as its last two
    // outputs. rr is the pole radius: nearer 1 gives a purer, louder tone, and at 1 the resonance
    // would no longer die away.
    double w = 2 * pi * hz / rate, rr = 0.995, c1 = 2 * rr * std::cos(w), c2 = -rr * rr;
    for (long i = 0; i < len; ++i) {
        double t = double(i) / rate;
        // Vibrato depth grows from zero to 0.4 % over the first 0.4 s, so the note starts steady.
        double vib = 1 + 0.004 * std::sin(2 * pi * 5 * t) * std::min(1.0, t / 0.4);
        phase += w * vib;
        double breath = noise(rng) * 0.02 + c1 * b1 + c2 * b2;
        b2 = b1;
        b1 = breath;
        double v = std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.5 * breath;
        m.add(start + i, amp * v * adsr(i, len, 3500, 6600), pan);
    }
}

// Two-operator FM: a reed (ratio 1) or glass (ratio 3.5) depending on its settings.
void fm(Mix& m, double t0, double hz, double dur, double amp, double pan, double ratio, double index,
        double indexDecay, double ampDecay, long attack) {
    long start = std::lround(t0 * rate), len = std::lround(dur * rate);
    double pc = 0, pm = 0, wc = 2 * pi * hz / rate, wm = wc * ratio;
    for (long i = 0; i < len; ++i) {
        double t = double(i) / rate;
        double idx = index * std::exp(-t / indexDecay);
        // The exact comparison works because callers pass the literal 1.0 for the reed. Carrier
        // and modulator both take the same vib, so their ratio, and with it the timbre, holds
        // while the pitch sways.
        double vib = ratio == 1 ? 1 + 0.003 * std::sin(2 * pi * 5 * t) : 1;
        pc += wc * vib;
        pm += wm * vib;
        double env = std::exp(-t / ampDecay) * adsr(i, len, attack, 4410);
        m.add(start + i, amp * env * std::sin(pc + idx * std::sin(pm)), pan);
    }
}

// Frame drum: a body that drops from 90 to 50 Hz, a rim click and a jingle shimmer.
void drum(Mix& m, double t0, double amp, double pan, double rim, Rng& rng) {
    long start = std::lround(t0 * rate), len = std::lround(0.45 * rate);
    double phase = 0, hp = 0, last = 0, j1 = 0, j2 = 0;
    double wj = 2 * pi * 6500 / rate, cj1 = 2 * 0.97 * std::cos(wj), cj2 = -0.97 * 0.97;
    for (long i = 0; i < len; ++i) {
        double t = double(i) / rate;
        // Phase is summed from the momentary frequency, which keeps the wave continuous as the
        // pitch falls: 90 Hz at the start, about 65 Hz after 40 ms.
        phase += 2 * pi * (50 + 40 * std::exp(-t / 0.04)) / rate;
        double body = std::sin(phase) * std::exp(-t / 0.16);
        double n = noise(rng);
        // The difference of neighbouring noise samples drops the low end and leaves a sharp click.
        // The same noise value also drives the 6.5 kHz jingle resonator, so a hit takes one draw
        // per frame, whatever rim is.
        hp = n - last;
        last = n;
        double click = hp * std::exp(-t / 0.006) * rim;
        double jingle = n * 0.05 + cj1 * j1 + cj2 * j2;
        j2 = j1;
        j1 = jingle;
        double shimmer = jingle * std::exp(-t / 0.07) * 0.15 * rim;
        m.add(start + i, amp * (body + 0.6 * click + shimmer) * (i < 44 ? i / 44.0 : 1), pan);
    }
}

// Continuous sines; in a loop their frequencies are nudged (by well under 2 cents) to a whole
// number of cycles so the joint is seamless.
void drone(Mix& m, std::vector<double> hz, double amp, double breathe) {
    double seconds = double(m.frames()) / rate;
    for (size_t k = 0; k < hz.size(); ++k) {
        // Takes hertz, unlike pad, which takes MIDI notes. In a 72 s loop, MIDI 38 at 73.416 Hz
        // would make 5285.97 cycles; it is rounded to 5286. The swell is fitted in the same way,
        // here to 8 cycles, and the max keeps at least one in a short loop.
        double f = m.wrap ? std::round(hz[k] * seconds) / seconds : hz[k];
        double lfoHz = m.wrap ? std::max(1.0, std::round(seconds / 9)) / seconds : 1.0 / 9;
        Sine s(f, 0.7 * k), lfo(lfoHz, 1.3 * k);
        double pan = k % 2 ? 0.3 : -0.3;
        for (long i = 0; i < m.frames(); ++i) {
            // Without a loop the drone needs ends of its own: 3 s in and 3 s out.
            double fade = m.wrap ? 1 : std::min(1.0, std::min(i / (3.0 * rate), (m.frames() - i) / (3.0 * rate)));
            m.add(i, amp * (1 + breathe * lfo.next()) * s.next() * fade, pan);
        }
    }
}

// A soft pad chord: detuned sine pairs with slow swells.
void pad(Mix& m, double t0, const std::vector<double>& midi, double dur, double amp) {
    long start = std::lround(t0 * rate), len = std::lround(dur * rate);
    for (size_t k = 0; k < midi.size(); ++k)
        for (double detune : {-0.07, 0.07}) {
            Sine s(midiHz(midi[k] + detune), double(k));
            double pan = detune < 0 ? -0.5 : 0.5;
            for (long i = 0; i < len; ++i) m.add(start + i, amp * s.next() * adsr(i, len, 60000, 60000), pan);
        }
}

// A small Schroeder reverb. For a loop it runs over two passes and keeps the second, so the
// tail of the end is already in the start.
void reverb(Mix& m, double wet, double feedback) {
    const int combs[4] = {1557, 1617, 1491, 1422}, alls[2] = {556, 441};
    long n = m.frames(), total = m.wrap ? 2 * n : n;
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float>& x = ch ? m.r : m.l;
        std::vector<std::vector<double>> cb, ab;
        // The right channel's delays are a little longer than the left's, so the two tails differ
        // and the reverb sounds wide.
        for (int c : combs) cb.emplace_back(size_t(c + 23 * ch), 0.0);
        for (int a : alls) ab.emplace_back(size_t(a + 11 * ch), 0.0);
        std::vector<size_t> cp(4, 0), ap(2, 0);
        std::vector<double> damp(4, 0);
        std::vector<float> out(size_t(n), 0);
        for (long i = 0; i < total; ++i) {
            double in = x[size_t(i % n)], sum = 0;
            for (int c = 0; c < 4; ++c) {
                double y = cb[c][cp[c]];
                // Damping sits inside the feedback path, so highs die sooner than lows. It passes
                // low frequencies at full strength, which means feedback must stay below 1 or the
                // tail would grow.
                damp[c] = y * 0.75 + damp[c] * 0.25;
                cb[c][cp[c]] = in + damp[c] * feedback;
                cp[c] = (cp[c] + 1) % cb[c].size();
                sum += y;
            }
            for (int a = 0; a < 2; ++a) {
                double b = ab[a][ap[a]];
                ab[a][ap[a]] = sum + b * 0.5;
                sum = b - sum * 0.5;
                ap[a] = (ap[a] + 1) % ab[a].size();
            }
            // The tail is gathered in out and mixed in after the loop, because the second pass
            // must read the same dry input as the first. Without wrap, total equals n and whatever
            // rings past the end is lost.
            if (i >= total - n) out[size_t(i - (total - n))] = float(sum * 0.25);
        }
        for (long i = 0; i < n; ++i) x[size_t(i)] += float(wet * out[size_t(i)]);
    }
}

void fadeOut(Mix& m, double from, double to) {
    for (long i = 0; i < m.frames(); ++i) {
        double t = double(i) / rate;
        // Half a cosine falls from 1 through 0.5 at the midpoint to 0, and everything after to is
        // silent. With from equal to to, one of the first two tests catches each frame and nothing
        // is divided by zero.
        double g = t <= from ? 1 : t >= to ? 0 : 0.5 * (1 + std::cos(pi * (t - from) / (to - from)));
        m.l[size_t(i)] *= float(g);
        m.r[size_t(i)] *= float(g);
    }
}

// Music at a steady loudness with peaks held below the ceiling; effects to an exact peak.
void level(Mix& m, double peakDb, double rmsDb) {
    double peak = 1e-9, sq = 0;
    for (long i = 0; i < m.frames(); ++i) {
        peak = std::max({peak, double(std::fabs(m.l[size_t(i)])), double(std::fabs(m.r[size_t(i)]))});
        sq += double(m.l[size_t(i)]) * m.l[size_t(i)] + double(m.r[size_t(i)]) * m.r[size_t(i)];
    }
    double rms = std::sqrt(sq / (2.0 * m.frames())) + 1e-12;
    double g = dbGain(peakDb) / peak;
    if (rmsDb < 0) g = std::min(g, dbGain(rmsDb) / rms);
    for (long i = 0; i < m.frames(); ++i) { m.l[size_t(i)] *= float(g); m.r[size_t(i)] *= float(g); }
}

// ---- scales and scores ----

struct Scale {
    int root;                 // MIDI note of degree 0
    std::vector<int> steps;   // semitones above the root
    double note(int degree) const {
        int n = int(steps.size());
        // Division in C++ rounds toward zero, so negative degrees need their own branch to round
        // down. In hijaz, degree -1 gives octave -1 and step 6, which is 62 - 12 + 10 = 60; degree
        // 7 gives 74.
        int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
        return root + 12 * oct + steps[size_t(degree - oct * n)];
    }
};

const Scale dorian{62, {0, 2, 3, 5, 7, 9, 10}};
const Scale pentatonicScale{62, {0, 2, 4, 7, 9}};
const Scale hijaz{62, {0, 1, 4, 5, 7, 8, 10}};
const Scale lydian{62, {0, 2, 4, 6, 7, 9, 11}};
const Scale majorScale{62, {0, 2, 4, 5, 7, 9, 11}};

// A melodic walk: steps of one or two degrees, pulled back toward the home range.
int walk(int degree, Rng& rng, int lo, int hi) {
    int step = int(rng.uniform() * 5) - 2;
    // A step of 0 becomes +1, so the walk leans gently upward. Overshoot lands one degree inside
    // the limit and not on it, which needs hi to be greater than lo.
    degree += step == 0 ? 1 : step;
    if (degree < lo) degree = lo + 1;
    if (degree > hi) degree = hi - 1;
    return degree;
}

Mix titleTheme() {  // 18 bars of 4/4 at 60 BPM
    // Length and bar count belong together: 18 bars of 4 s fill 72 s exactly. If they differed,
    // the beat would stumble at the loop's joint.
    Mix m(72, true);
    Rng rng(101);
    drone(m, {midiHz(38), midiHz(45)}, 0.10, 0.25);
    int deg = 4;
    for (int bar = 0; bar < 18; ++bar) {
        double t = bar * 4.0;
        bool quiet = bar == 17 || bar == 0;  // the loop's joint
        for (int e = 0; e < 8; ++e) {
            // A rest skips the walk too, so the melody resumes from the last note that sounded.
            if (rng.uniform() < (quiet ? 0.75 : 0.3)) continue;
            deg = walk(deg, rng, 0, 9);
            double hz = midiHz(dorian.note(deg));
            double pan = -0.3 + 0.6 * rng.uniform();
            pluck(m, t + e * 0.5, hz, 1.8, 0.35, pan, 0.7, rng);
            if (rng.uniform() < 0.25) pluck(m, t + e * 0.5 + 0.07, hz, 1.2, 0.18, pan, 0.6, rng);  // santur double strike
        }
        // Bars 0, 8 and 16 ring the octave, degree 7; bars 4 and 12 ring degree 4.
        if (bar % 4 == 0) bell(m, t, midiHz(dorian.note(bar % 8 ? 4 : 7)), 4.5, 0.18, 0.2);
        if (bar % 4 == 2) {
            // The flute walks on its own copy, so its phrase starts near the plucked melody
            // without moving it. The four notes start 1.5 s apart and spill into the next bar.
            int fd = deg + 2;
            for (int k = 0; k < 4; ++k) {
                fd = walk(fd, rng, 2, 10);
                flute(m, t + k * 1.5 + 0.5, midiHz(dorian.note(fd)), 1.6, 0.12, 0.35, rng);
            }
        }
    }
    reverb(m, 0.35, 0.78);
    level(m, -1.0, -17);
    return m;
}

Mix chapters12Theme() {  // 32 bars at 96 BPM, D major pentatonic
    Mix m(80, true);
    Rng rng(202);
    const double beat = 60.0 / 96;
    const int roots[4] = {0, 3, 4, 0};
    for (int bar = 0; bar < 32; ++bar) {
        double t = bar * 4 * beat;
        // Roots are scale degrees held for four bars, so the pattern repeats after 16 bars and
        // runs twice.
        int root = roots[(bar / 4) % 4];
        for (int e = 0; e < 8; ++e) {
            // Multiplying by 3 modulo 5 scatters the figure over the scale: offsets 0, 3, 1, 4, 2,
            // 0, 3, 1 for the eight quavers.
            int a = root + ((e * 3) % 5);
            if (e % 2 == 0 || rng.uniform() < 0.5)
                pluck(m, t + e * beat / 2, midiHz(pentatonicScale.note(a)), 0.9, 0.3, -0.4, 0.85, rng);
            if (e % 2 == 1 && rng.uniform() < 0.8)
                pluck(m, t + e * beat / 2, midiHz(pentatonicScale.note(a + 5 + (e % 3))), 0.7, 0.2, 0.45, 0.9, rng);
        }
        for (int b = 0; b < 4; ++b) {
            drum(m, t + b * beat, b % 2 ? 0.18 : 0.35, 0, b % 2 ? 1.0 : 0.3, rng);
            if (rng.uniform() < 0.6) drum(m, t + (b + 0.5) * beat, 0.08, 0.2, 1.0, rng);
        }
        if (bar % 2 == 0) bell(m, t, midiHz(pentatonicScale.note(root + 5)), 2.5, 0.14, -0.1);
    }
    reverb(m, 0.25, 0.7);
    level(m, -1.0, -17);
    return m;
}

Mix chapters34Theme() {  // 36 bars at 90 BPM, D Hijaz
    Mix m(96, true);
    Rng rng(303);
    const double beat = 60.0 / 90;
    // MIDI 38 and 38.08 are a deliberate near-unison. Fitted to the 96 s loop they make 7048 and
    // 7081 cycles, so they beat 33 times, about once in 3 s.
    drone(m, {midiHz(38), midiHz(38.08), midiHz(50)}, 0.08, 0.3);
    int deg = 0;
    for (int bar = 0; bar < 36; ++bar) {
        double t = bar * 4 * beat;
        for (int e = 0; e < 8; ++e) {
            if (rng.uniform() < 0.45) continue;
            int d = (e % 4 == 0) ? 0 : int(rng.uniform() * 5) - 1;
            pluck(m, t + e * beat / 2, midiHz(hijaz.note(d) - 12), 1.4, 0.32, -0.25, 0.35, rng);
        }
        // The reed enters on even bars and holds two notes of nearly a bar each; the last two bars
        // of each twelve are left free.
        if (bar % 2 == 0 && bar % 12 < 10) {
            for (int k = 0; k < 2; ++k) {
                deg = walk(deg, rng, -1, 7);
                fm(m, t + k * 4 * beat, midiHz(hijaz.note(deg)), 3.8 * beat, 0.11, 0.3, 1.0, 2.2, 0.9, 8, 4000);
            }
        }
        drum(m, t, 0.3, 0, 0.4, rng);
        if (rng.uniform() < 0.4) drum(m, t + 2.5 * beat, 0.15, 0.1, 1.0, rng);
    }
    reverb(m, 0.35, 0.8);
    level(m, -1.0, -17);
    return m;
}

Mix chapters56Theme() {  // 24 bars at 72 BPM, D Lydian
    Mix m(80, true);
    Rng rng(404);
    const double beat = 60.0 / 72;
    const std::vector<std::vector<double>> chords = {{50, 57, 62, 66}, {52, 59, 64, 68}, {50, 57, 61, 66}, {47, 54, 62, 66}};
    for (int bar = 0; bar < 24; bar += 2) {
        double t = bar * 4 * beat;
        // Starting 1 s early and lasting 2 s longer than the two bars makes neighbouring chords
        // overlap by 2 s. The first one starts at -1 s, which depends on the Mix wrapping.
        pad(m, t - 1.0, chords[size_t((bar / 2) % 4)], 8 * beat + 2.0, 0.035);
        pluck(m, t, midiHz(chords[size_t((bar / 2) % 4)][0] - 12), 4.0, 0.3, -0.2, 0.4, rng);
    }
    for (int bar = 0; bar < 24; ++bar) {
        double t = bar * 4 * beat;
        for (int k = 0; k < 3; ++k) {
            if (rng.uniform() < 0.3) continue;
            int d = 7 + int(rng.uniform() * 8);
            fm(m, t + (k * 1.3 + rng.uniform() * 0.3) * beat, midiHz(lydian.note(d)), 3.5, 0.1,
               -0.6 + 1.2 * rng.uniform(), 3.5, 2.5, 0.5, 1.1, 60);
        }
    }
    reverb(m, 0.45, 0.82);
    level(m, -1.0, -17);
    return m;
}

Mix creditsTheme() {  // the title theme grown fuller; a cadence on D, then silence
    Mix m(96, false);
    Rng rng(505);
    drone(m, {midiHz(38), midiHz(45)}, 0.09, 0.2);
    int deg = 4;
    const std::vector<std::vector<double>> chords = {{50, 57, 62, 65}, {48, 55, 60, 64}, {46, 53, 62, 65}, {45, 52, 57, 64}};
    for (int bar = 0; bar < 21; ++bar) {
        double t = bar * 4.0;
        for (int e = 0; e < 8; ++e) {
            // The chance of a rest sinks from 0.35 to 0.15 over the 21 bars, so the texture
            // thickens while pads, bells and flute join at bars 4, 8 and 12.
            if (rng.uniform() < 0.35 - 0.01 * bar) continue;
            deg = walk(deg, rng, 0, 9);
            pluck(m, t + e * 0.5, midiHz(dorian.note(deg)), 1.6, 0.32, -0.3 + 0.6 * rng.uniform(), 0.7, rng);
        }
        if (bar >= 4) pad(m, t - 0.5, chords[size_t(bar % 4)], 5.0, 0.03);
        if (bar >= 8 && bar % 2 == 0) bell(m, t, midiHz(dorian.note(bar % 4 ? 4 : 7)), 4.0, 0.16, 0.2);
        if (bar >= 12 && bar % 2 == 1)
            for (int k = 0; k < 3; ++k) flute(m, t + k * 1.3, midiHz(dorian.note(deg + 2 + k)), 1.4, 0.11, 0.35, rng);
    }
    // The closing cadence lands at 84 s.
    for (double n : {50.0, 57.0, 62.0, 66.0, 74.0}) bell(m, 84 + (n - 50) * 0.004, midiHz(n), 5.0, 0.14, 0);
    pluck(m, 84, midiHz(38), 4.0, 0.4, 0, 0.4, rng);
    pad(m, 83.5, {50, 57, 62, 66}, 4.5, 0.03);
    reverb(m, 0.4, 0.8);
    fadeOut(m, 88, 92);
    level(m, -1.0, -17);
    return m;
}

Mix solvedTheme() {  // celebratory, D major, rising; a bell chord from 27 s rings out to 34 s
    Mix m(34, false);
    Rng rng(606);
    const double beat = 0.5;
    for (int bar = 0; bar < 13; ++bar) {
        double t = bar * 4 * beat + 0.2;
        // base climbs by two degrees a bar and restarts one degree higher every four bars: 0, 2,
        // 4, 6, then 1, 3, 5, 7.
        int base = (bar % 4) * 2 + (bar / 4);
        for (int e = 0; e < 8; ++e)
            pluck(m, t + e * beat / 2, midiHz(majorScale.note(base + e % 5)), 0.9, 0.28, e % 2 ? 0.4 : -0.4, 0.85, rng);
        bell(m, t, midiHz(majorScale.note(base + 7)), 2.0, 0.15, 0);
        // Drum hits per bar go from 4 to 8 to 16, which closes the gap between them from 0.5 s to
        // 0.125 s before the final chord.
        int hits = bar < 4 ? 4 : bar < 9 ? 8 : 16;
        for (int h = 0; h < hits; ++h) drum(m, t + h * 4 * beat / hits, h == 0 ? 0.35 : 0.15, 0, 1.0, rng);
    }
    for (double n : {62.0, 66.0, 69.0, 74.0}) bell(m, 27 + (n - 62) * 0.01, midiHz(n), 6.8, 0.2, (n - 68) / 12);
    pluck(m, 27, midiHz(50), 5.0, 0.35, 0, 0.5, rng);
    reverb(m, 0.3, 0.75);
    fadeOut(m, 33, 34);
    level(m, -1.0, -17);
    return m;
}

Mix keyCue() {
    Mix m(1.2, false);
    const double notes[4] = {74, 78, 81, 86};
    // The last bell starts at 0.095 s and ends at 1.095 s, just before the fade begins. Moving or
    // lengthening the notes means changing the buffer and fade too.
    for (int k = 0; k < 4; ++k) bell(m, 0.005 + 0.03 * k, midiHz(notes[k]), 1.0, 0.25, -0.3 + 0.2 * k);
    fadeOut(m, 1.1, 1.2);
    level(m, -3, 0);
    return m;
}

Mix selectThump() {
    Mix m(0.45, false);
    double phase = 0;
    for (long i = 0; i < m.frames(); ++i) {
        double t = double(i) / rate;
        // The pitch slides from 110 Hz down to 55 Hz. The short ramp at the start keeps the first
        // sample at zero.
        phase += 2 * pi * (55 + 55 * std::exp(-t / 0.05)) / rate;
        double click = i < 120 ? (1 - i / 120.0) * 0.3 : 0;
        m.add(i, (std::sin(phase) * std::exp(-t / 0.1) + click) * (i < 30 ? i / 30.0 : 1), 0);
    }
    bell(m, 0.01, 440, 0.42, 0.08, 0.2);
    fadeOut(m, 0.4, 0.45);
    level(m, -8, 0);
    return m;
}

Mix penPluck() {
    Mix m(0.3, false);
    Rng rng(707);
    pluck(m, 0.004, midiHz(38), 0.29, 0.6, -0.1, 0.15, rng);
    pluck(m, 0.004, midiHz(50), 0.29, 0.3, 0.1, 0.15, rng);
    fadeOut(m, 0.26, 0.3);
    level(m, -12, 0);
    return m;
}

Mix hoverTick() {
    Mix m(0.12, false);
    Rng rng(808);
    double b1 = 0, b2 = 0, w = 2 * pi * 1800 / rate, c1 = 2 * 0.95 * std::cos(w), c2 = -0.95 * 0.95;
    Sine s(880);
    for (long i = 0; i < m.frames(); ++i) {
        double t = double(i) / rate;
        double y = noise(rng) * 0.1 + c1 * b1 + c2 * b2;
        b2 = b1;
        b1 = y;
        m.add(i, (y * std::exp(-t / 0.012) + 0.5 * s.next() * std::exp(-t / 0.025)) * (i < 20 ? i / 20.0 : 1), 0);
    }
    fadeOut(m, 0.1, 0.12);
    level(m, -18, 0);
    return m;
}

// The unlock sound is played at speed 1.2, so it is written 1.2 times lower and slower.
Mix unlockArpeggio() {
    const double slow = 1.2;
    Mix m(2.4, false);
    Rng rng(909);
    const double notes[7] = {62, 66, 69, 74, 78, 81, 86};
    // Times are multiplied by slow and pitches divided by it. Notes written 0.132 s apart are
    // heard 0.11 s apart, and the 2.4 s buffer lasts 2 s in play. The fade times below are in
    // written seconds.
    for (int k = 0; k < 7; ++k)
        pluck(m, slow * (0.01 + 0.11 * k), midiHz(notes[k]) / slow, slow * 1.2, 0.3, -0.5 + k / 6.0, 0.8, rng);
    bell(m, slow * 0.8, midiHz(86) / slow, slow * 1.1, 0.2, 0);
    reverb(m, 0.25, 0.6);
    fadeOut(m, 2.2, 2.4);
    level(m, -10, 0);
    return m;
}

Mix sparkle() {
    Mix m(0.7, false);
    Rng rng(1010);
    const double notes[3] = {81, 86, 90};
    for (int k = 0; k < 3; ++k) bell(m, 0.005 + 0.07 * k, midiHz(notes[k]), 0.5, 0.2, -0.4 + 0.4 * k);
    // Twelve faint bells cycle through MIDI 93, 95 and 97, each softer than the last, at random
    // places between left and right.
    for (int k = 0; k < 12; ++k) bell(m, 0.2 + 0.03 * k, midiHz(93 + (k % 3) * 2), 0.25, 0.03 * (1 - k / 12.0), rng.range(-0.8, 0.8));
    fadeOut(m, 0.6, 0.7);
    level(m, -10, 0);
    return m;
}

// Returns an empty string on success and a message otherwise.
std::string write(const Mix& m, const std::string& path, bool mp3) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return "libsndfile cannot write " + path + ": " + sf_strerror(nullptr);
    if (mp3) {
        int mode = SF_BITRATE_MODE_VARIABLE;
        double quality = 0.25;  // about 190 kb/s
        // Encoder settings have to reach libsndfile before the first frames are written.
        sf_command(f, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
        sf_command(f, SFC_SET_COMPRESSION_LEVEL, &quality, sizeof quality);
    }
    std::vector<float> frames(size_t(m.frames()) * 2);
    for (long i = 0; i < m.frames(); ++i) {
        // Samples are interleaved left then right, as libsndfile expects, and clamped to full
        // scale for the 16-bit and MP3 encoders.
        frames[size_t(2 * i)] = std::clamp(m.l[size_t(i)], -1.0f, 1.0f);
        frames[size_t(2 * i + 1)] = std::clamp(m.r[size_t(i)], -1.0f, 1.0f);
    }
    // This call counts frames, not single samples, so the result compares directly with frames().
    // The error text is fetched before the handle is closed.
    sf_count_t written = sf_writef_float(f, frames.data(), m.frames());
    std::string err = written == m.frames() ? "" : "short write to " + path + ": " + sf_strerror(f);
    sf_close(f);
    return err;
}

const std::map<std::string, std::function<Mix()>>& scores() {
    // Built on the first call and kept. It holds the functions themselves, so nothing is rendered
    // until an entry is called.
    static const std::map<std::string, std::function<Mix()>> table = {
        {"data/Music/meno.mp3", titleTheme},
        {"data/Music/theme2.mp3", chapters12Theme},
        {"data/Music/Negar.mp3", chapters34Theme},
        {"data/Music/Theme4.mp3", chapters56Theme},
        {"data/Music/Credits.mp3", creditsTheme},
        {"data/Music/Vole 02 (30 sec).mp3", solvedTheme},
        {"data/key.wav", keyCue},
        {"data/Music/bass4.wav", selectThump},
        {"data/Music/bass.wav", penPluck},
        {"data/Music/bass3.wav", hoverTick},
        {"data/Music/effect0.mp3", unlockArpeggio},
        {"data/Music/effect1.wav", sparkle},
    };
    return table;
}

}  // namespace

std::string writeSound(const std::string& name, const std::string& outPath) {
    auto it = scores().find(name);
    if (it == scores().end()) return "no score for " + name;
    // The format follows the ending of name, not of outPath, so a temporary output name does not
    // change the encoding. The size test keeps the subtraction from wrapping on short names.
    bool mp3 = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
    return write(it->second(), outPath, mp3);
}

// Asks libsndfile whether it accepts the format, rate and channel count that write uses for MP3,
// without creating a file. Keep the two in step.
bool canWriteMp3() {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    return sf_format_check(&info) != 0;
}

}  // namespace datagen
