// The match screen: its tick and frame, rounds and pause, the keyboard, levels, shooting and spawning.
#pragma once
#include "zapas.h"
#include "geometria.h"

#include <SDL/SDL.h>

struct Bulanec;

// --- init / quit
void initHraSa();
void quitHraSa(Zapas* zapas);

// --- akcia / kresli
void akciaHraSa(Zapas* zapas);
// Projectiles move this many steps a tick, each with every collision it can bring (krokStriel).
static const int KROKOV_STRIEL_ZA_TIK = 2;
void krokStriel(Zapas* zapas);
void kresliHraSa(Zapas* zapas);
void klavesnica(Zapas* zapas);
void klavesaAkcia(Zapas* zapas, Bulanec* player, int akcia); // akcia: direction 2, 4, 6, 8 or 0 = fire

// --- level start and end
void nacitajLevel(Zapas* zapas, char** lines);
void vytvorBulancov(Zapas* zapas, int pocet, int id);
void odstranBulancov(Zapas* zapas);
void quitLevel(Zapas* zapas); // ends the match: reports it (nastavKoniecZapasu), then frees it
void nastavKoniecZapasu(
    void (*f)(int ako)); // told when a match ends: 0 local, 1 network, 2 left while waiting
// What a network match asks of the network play, and the chat its pause shows. The network fills it
// when the program wires its layers (zapojSiet); a local match only starts and ends the chat with it.
struct SietZapasu {
    int (*pocetKol)(); // the rounds the network match plays
    int (*koniec)();   // 1 once the network has ended the match
    int (*zacal)();    // 1 once the network match has begun (it was not only a wait)
    void (*rozpoj)(int flag);
    void (*initChat)();
    void (*quitChat)();
    void (*akciaChat)();
    void (*kresliChat)();
    int (*chatPise)(); // 1 while the chat line has the keyboard: P is a letter then
    void (*kresliTabulku)(int pauza); // the scoreboard, drawn in the match frame
};
void nastavSietZapasu(const SietZapasu* siet);
// Frees what a match holds (players, field lists, chat, background, own music) and stays on the screen.
void uvolniZapas(Zapas* zapas);
// Names the next level that nacitajLevel loads in its messages about bad lines and a full field
// (for that one load; without it the messages just say "level").
void setNazovLevelu(const char* nazov);
// With `pevne`, every later level load seeds its match with `semienko` (tests, a replay); without, each
// match draws a fresh seed.
void setSemienkoZapasu(bool pevne, uint64_t semienko);
int getLimitKol(); // the rounds the running match plays

// --- shooting and spawning
void strielbaBulanec(Zapas* zapas, Bulanec* player);
void pridajMinu(Zapas* zapas, Bulanec* player);
void pridajZbran(Zapas* zapas);
int isVolnyPriestor(Zapas* zapas, int x, int y, int w, int h);
void volnyPriestor(Zapas* zapas, int* x, int* y, int w, int h);
// Puts the player at the centre of a free 30x30 square; his old place does not count meanwhile.
void polozNaVolneMiesto(Zapas* zapas, Bulanec* player);

// --- rounds and pause
void zvysKolo(Zapas* zapas);
void setKolo(Zapas* zapas, int n);
void zapniVypniPauzu(Zapas* zapas);
// Fixes the round limit (tests, a developer's quick start); -1, the default, takes it from the settings
// or, in a network game, from the network.
void setLimitKol(int n);

// --- get
int getPomKtorehoOvladam(Zapas* zapas);
int getKolo(Zapas* zapas);
int getPauza(Zapas* zapas);
int getCasovacKoniec(Zapas* zapas);
