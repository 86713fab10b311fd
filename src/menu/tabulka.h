// The high-score table: ten best results in "hiscore", the new row shown in red.
#pragma once

struct Zaznam {
    char meno[32];
    int score;
};

Zaznam* zoznamTabulky(); // 11 rows: 0..9 the table, 10 a spare slot for insertion

// --- init / quit
void initTabulka();
void quitTabulka();
void nacitajTabulku();
void ulozTabulku();

// --- akcia / kresli
void akciaTabulka();
void kresliTabulka();

// --- pridaj
int vlozDoTabulky(const char* name, int score); // 1 when it entered the ten rows
void vypisTabulku();
