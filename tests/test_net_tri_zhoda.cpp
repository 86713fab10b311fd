// Three of our machines over a link of 50 ms each way agree on what one machine judges for all: the
// server takes a 4x bonus, and its four-way shot kills both clients in the same moment, the one on the
// right standing just before a solid urn. Each client judges its own death and claims the point and,
// when it comes back, the round: the claims cross on the way. The urn is hit only where the shot flies
// on past the victim. Then a client puts an item on its own field only, and the pause's digest names it.
#include "net_tri_fixture.h"

#include "animacia.h"
#include "oznamy.h"
#include "zaznamBulanca.h"
#include "zhoda.h"
#include "zhodaZapasu.h"

#include <set>
#include <string>

namespace {

using namespace tri;

const char* const LEVEL = "TITLE en Net\n"
                          "ADD 0 0 640 10 0 0 640 10 1 wall.png\n"
                          "ANIMACIA 416 280 40 40 2 4 8 1 0 1 1 urna.png\n";

int hracskychStriel() {
    int n = 0;
    for (Strela* s = P()->zoznamStrel; s; s = s->next)
        if (s->mimo == 0 && s->strelec >= 0) n++;
    return n;
}

bool menoJe(int id, const char* meno) {
    return strcmp(Stroj::hrac(id)->meno, meno) == 0;
}

void premenuj(int rola, const char* meno) {
    char riadok[64];
    snprintf(riadok, sizeof riadok, "meno %d %s", rola, meno);
    snprintf(Stroj::hrac(rola)->meno, sizeof Stroj::hrac(rola)->meno, "%s", meno);
    if (rola == 0)
        odosliOstatnymClientom(riadok, nullptr);
    else
        odosliServeru(riadok);
}

// What must be alike on every machine: scores, the round, the urn, every player's weapon, ammunition
// and bonus, and the items (the server adds one when a round ends).
std::string spolocne() {
    std::string r = "kolo " + std::to_string(getKolo(Z()));
    for (int i = 0; i < 3; i++) {
        const Bulanec* b = Stroj::hrac(i);
        r += " | " + std::to_string(b->score) + " z" + std::to_string(b->zbran) + " b" +
             std::to_string(b->bonus);
        for (int n : b->naboje)
            r += " " + std::to_string(n);
    }
    // The shot the right-hand client reports has met the urn here first: there is nothing to remove.
    r += " | not found " + std::to_string(P()->nenajdenych);
    Animacia* u = najdiAnimaciu(P(), 416, 280);
    r += u ? (u->snimka >= u->slucka ? " | urn hit" : " | urn whole") : " | urn gone";
    std::set<std::string> veci; // machines may add them in other orders
    for (Vec* v = P()->zoznamVeci; v; v = v->next)
        if (v->mimo == 0 && v->typ != VEC_VYBUCH)
            veci.insert(" | item " + std::to_string(v->typ) + " " + std::to_string(v->x) + " " +
                        std::to_string(v->y));
    for (const std::string& v : veci)
        r += v;
    return r;
}

// The differences this machine's digests found, by part.
std::string rozdiely() {
    std::string r = "differ";
    for (int i = 0; i < ZhodaZapasu::CASTI; i++)
        r += " " + std::to_string(Z()->zhoda.rozdielyCasti[i]);
    return r + " compared " + std::to_string(Z()->zhoda.porovnani > 0);
}

int hraj(int rola, int portServera, int portLinky, int prikaz, int vysledok) {
    Stroj m;
    spustiStroj(&m, rola, LEVEL, portServera, portLinky);
    static const int X[3] = {300, 400, 200}, SMER[3] = {6, 4, 6};
    int krok = 0;
    bool zomrel[3] = {false, false, false};
    Koniec k{rola, prikaz, vysledok};
    for (int t = 0; t < 20000; t++) {
        taktSiete();
        taktZhody();
        bool dalej = true;
        NetTest::zamknute([&] {
            Bulanec* ja = P()->armadaBulancov && miesto_v_hre == MIESTO_HRA ? Stroj::hrac(rola) : nullptr;
            if (!ja) return;
            bool umiestneni = true;
            for (int i = 0; i < 3; i++)
                umiestneni = umiestneni && Stroj::hrac(i)->smer != 0;
            for (int i = 1; i < 3; i++)
                zomrel[i] = zomrel[i] || Stroj::hrac(i)->mrtvy != 0;
            // Both clients have died and come back, as this machine has heard.
            bool vratiliSa =
                zomrel[1] && zomrel[2] && Stroj::hrac(1)->mrtvy == 0 && Stroj::hrac(2)->mrtvy == 0;
            if (krok == 0 && (rola == 0 || umiestneni)) {
                Stroj::postav(ja, X[rola], 300, SMER[rola]);
                oznamPohyb(ja);
                krok = 1;
            } else if (krok == 1 && rola == 0 && Stroj::hrac(1)->x == X[1] && Stroj::hrac(2)->x == X[2]) {
                zapniVypniPauzu(Z());
                oznamPauzu(getPauza(Z()));
                oznamVec(290, 290, BONUS_4X); // under the server's own figure: it takes it next tick
                pridajVec(P(), 290, 290, BONUS_4X, nullptr);
                krok = 2;
            } else if (krok == 1 && rola != 0 && getPauza(Z()) == 0 && Stroj::hrac(0)->bonus == BONUS_4X) {
                premenuj(rola, "videl"); // the server's bonus has come here
                krok = 2;
            } else if (krok == 2 && rola == 0 && menoJe(1, "videl") && menoJe(2, "videl")) {
                klavesaAkcia(Z(), ja, 0);
                krok = 3;
            } else if (krok == 2 && rola != 0 && ja->mrtvy != 0) {
                krok = 3;
            } else if (krok == 3 && rola == 0) {
                krok = 4;
            } else if (krok == 3 && rola != 0 && vratiliSa && hracskychStriel() == 0) {
                // Both have come back and every shot has gone: client 2 puts an item on its own field.
                if (rola == 2) pridajVec(P(), 500, 60, ZBRAN_LASSER, nullptr);
                if (rola != 0) premenuj(rola, "hotovo");
                krok = 4;
            } else if (krok == 4 && rola == 0 && menoJe(1, "hotovo") && menoJe(2, "hotovo")) {
                zapniVypniPauzu(Z());
                oznamPauzu(getPauza(Z()));
                krok = 5;
            } else if (krok == 4 && rola != 0 && getPauza(Z()) && Z()->zhoda.porovnaneCasti == ZHODA_VSETKO) {
                premenuj(rola, "porovnal"); // the pause's digest has been answered
                krok = 5;
                k.hotove();
            } else if (krok == 5 && rola == 0 && menoJe(1, "porovnal") && menoJe(2, "porovnal")) {
                k.hotove();
            }
            if (krok >= 2 && !getPauza(Z())) akciaHraSa(Z());
            dalej = k.pokracuj([] { return spolocne() + " | " + rozdiely(); });
        });
        if (!dalej) {
            k.cakajNaOdchod();
            break;
        }
        k.skontrolujPrikaz();
        SDL_Delay(20); // about the game's own tick
    }
    m.TearDown();
    return 0;
}

} // namespace

