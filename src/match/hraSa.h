// The match screen: its tick and frame, rounds and pause, the keyboard, levels, shooting and spawning.
#pragma once
#include "geometria.h"

#include <SDL/SDL.h>

struct Bulanec;

// --- init / quit
void initHraSa();
void quitHraSa();

// --- akcia / kresli
void akciaHraSa();
void kresliHraSa();
void klavesnica();
void klavesaAkcia(Bulanec* player, int akcia); // akcia: direction 2, 4, 6, 8 or 0 = fire

// --- level start and end
void nacitajLevel(char** lines);
void vytvorBulancov(int pocet, int id);
void odstranBulancov();
void quitLevel(); // ends the match: reports it (nastavKoniecZapasu), then frees it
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
};
void nastavSietZapasu(const SietZapasu* siet);
// Frees what a match holds (players, field lists, chat, background, own music) and stays on the screen.
void uvolniZapas();
// Names the next level that nacitajLevel loads in its messages about bad lines and a full field
// (for that one load; without it the messages just say "level").
void setNazovLevelu(const char* nazov);
const char* getMenoLevelu(); // the loaded level's name as given, "" when none was
int getLimitKol();           // the rounds the running match plays

// --- shooting and spawning
void strielbaBulanec(Bulanec* player);
void pridajMinu(Bulanec* player);
void pridajZbran();
int isVolnyPriestor(int x, int y, int w, int h);
void volnyPriestor(int* x, int* y, int w, int h);

// --- rounds and pause
void zvysKolo();
void setKolo(int n);
void zapniVypniPauzu();
// Fixes the round limit (tests, a developer's quick start); -1, the default, takes it from the settings
// or, in a network game, from the network.
void setLimitKol(int n);

// --- get
int getPomKtorehoOvladam();
int getKolo();
int getPauza();
int getCasovacKoniec();
