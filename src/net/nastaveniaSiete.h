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
// The program switched to screen miesto: the network screen, when first opened, offers the server
// last joined in its fields; a client's switch to the match (its join) remembers that server.
void prechodObrazovkySiete(unsigned int miesto);
// Joins the server of the address and port fields as a client (Next, a double click in the list).
void pripojKServeru();

// --- set
void setNastaveniaSieteStav(int n);
void setIPAdresaServera(const char* text);
void setPocetHracovKtoriSaPripoja(int n);
void setSietovyPortServera(int n);
