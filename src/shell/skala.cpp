// Window scaling: one 640x480 picture, shown at a whole scale in the window or centred in full screen.
#include "skala.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

static struct {
    int skala = 1;                // scale of the present mode
    int ox = 0, oy = 0;           // where the picture's top-left corner sits in the window
    SDL_Surface* okno = nullptr;  // the window surface while a separate picture is scaled into it
    SDL_Surface* obraz = nullptr; // that separate 640x480 picture (the game's `screen`)
    int desktopW = 0, desktopH = 0;
    int oknoSkala = 0; // the window's scale, chosen once before the first mode
    int zvolena = 0;   // the player's stored choice: 1..3, or 0 for the scale that fits
    std::vector<SDL_Rect> vystup;
} s_skala;
enum { PRUD_OD = 65536 }; // picture pixels from which a rectangle is streamed past the cache

int jeSdl12Compat() {
    // sdl12-compat reports itself as 1.2.50 and later; classic SDL ended at 1.2.15.
    const SDL_version* v = SDL_Linked_Version();
    return v && v->major == 1 && v->minor == 2 && v->patch >= 50;
}

void skalaPredVideom() {
    if (!jeSdl12Compat()) return;
    // Both are needed: the software renderer alone still asks for an accelerated window framebuffer,
    // and the framebuffer setting alone still picks the OpenGL renderer first.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

int getSkala() {
    return s_skala.skala;
}

void skalaDesktop(int* w, int* h) {
    if (w) *w = s_skala.desktopW;
    if (h) *h = s_skala.desktopH;
}

int skalaPreDesktop(int w, int h) {
    for (int s = SKALA_MAX; s > 1; s--)
        if (SKALA_W * s * 10 <= w * 9 && SKALA_H * s * 10 <= h * 9) return s;
    return 1;
}

int skalaCoSaZmesti(int s, int w, int h) {
    if (w <= 0 || h <= 0) return s; // an unknown desktop takes the scale asked for
    while (s > 1 && (SKALA_W * s > w || SKALA_H * s > h))
        s--;
    return s;
}

// A scale the player asked for that would open a window past the desktop's edges is lowered, once said.
static int zmestiNaDesktop(int s) {
    if (jeSdl12Compat()) return s; // the library scales there, never the game
    int m = skalaCoSaZmesti(s, s_skala.desktopW, s_skala.desktopH);
    if (m != s)
        fprintf(stderr, "Scale %d does not fit the %dx%d desktop: the window opens at scale %d\n", s,
                s_skala.desktopW, s_skala.desktopH, m);
    return m;
}

int skalaCelaObrazovka(int w, int h, int* ox, int* oy) {
    int s = w / SKALA_W < h / SKALA_H ? w / SKALA_W : h / SKALA_H;
    if (s < 1) s = 1;
    if (ox) *ox = w > SKALA_W * s ? (w - SKALA_W * s) / 2 : 0;
    if (oy) *oy = h > SKALA_H * s ? (h - SKALA_H * s) / 2 : 0;
    return s;
}

int skalaZTextu(const char* text) {
    if (text && text[0] >= '1' && text[0] <= '0' + SKALA_MAX && text[1] == 0) return text[0] - '0';
    fprintf(stderr, "POMANCI_SCALE / --scale: expected 1 to %d, not \"%.20s\"\n", SKALA_MAX,
            text ? text : "");
    return 0;
}

SDL_Rect skalujObdlznik(SDL_Rect r, int s, int ox, int oy) {
    SDL_Rect v;
    v.x = (Sint16)(r.x * s + ox);
    v.y = (Sint16)(r.y * s + oy);
    v.w = (Uint16)(r.w * s);
    v.h = (Uint16)(r.h * s);
    return v;
}

int skalaMysNaObraz(int v, int s, int o, int max) {
    if (s < 1) s = 1;
    v = v < o ? 0 : (v - o) / s;
    return v >= max ? max - 1 : v;
}

void skalaMys(int* x, int* y) {
    if (s_skala.skala == 1 && s_skala.ox == 0 && s_skala.oy == 0) return;
    if (x) *x = skalaMysNaObraz(*x, s_skala.skala, s_skala.ox, SKALA_W);
    if (y) *y = skalaMysNaObraz(*y, s_skala.skala, s_skala.oy, SKALA_H);
}

// The part of r inside both the picture and (scaled) the window; false when nothing is left.
static bool orez(SDL_Rect* r, const SDL_Surface* zdroj, const SDL_Surface* ciel, int s, int ox, int oy) {
    int x0 = r->x < 0 ? 0 : r->x, y0 = r->y < 0 ? 0 : r->y;
    int x1 = r->x + r->w, y1 = r->y + r->h;
    if (x1 > zdroj->w) x1 = zdroj->w;
    if (y1 > zdroj->h) y1 = zdroj->h;
    if (x1 > (ciel->w - ox) / s) x1 = (ciel->w - ox) / s;
    if (y1 > (ciel->h - oy) / s) y1 = (ciel->h - oy) / s;
    if (x1 <= x0 || y1 <= y0) return false;
    *r = {(Sint16)x0, (Sint16)y0, (Uint16)(x1 - x0), (Uint16)(y1 - y0)};
    return true;
}

// One source row into one destination row, each pixel s times (any depth, any scale).
static void riadok(const Uint8* __restrict z, Uint8* __restrict c, int w, int s, int bpp) {
    if (s == 1) {
        memcpy(c, z, (size_t)(w * bpp));
        return;
    }
    if (bpp == 4) {
        const Uint32* zz = (const Uint32*)z;
        Uint32* __restrict cc = (Uint32*)c;
        for (int i = 0; i < w; i++)
            for (int k = 0; k < s; k++)
                *cc++ = zz[i];
        return;
    }
    for (int i = 0; i < w; i++)
        for (int k = 0; k < s; k++, c += bpp)
            memcpy(c, z + i * bpp, (size_t)bpp);
}

#ifdef __SSE2__
// Four source pixels, each S times: S vectors of four destination pixels.
template <int S> static inline void rozloz(__m128i p, __m128i* v) {
    if constexpr (S == 2) {
        v[0] = _mm_unpacklo_epi32(p, p); // p0 p0 p1 p1
        v[1] = _mm_unpackhi_epi32(p, p); // p2 p2 p3 p3
    } else {
        v[0] = _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0)); // p0 p0 p0 p1
        v[1] = _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1)); // p1 p1 p2 p2
        v[2] = _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2)); // p2 p3 p3 p3
    }
}
#endif