TEST(TriStroje, PickUpsUrnHitsAndCrossedClaimsAgreeOnEveryMachineAndADigestNamesAPlantedItem) {
    std::string vysledky[3];
    hrajTroch(hraj, vysledky);
    if (HasFatalFailure()) return;
    std::string spolocny[3], rozdiel[3];
    for (int r = 0; r < 3; r++) {
        size_t i = vysledky[r].find(" | differ");
        ASSERT_NE(i, std::string::npos) << vysledky[r];
        spolocny[r] = vysledky[r].substr(0, i);
        rozdiel[r] = vysledky[r].substr(i + 3, vysledky[r].find('\n') - i - 3);
    }
    // Two kills and two rounds; the urn went; the bonus was the server's; the items agree but for the
    // planted one.
    EXPECT_EQ(spolocny[0].substr(0, 11), "kolo 2 | 2 ") << spolocny[0];
    EXPECT_NE(spolocny[0].find(" b10 "), std::string::npos) << spolocny[0];
    EXPECT_NE(spolocny[0].find("| not found 0 | urn gone"), std::string::npos) << spolocny[0];
    EXPECT_EQ(spolocny[1], spolocny[0]);
    std::string bezZasadenej = spolocny[2];
    size_t zasadena = bezZasadenej.find(" | item 4 500 60");
    ASSERT_NE(zasadena, std::string::npos) << spolocny[2];
    bezZasadenej.erase(zasadena, strlen(" | item 4 500 60"));
    EXPECT_EQ(bezZasadenej, spolocny[0]);
    // Only the planted item differs: on its machine and on the server that compared its answers (a
    // round's end may have been compared after it was planted, too).
    EXPECT_EQ(rozdiel[1], "differ 0 0 0 0 0 compared 1");
    int casti[ZhodaZapasu::CASTI] = {}, porovnal = 0;
    ASSERT_EQ(sscanf(rozdiel[2].c_str(), "differ %d %d %d %d %d compared %d", &casti[0], &casti[1], &casti[2],
                     &casti[3], &casti[4], &porovnal),
              6)
        << rozdiel[2];
    EXPECT_GE(casti[ZHODA_VECI], 1) << rozdiel[2];
    for (int i = 0; i < ZhodaZapasu::CASTI; i++)
        if (i != ZHODA_VECI) {
            EXPECT_EQ(casti[i], 0) << rozdiel[2];
        }
    EXPECT_EQ(rozdiel[0], rozdiel[2]) << "the server names client 2's item as client 2 does";
}
