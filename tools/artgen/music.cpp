// Music: a small sequencer with bass, lead, arpeggio and drums, one loopable track per level.
#include "art.h"

#include <cmath>
#include <thread>

static const int MRATE = 22050; // the mixer resamples music; half the rate keeps the build fast

struct Song {
    const char* file;
    int bpm;
    int root;        // MIDI note of the key
    int minor;       // 0 major, 1 minor, 2 dorian
    int prog[4];     // chord roots as scale degrees 0..6, one per bar
    int drums;       // 0 straight, 1 four on the floor, 2 half time
    int bars;        // a multiple of four
    double leadDuty; // pulse width of the lead
    uint64_t seed;
};

static const Song SONGS[] = {
    {"bg-menu.ogg", 118, 57, 0, {0, 5, 3, 4}, 2, 16, 0.5, 0x11},
    {"meadow.ogg", 140, 60, 0, {0, 3, 4, 0}, 0, 20, 0.25, 0x22},
    {"crypt.ogg", 112, 50, 1, {0, 5, 3, 4}, 2, 16, 0.5, 0x33},
    {"forest.ogg", 128, 55, 2, {0, 3, 0, 6}, 0, 20, 0.3, 0x44},
    {"factory.ogg", 150, 52, 1, {0, 0, 5, 6}, 1, 20, 0.2, 0x55},
    {"space.ogg", 124, 53, 1, {0, 5, 2, 6}, 1, 20, 0.5, 0x66},
    {"sewer.ogg", 134, 48, 1, {0, 3, 6, 4}, 0, 20, 0.35, 0x77},
    {"ice.ogg", 144, 64, 0, {0, 4, 5, 3}, 0, 20, 0.15, 0x88},
    {"temple.ogg", 120, 50, 2, {0, 6, 5, 6}, 2, 16, 0.4, 0x99},
};

static int scaleNote(int root, int mode, int degree) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minor[7] = {0, 2, 3, 5, 7, 8, 10},
                     dorian[7] = {0, 2, 3, 5, 7, 9, 10};
    const int* s = mode == 0 ? major : mode == 1 ? minor : dorian;
    int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    int d = degree - oct * 7;
    return root + oct * 12 + s[d];
}

static double hz(int midi) {
    return 440.0 * pow(2.0, (midi - 69) / 12.0);
}

struct Track {
    std::vector<float> l, r;
    size_t len;
};

// Adds a tone, wrapping past the end of the loop so that the track joins seamlessly.
template <class F> static void tone(Track& t, double start, double dur, double pan, F f) {
    size_t a = (size_t)(start * MRATE), n = (size_t)(dur * MRATE);
    for (size_t i = 0; i < n; i++) {
        size_t k = (a + i) % t.len;
        float v = f(i / (double)MRATE);
        t.l[k] += v * (float)(1 - pan);
        t.r[k] += v * (float)(1 + pan);
    }
}

static void note(Track& t, double start, double dur, double f, int shape, double duty, double vol, double pan,
                 double decay) {
    double ph = 0;
    tone(t, start, dur + 0.05, pan, [&](double x) {
        double vib = x > 0.15 ? 1 + 0.004 * sin(2 * M_PI * 5.5 * x) : 1;
        ph += f * vib / MRATE;
        double p = ph - floor(ph), v;
        if (shape == 0)
            v = p < duty ? 0.5 : -0.5;
        else if (shape == 1)
            v = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        else
            v = 2 * p - 1;
        double e = x < 0.005 ? x / 0.005 : exp(-(x - 0.005) / decay);
        if (x > dur) e *= std::max(0.0, 1 - (x - dur) / 0.05);
        return (float)(v * vol * e);
    });
}

static void kick(Track& t, double start) {
    double ph = 0;
    tone(t, start, 0.25, 0, [&](double x) {
        ph += (50 + 110 * exp(-x * 30)) / MRATE;
        return (float)(sin(2 * M_PI * ph) * 0.9 * exp(-x * 14));
    });
}

static void hit(Track& t, double start, double len, double tone01, double vol, double pan, uint64_t seed) {
    Rng r{seed};
    double lp = 0, prev = 0;
    tone(t, start, len, pan, [&](double x) {
        double n = runit(r) * 2 - 1;
        lp += (n - lp) * tone01;
        double v = tone01 > 0.7 ? lp - prev : lp;
        prev = lp;
        return (float)(v * vol * exp(-x / (len / 4)));
    });
}