// 32 bits at 2x or 3x: each source pixel goes straight into all S rows (no second pass reading the
// first row back), four at a time with SSE2. A large rectangle is streamed past the cache: the X server
// reads those pixels next, and plain stores would first fetch each line of a window-sized buffer.
// Small ones are not: the lines they rewrite every frame are still in the cache.
template <int S>
static void riadky32(const Uint32* __restrict z, Uint8* __restrict c, int cp, int w, bool prud) {
    int i = 0;
    auto jeden = [&](int i) {
        for (int k = 0; k < S; k++)
            for (int j = 0; j < S; j++)
                memcpy(c + k * cp + 4 * (S * i + j), z + i, 4);
    };
#ifdef __SSE2__
    __m128i v[S];
    if (prud && cp % 16 == 0) {
        while (i < w && ((uintptr_t)(c + 4 * S * i) & 15))
            jeden(i++);
        for (; i + 4 <= w; i += 4) {
            rozloz<S>(_mm_loadu_si128((const __m128i*)(z + i)), v);
            for (int k = 0; k < S; k++)
                for (int j = 0; j < S; j++)
                    _mm_stream_si128((__m128i*)(c + k * cp + 4 * S * i + 16 * j), v[j]);
        }
    }
    for (; i + 4 <= w; i += 4) {
        rozloz<S>(_mm_loadu_si128((const __m128i*)(z + i)), v);
        for (int k = 0; k < S; k++)
            for (int j = 0; j < S; j++)
                _mm_storeu_si128((__m128i*)(c + k * cp + 4 * S * i + 16 * j), v[j]);
    }
#endif
    for (; i < w; i++)
        jeden(i);
}

