// Sound effects and the OGG Vorbis writer.
#include "art.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vorbis/vorbisenc.h>

static const int RATE = 44100;

bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              float quality, int serial) {
    // samples is interleaved, and a remainder too short for a full frame is dropped. The result is
    // false if the file cannot be opened or the encoder rejects the settings.
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
        fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        fprintf(stderr, "artgen: vorbis refused %d channels at %d Hz\n", channels, rate);
        vorbis_info_clear(&vi);
        fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "pomanci artgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet hdr, hdrComm, hdrCode;
    vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
    ogg_stream_packetin(&os, &hdr);
    ogg_stream_packetin(&os, &hdrComm);
    ogg_stream_packetin(&os, &hdrCode);
    ogg_page og;
    // A flush writes pages even when they are not full. Vorbis needs this here: the audio must
    // start on a fresh page after the three headers.
    while (ogg_stream_flush(&os, &og)) {
        fwrite(og.header, 1, og.header_len, f);
        fwrite(og.body, 1, og.body_len, f);
    }
    size_t frames = samples.size() / channels, pos = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min<size_t>(4096, frames - pos);
        // Writing 0 samples tells the encoder that the input has ended; it then marks its last
        // packet, and the page carrying that mark ends the loop. 10000 frames go in as 4096, 4096,
        // 1808 and 0; empty input starts with the 0.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            // The encoder wants one array per channel, so the interleaved samples are split: in
            // stereo, pos = 4096, i = 1, c = 1 reads samples[8195].
            for (size_t i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    buf[c][i] = samples[(pos + i) * channels + c];
            vorbis_analysis_wrote(&vd, (int)n);
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is requested here because the bitrate manager hands them out in the loop
            // below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    fwrite(og.header, 1, og.header_len, f);
                    fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Cleared from the users down to what they use: vi goes last because the encoder state refers
    // to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    fclose(f);
    return true;
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // Silence and an empty buffer stop here, before the division by m.
    if (m <= 0) return;
    float k = peak / m;
    for (float& v : s)
        v *= k;
}

// ---- building blocks -----------------------------------------------------------------------------
static float noise(Rng& r) {
    return (float)(runit(r) * 2 - 1);
}

// Adds f(t) to the buffer from time t0 (seconds) for `len` seconds.
template <class F> static void add(std::vector<float>& b, double t0, double len, F f) {
    // Layers are mixed by adding, and the buffer grows with zeros when a layer ends beyond it: t0
    // = 0.5 and len = 0.25 need 33075 samples. f gets the time since t0, once per sample and in
    // order, which the callers that keep a phase or filter state depend on.
    size_t a = (size_t)(t0 * RATE), n = (size_t)(len * RATE);
    if (b.size() < a + n) b.resize(a + n, 0.f);
    for (size_t i = 0; i < n; i++)
        b[a + i] += f(i / (double)RATE);
}

static double env(double t, double attack, double decay) {
    // Rises in a straight line to 1 during attack, then falls exponentially: each further decay
    // seconds leave about 37 percent.
    return t < attack ? t / attack : exp(-(t - attack) / decay);
}

// A pitch sweep from f0 to f1 (exponential), with a wave shape: 0 sine, 1 square, 2 saw, 3 triangle.
static void sweep(std::vector<float>& b, double t0, double len, double f0, double f1, int shape, double vol,
                  double decay) {
    // The phase is summed up in cycles, sample by sample, so a changing pitch never makes the wave
    // jump. Pitch moves by equal ratios: 700 to 70 Hz passes 221 Hz at half time, not 385. f0 must
    // not be 0.
    double ph = 0;
    add(b, t0, len, [&](double t) {
        double f = f0 * pow(f1 / f0, t / len);
        ph += f / RATE;
        double p = ph - floor(ph), v;
        switch (shape) {
        case 1:
            v = p < 0.5 ? 0.6 : -0.6;
            break;
        case 2:
            v = (2 * p - 1) * 0.7;
            break;
        case 3:
            v = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
            break;
        default:
            v = sin(2 * M_PI * p);
            break;
        }
        // The last factor fades the final 5 ms (1 / 200 s) to zero, so a layer cut off while still
        // loud does not click.
        return (float)(v * vol * env(t, 0.003, decay) * std::min(1.0, (len - t) * 200));
    });
}

// Filtered noise burst: `tone` 0..1 from dark to bright.
static void burst(std::vector<float>& b, double t0, double len, double tone, double vol, double decay,
                  uint64_t seed) {
    Rng r{seed};
    double lp = 0, prev = 0;
    add(b, t0, len, [&](double t) {
        double n = noise(r);
        // One-pole low-pass: lp follows the noise by a share that grows with tone, 0.11 at 0.25
        // and 0.86 at 0.95. Above 0.8 the next line also subtracts most of the previous value,
        // which removes the lows.
        lp += (n - lp) * (0.05 + 0.9 * tone * tone);
        double hp = lp - prev * (tone > 0.8 ? 0.9 : 0.0);
        prev = lp;
        return (float)(hp * vol * env(t, 0.002, decay) * std::min(1.0, (len - t) * 200));
    });
}

static double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += (double)v * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// An effect peaks at EFFECT_PEAK, well below full scale, so that a few of them and the music add up
// without clipping; a soft saturation as strong as needed keeps it as loud (its RMS) as it was at a
// peak of 0.89.
static const float EFFECT_PEAK = 0.42f;

static void compress(std::vector<float>& mono) {
    normalise(mono, 0.89f);
    const double loud = rms(mono);
    std::vector<float> out = mono;
    normalise(out, EFFECT_PEAK);
    // Each pass starts again from mono, so the saturations do not stack. Drive ends at about 14.6
    // after at most 12 passes, even if the loudness is not reached; RMS cannot exceed the peak, so
    // a target above 0.42 is out of reach. For silence both sides are 0 and the loop is skipped.
    for (double drive = 1.25; rms(out) < loud && drive <= 16; drive *= 1.25) {
        for (size_t i = 0; i < mono.size(); i++)
            out[i] = (float)std::tanh(drive * mono[i]);
        normalise(out, EFFECT_PEAK);
    }
    mono.swap(out);
}

static void saveSound(const char* name, std::vector<float> mono, int serial) {
    compress(mono);
    // stereo with a slight widening delay so effects do not sound boxed
    std::vector<float> st(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); i++) {
        st[2 * i] = mono[i];
        // The right channel mixes in the sample 40 places earlier, about 0.9 ms; the first 40 have
        // no such sample. The weights add up to 1, so the right side cannot exceed the peak set by
        // compress.
        st[2 * i + 1] = i >= 40 ? mono[i] * 0.85f + mono[i - 40] * 0.15f : mono[i] * 0.85f;
    }
    writeOgg(outDir() + "/sound/" + name + ".ogg", st, 2, RATE, 0.4f, serial);
}