static void render(const Song& s) {
    double beat = 60.0 / s.bpm, bar = beat * 4, step = beat / 4;
    Track t;
    t.len = (size_t)(s.bars * bar * MRATE);
    t.l.assign(t.len, 0.f);
    t.r.assign(t.len, 0.f);
    Rng rng{s.seed * 0x9e3779b97f4a7c15ull + 1};

    // two melodic phrases of two bars, as degrees relative to the chord (-100 = rest)
    int phrase[2][32];
    for (int p = 0; p < 2; p++)
        for (int i = 0; i < 32; i++) {
            bool strong = i % 4 == 0;
            int r = rnext(rng) % 10;
            if (!strong && r < 4)
                phrase[p][i] = -100;
            else if (i % 2 == 1 && r < 7)
                phrase[p][i] = -100;
            else
                phrase[p][i] = strong ? (int)(rnext(rng) % 3) * 2 : (int)(rnext(rng) % 7) - 1;
        }
    for (int b = 0; b < s.bars; b++) {
        double t0 = b * bar;
        int section = (b / 4) % 4; // A A' B A
        int deg = s.prog[b % 4];
        int chordRoot = scaleNote(s.root, s.minor, deg);
        bool lastBar = b == s.bars - 1;
        // drums
        for (int i = 0; i < 16; i++) {
            double at = t0 + i * step;
            bool k = s.drums == 1   ? i % 4 == 0
                     : s.drums == 2 ? (i == 0 || i == 10)
                                    : (i == 0 || i == 8 || i == 10);
            if (k) kick(t, at);
            bool sn = s.drums == 2 ? i == 8 : (i == 4 || i == 12);
            if (sn) hit(t, at, 0.18, 0.5, 0.45, 0.1, s.seed + b * 16 + i);
            if (i % 2 == 0 || s.drums == 1) hit(t, at, 0.05, 0.95, i % 4 == 2 ? 0.3 : 0.18, -0.3, s.seed + i);
            if (lastBar && i >= 12) hit(t, at, 0.12, 0.6, 0.3, 0.2, s.seed + 99 + i); // fill into the loop
        }
        // bass: root and octave in eighths
        for (int i = 0; i < 8; i++) {
            int n = chordRoot - 12 + ((i % 4 == 3) ? 12 : (i % 4 == 2 ? 7 : 0));
            note(t, t0 + i * 2 * step, step * 1.6, hz(n), 2, 0.5, 0.22, 0, 0.12);
        }
        // arpeggio of the chord in sixteenths, quietly, from the second section on
        if (section != 0 || b >= 2)
            for (int i = 0; i < 16; i++) {
                static const int arp[4] = {0, 2, 4, 7};
                int n = scaleNote(s.root, s.minor, deg + arp[i % 4]) + 12;
                note(t, t0 + i * step, step * 0.9, hz(n), 1, 0.5, 0.07, 0.4 * ((i % 2) ? 1 : -1), 0.06);
            }
        // lead: the phrase of the section, one octave up in B
        if (b >= 4 || s.bars <= 16) {
            const int* ph = phrase[section == 2 ? 1 : 0];
            int half = b % 2;
            for (int i = 0; i < 16; i++) {
                int d = ph[half * 16 + i];
                if (d == -100) continue;
                if (section == 1 && i >= 12 && half == 1) d += 2; // the variation answers the phrase
                int len = 1;
                while (i + len < 16 && ph[half * 16 + i + len] == -100 && len < 4)
                    len++;
                int n = scaleNote(s.root, s.minor, deg + d) + 12 + (section == 2 ? 12 : 0);
                note(t, t0 + i * step, len * step * 0.95, hz(n), 0, s.leadDuty, 0.16, -0.1, 0.35);
            }
        }
    }
    std::vector<float> st(t.len * 2);
    for (size_t i = 0; i < t.len; i++) {
        st[2 * i] = t.l[i];
        st[2 * i + 1] = t.r[i];
    }
    // The music sits under the effects: with its peak here and theirs, the mix keeps its headroom.
    normalise(st, 0.3f);
    writeOgg(outDir() + "/music/" + s.file, st, 2, MRATE, 0.2f, 2000 + (int)(s.seed & 0xff));
}

void makeMusic() {
    std::vector<std::thread> threads;
    for (const Song& s : SONGS)
        threads.emplace_back([&s]() { render(s); });
    for (std::thread& t : threads)
        t.join();
}
