// The network settings screen: local, server or client play, server address, port, number of clients.
#pragma once
#include "nastaveniaHodnoty.h" // the values it writes and others read

// --- init / quit
void initNastaveniaSiete();
void quitNastaveniaSiete();

// --- akcia / kresli
void akciaNastaveniaSiete();
void kresliNastaveniaSiete();
void zmenNastaveniaSiete();
void zastavHladanieHier(); // the screen was left: the search for network games stops

// --- set
void setNastaveniaSieteStav(int n);
void setIPAdresaServera(const char* text);
void setPocetHracovKtoriSaPripoja(int n);
void setSietovyPortServera(int n);