void makeSounds() {
    struct Job {
        const char* name;
        void (*make)(std::vector<float>&);
    };
    static const Job jobs[] = {
        {"smrt",
         [](std::vector<float>& b) {
             sweep(b, 0, 0.55, 700, 70, 2, 0.7, 0.3);
             sweep(b, 0.02, 0.5, 520, 60, 1, 0.3, 0.25);
             burst(b, 0, 0.25, 0.5, 0.5, 0.08, 11);
         }},
        {"zbran",
         [](std::vector<float>& b) {
             burst(b, 0, 0.05, 0.95, 0.8, 0.012, 21);
             burst(b, 0.09, 0.06, 0.9, 0.9, 0.015, 22);
             sweep(b, 0.12, 0.12, 660, 990, 1, 0.3, 0.06);
         }},
        {"zvuk1",
         [](std::vector<float>& b) {
             burst(b, 0, 0.16, 0.7, 1.0, 0.035, 31);
             sweep(b, 0, 0.12, 220, 60, 0, 0.8, 0.04);
         }},
        {"zvuk2",
         [](std::vector<float>& b) {
             burst(b, 0, 0.09, 0.9, 1.0, 0.02, 41);
             sweep(b, 0, 0.07, 400, 120, 1, 0.35, 0.02);
         }},
        {"zvuk3",
         [](std::vector<float>& b) {
             burst(b, 0, 0.45, 0.45, 1.0, 0.11, 51);
             sweep(b, 0, 0.3, 140, 40, 0, 1.0, 0.1);
             burst(b, 0.005, 0.08, 0.95, 0.5, 0.02, 52);
         }},
        {"mina",
         [](std::vector<float>& b) {
             burst(b, 0, 1.1, 0.25, 1.0, 0.35, 61);
             sweep(b, 0, 0.8, 90, 28, 0, 1.0, 0.3);
             burst(b, 0, 0.15, 0.8, 0.6, 0.05, 62);
         }},
        {"bonus",
         [](std::vector<float>& b) {
             const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
             // The notes start 0.06 s apart but last 0.18 s, so they ring into each other.
             for (int i = 0; i < 4; i++)
                 sweep(b, i * 0.06, 0.18, notes[i], notes[i], 1, 0.4, 0.09);
             sweep(b, 0.24, 0.3, 1046.5 * 2, 1046.5 * 2, 3, 0.3, 0.12);
         }},
        {"teleport",
         [](std::vector<float>& b) {
             double ph = 0;
             add(b, 0, 0.5, [&](double t) {
                 // The pitch climbs from 200 to 1600 Hz with a wobble of 120 Hz either way, 28
                 // times a second.
                 double f = 200 * pow(8.0, t / 0.5) + 120 * sin(2 * M_PI * 28 * t);
                 ph += f / RATE;
                 return (float)(sin(2 * M_PI * ph) * 0.6 * env(t, 0.02, 0.25));
             });
             sweep(b, 0.05, 0.4, 1600, 3200, 3, 0.15, 0.15);
         }},
        {"gun",
         [](std::vector<float>& b) {
             burst(b, 0, 0.05, 0.9, 0.9, 0.012, 81);
             sweep(b, 0, 0.04, 1800, 1200, 1, 0.2, 0.01);
             burst(b, 0.16, 0.07, 0.85, 1.0, 0.018, 82);
             sweep(b, 0.16, 0.05, 900, 600, 1, 0.25, 0.015);
         }},
        {"gun2",
         [](std::vector<float>& b) {
             burst(b, 0, 0.18, 0.6, 0.5, 0.08, 91);
             burst(b, 0.2, 0.06, 0.95, 1.0, 0.015, 92);
             sweep(b, 0.2, 0.06, 2400, 1500, 1, 0.2, 0.015);
         }},
        {"opening",
         [](std::vector<float>& b) {
             const double mel[6][2] = {{392, 0.12},   {523.25, 0.12}, {659.25, 0.12},
                                       {783.99, 0.3}, {659.25, 0.12}, {1046.5, 0.7}};
             double t = 0;
             for (auto& n : mel) {
                 sweep(b, t, n[1] + 0.2, n[0], n[0], 1, 0.35, n[1] * 1.5);
                 sweep(b, t, n[1] + 0.2, n[0] / 2, n[0] / 2, 3, 0.4, n[1] * 1.5);
                 // t advances by the note's length without its 0.2 s tail, so the notes overlap.
                 // After the loop it is 1.48, and the 0.7 subtracted below is the last note's
                 // length: the burst starts with that note, at 0.78.
                 t += n[1];
             }
             burst(b, t - 0.7, 0.6, 0.95, 0.25, 0.2, 101);
         }},
        {"laser",
         [](std::vector<float>& b) {
             sweep(b, 0, 0.28, 1800, 260, 0, 0.8, 0.12);
             sweep(b, 0, 0.28, 1810, 262, 1, 0.2, 0.1);
         }},
        {"odraz-gun",
         [](std::vector<float>& b) {
             sweep(b, 0, 0.3, 2200, 2150, 0, 0.6, 0.08);
             sweep(b, 0, 0.3, 3170, 3100, 0, 0.35, 0.05);
             burst(b, 0, 0.02, 0.95, 0.5, 0.005, 121);
         }},
        {"odraz-r",
         [](std::vector<float>& b) {
             double ph = 0;
             add(b, 0, 0.3, [&](double t) {
                 double f = 180 + 90 * sin(2 * M_PI * 14 * t) * exp(-t * 8);
                 ph += f / RATE;
                 return (float)(sin(2 * M_PI * ph) * env(t, 0.003, 0.12));
             });
         }},
        {"odraz-l",
         [](std::vector<float>& b) {
             double ph = 0;
             add(b, 0, 0.3, [&](double t) {
                 double f = 330 + 150 * sin(2 * M_PI * 16 * t) * exp(-t * 8);
                 ph += f / RATE;
                 return (float)(sin(2 * M_PI * ph) * env(t, 0.003, 0.12));
             });
         }},
        {"mina-act",
         [](std::vector<float>& b) {
             sweep(b, 0, 0.07, 1760, 1760, 1, 0.5, 0.2);
             sweep(b, 0.12, 0.07, 1760, 1760, 1, 0.5, 0.2);
             sweep(b, 0.24, 0.1, 2349, 2349, 1, 0.5, 0.2);
         }},
    };
    const int n = sizeof jobs / sizeof jobs[0];
    std::vector<std::thread> threads;
    // A thread has its own buffer and output file and just reads the static jobs table, so no
    // locking is needed here. i is captured by value because the loop goes on changing it. The
    // serial follows the table position, so inserting a job changes those after it.
    for (int i = 0; i < n; i++)
        threads.emplace_back([i]() {
            std::vector<float> b;
            jobs[i].make(b);
            saveSound(jobs[i].name, b, 1000 + i);
        });
    // A std::thread destroyed without a join ends the program, and the wait means that all sounds
    // are finished on return.
    for (std::thread& t : threads)
        t.join();
}