void skalujPixely(SDL_Surface* zdroj, SDL_Rect r, SDL_Surface* ciel, int s, int ox, int oy) {
    if (!zdroj || !ciel || s < 1 || zdroj->format->BytesPerPixel != ciel->format->BytesPerPixel) return;
    if (!orez(&r, zdroj, ciel, s, ox, oy)) return;
    int bpp = zdroj->format->BytesPerPixel, cp = ciel->pitch;
    bool prud = r.w * r.h >= PRUD_OD;
    if (SDL_MUSTLOCK(zdroj)) SDL_LockSurface(zdroj);
    if (SDL_MUSTLOCK(ciel)) SDL_LockSurface(ciel);
    for (int y = r.y; y < r.y + r.h; y++) {
        const Uint8* z = (const Uint8*)zdroj->pixels + y * zdroj->pitch + r.x * bpp;
        Uint8* c = (Uint8*)ciel->pixels + (y * s + oy) * cp + (r.x * s + ox) * bpp;
        if (bpp == 4 && s == 2) {
            riadky32<2>((const Uint32*)z, c, cp, r.w, prud);
        } else if (bpp == 4 && s == 3) {
            riadky32<3>((const Uint32*)z, c, cp, r.w, prud);
        } else {
            riadok(z, c, r.w, s, bpp);
            // The other s - 1 rows of this source row are the same bytes.
            for (int k = 1; k < s; k++)
                memcpy(c + k * cp, c, (size_t)(r.w * s * bpp));
        }
    }
#ifdef __SSE2__
    _mm_sfence(); // the streamed stores are visible before the update call hands the pixels over
#endif
    if (SDL_MUSTLOCK(ciel)) SDL_UnlockSurface(ciel);
    if (SDL_MUSTLOCK(zdroj)) SDL_UnlockSurface(zdroj);
}

void skalaPushni(SDL_Surface* obraz, const SDL_Rect* r, int n) {
    if (!obraz || !r || n <= 0) return;
    if (obraz != s_skala.obraz || !s_skala.okno) {
        SDL_UpdateRects(obraz, n, const_cast<SDL_Rect*>(r));
        return;
    }
    s_skala.vystup.clear();
    for (int i = 0; i < n; i++) {
        SDL_Rect o = r[i];
        if (!orez(&o, s_skala.obraz, s_skala.okno, s_skala.skala, s_skala.ox, s_skala.oy)) continue;
        skalujPixely(s_skala.obraz, o, s_skala.okno, s_skala.skala, s_skala.ox, s_skala.oy);
        s_skala.vystup.push_back(skalujObdlznik(o, s_skala.skala, s_skala.ox, s_skala.oy));
    }
    if (!s_skala.vystup.empty())
        SDL_UpdateRects(s_skala.okno, (int)s_skala.vystup.size(), s_skala.vystup.data());
}

// The desktop size and the window's scale, read once before the first video mode replaces the desktop's.
static void zistiDesktop() {
    if (s_skala.oknoSkala) return;
    const SDL_VideoInfo* vi = SDL_GetVideoInfo();
    if (vi) {
        s_skala.desktopW = vi->current_w;
        s_skala.desktopH = vi->current_h;
    }
    const char* z = getenv("POMANCI_SCALE");
    s_skala.oknoSkala = z && *z ? skalaZTextu(z) : s_skala.zvolena;
    if (!s_skala.oknoSkala) s_skala.oknoSkala = skalaPreDesktop(s_skala.desktopW, s_skala.desktopH);
    s_skala.oknoSkala = zmestiNaDesktop(s_skala.oknoSkala);
}

// A 640x480 picture in the window's format holding what `stary` showed (black when there was none).
static SDL_Surface* novyObraz(SDL_Surface* stary, SDL_Surface* okno) {
    const SDL_PixelFormat* f = okno->format;
    SDL_Surface* o = SDL_CreateRGBSurface(SDL_SWSURFACE, SKALA_W, SKALA_H, f->BitsPerPixel, f->Rmask,
                                          f->Gmask, f->Bmask, f->Amask);
    if (o && f->palette) SDL_SetColors(o, f->palette->colors, 0, f->palette->ncolors);
    if (o && stary) SDL_BlitSurface(stary, nullptr, o, nullptr);
    return o;
}

