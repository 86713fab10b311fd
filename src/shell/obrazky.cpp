// The match's picture cache. Sharing rests on SDL's own reference count: SDL_FreeSurface frees a
// surface only when its last reference goes, so no owner has to know who else holds it.
#include "obrazky.h"

#include "interface.h"

#include <string>
#include <unordered_map>

// Never destroyed: a field object freed after the program's static destructors (a test, the last
// teleport of a run) still finds its cache, and what the cache holds stays reachable to the end.
static std::unordered_map<std::string, SDL_Surface*>& cache =
    *new std::unordered_map<std::string, SDL_Surface*>;

SDL_Surface* obrazokZapasu(const char* path, int alpha) {
    if (!path) return nullptr;
    std::string kluc = std::string(alpha ? "a:" : "o:") + path;
    auto it = cache.find(kluc);
    SDL_Surface* s = nullptr;
    if (it != cache.end()) {
        s = it->second;
    } else {
        s = loadImage(path, alpha);
        cache.emplace(kluc, s);
    }
    if (s) s->refcount++;
    return s;
}

static int trvale = 0;

void setTrvaleObrazkyZapasu(int zapnute) {
    trvale = zapnute;
}

void uvolniObrazkyZapasu() {
    // Kept for the next match while that is asked for, up to a bound, so that names never seen again
    // (a fuzzer's mutations) do not pile up.
    if (trvale && cache.size() < 256) return;
    for (auto& k : cache)
        if (k.second) SDL_FreeSurface(k.second);
    cache.clear();
}

int getPocetObrazkovZapasu() {
    return (int)cache.size();
}
