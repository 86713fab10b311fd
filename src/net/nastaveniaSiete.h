// The network settings screen: local, server or client play, server address, port, number of clients.
#pragma once

// --- init / quit
void initNastaveniaSiete();
void quitNastaveniaSiete();

// --- akcia / kresli
void akciaNastaveniaSiete();
void kresliNastaveniaSiete();
void zmenNastaveniaSiete();

// --- get / set
int getNastaveniaSieteStav(); // 0 none, 1 server, 2 client
void setNastaveniaSieteStav(int n);
const char* getIPAdresaServera();
void setIPAdresaServera(const char* text);
int getPocetHracovKtoriSaPripoja();
void setPocetHracovKtoriSaPripoja(int n);
int getSietovyPortServera();
void setSietovyPortServera(int n);