SDL_Surface* skalaNastavRezim(SDL_Surface* stary, int bpp, int flags) {
    zistiDesktop();
    int s = jeSdl12Compat() ? 1 : s_skala.oknoSkala, ox = 0, oy = 0, w, h;
    if (!jeSdl12Compat() && (flags & SDL_FULLSCREEN) && s_skala.desktopW >= SKALA_W &&
        s_skala.desktopH >= SKALA_H) {
        s = skalaCelaObrazovka(s_skala.desktopW, s_skala.desktopH, &ox, &oy);
        w = s_skala.desktopW;
        h = s_skala.desktopH;
    } else {
        w = SKALA_W * s;
        h = SKALA_H * s;
    }
    // The old window surface goes away with the new mode: keep a copy of what it showed.
    SDL_Surface* kopia =
        stary && stary != s_skala.obraz ? SDL_ConvertSurface(stary, stary->format, SDL_SWSURFACE) : nullptr;
    SDL_Surface* okno = SDL_SetVideoMode(w, h, bpp, flags);
    if (!okno) {
        if (kopia) SDL_FreeSurface(kopia);
        return nullptr;
    }
    SDL_Surface* predtym = kopia ? kopia : s_skala.obraz;
    SDL_Surface* obraz = okno;
    if (s > 1 || ox || oy || okno->w != SKALA_W || okno->h != SKALA_H) {
        obraz = novyObraz(predtym, okno);
        if (!obraz) obraz = okno;
    } else if (predtym) {
        SDL_BlitSurface(predtym, nullptr, okno, nullptr);
    }
    if (kopia) SDL_FreeSurface(kopia);
    if (s_skala.obraz && s_skala.obraz != obraz) SDL_FreeSurface(s_skala.obraz);
    s_skala.obraz = obraz != okno ? obraz : nullptr;
    s_skala.okno = s_skala.obraz ? okno : nullptr;
    s_skala.skala = s_skala.obraz ? s : 1;
    s_skala.ox = s_skala.obraz ? ox : 0;
    s_skala.oy = s_skala.obraz ? oy : 0;
    if (!s_skala.okno && predtym) SDL_UpdateRect(okno, 0, 0, 0, 0);
    if (s_skala.okno) {
        // The frame around a centred picture stays black; the picture itself is pushed whole.
        SDL_FillRect(s_skala.okno, nullptr, SDL_MapRGB(s_skala.okno->format, 0, 0, 0));
        SDL_Rect cely = {0, 0, SKALA_W, SKALA_H};
        skalujPixely(s_skala.obraz, cely, s_skala.okno, s_skala.skala, s_skala.ox, s_skala.oy);
        SDL_UpdateRect(s_skala.okno, 0, 0, 0, 0);
    }
    return obraz;
}

SDL_Surface* skalaZmenaOkna(SDL_Surface* obraz, int w, int h, int bpp, int flags) {
    // The window is not resizable: a resize event reports a size the window manager gave it, e.g. when
    // it restores the window after full screen. sdl12-compat counts that size in its own scaled window
    // pixels and fits the picture into whatever window it has, so a mode of the reported size would
    // scale it once more (a 960x720 window would come back 1440x1080): nothing is set there.
    if (jeSdl12Compat()) return obraz;
    const SDL_Surface* okno = s_skala.okno ? s_skala.okno : obraz;
    if (okno && okno->w == w && okno->h == h) return obraz;
    return skalaNastavRezim(obraz, bpp, flags); // the picture stays 640x480 in the game's own window
}

void skalaZvolOkno(int s) {
    s_skala.zvolena = s >= 1 && s <= SKALA_MAX ? s : 0;
    // Before the first mode the command line or POMANCI_SCALE still wins; a choice made in the game
    // replaces whatever they said.
    if (s_skala.oknoSkala)
        s_skala.oknoSkala = s_skala.zvolena ? zmestiNaDesktop(s_skala.zvolena) : skalaPreDesktop(s_skala.desktopW, s_skala.desktopH);
}

void quitSkala() {
    if (s_skala.obraz) SDL_FreeSurface(s_skala.obraz);
    s_skala.obraz = nullptr;
    s_skala.okno = nullptr;
    s_skala.skala = 1;
    s_skala.ox = s_skala.oy = 0;
    s_skala.oknoSkala = 0;
    s_skala.zvolena = 0;
    s_skala.desktopW = s_skala.desktopH = 0;
}
