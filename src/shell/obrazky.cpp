// The match's picture cache. Sharing rests on SDL's own reference count: SDL_FreeSurface frees a
// surface only when its last reference goes, so no owner has to know who else holds it.
#include "obrazky.h"

#include "interface.h"

#include <iterator>
#include <string>
#include <unordered_map>

struct ObrazkyStav {
    // Never destroyed: a field object freed after the program's static destructors (a test, the last
    // teleport of a run) still finds its cache, and what the cache holds stays reachable to the end.
    std::unordered_map<std::string, SDL_Surface*>& cache = *new std::unordered_map<std::string, SDL_Surface*>;
    int trvale = 0;
};
static ObrazkyStav s_obrazky;

SDL_Surface* obrazokZapasu(const char* path, int alpha) {
    if (!path) return nullptr;
    std::string kluc = std::string(alpha ? "a:" : "o:") + path;
    auto it = s_obrazky.cache.find(kluc);
    SDL_Surface* s = nullptr;
    if (it != s_obrazky.cache.end()) {
        s = it->second;
    } else {
        s = loadImage(path, alpha);
        s_obrazky.cache.emplace(kluc, s);
    }
    if (s) s->refcount++;
    return s;
}

void setTrvaleObrazkyZapasu(int zapnute) {
    s_obrazky.trvale = zapnute;
}

void uvolniObrazkyZapasu() {
    // Kept for the next match while that is asked for. Names that failed are dropped (a fuzzer's
    // mutations would pile them up, and a failed open is cheap); the decoded ones are kept up to
    // 64 MB of pixels, so that many spellings of one file's name do not pile up either.
    if (s_obrazky.trvale) {
        size_t bajtov = 0;
        for (auto it = s_obrazky.cache.begin(); it != s_obrazky.cache.end();) {
            if (it->second) bajtov += (size_t)it->second->pitch * it->second->h;
            it = it->second ? std::next(it) : s_obrazky.cache.erase(it);
        }
        if (bajtov <= (64u << 20)) return;
    }
    for (auto& k : s_obrazky.cache)
        if (k.second) SDL_FreeSurface(k.second);
    s_obrazky.cache.clear();
}

int getPocetObrazkovZapasu() {
    return (int)s_obrazky.cache.size();
}
