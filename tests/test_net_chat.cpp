// The chat of a paused network match: history, typing from key events once the line has the
// keyboard, and the line on the wire.
#include "net_fixture.h"
#include "app.h"
#include "pisanie.h"

#include <algorithm>
#include <cstring>
#include <vector>

struct ChatTest : NetTest {
    void SetUp() override {
        NetTest::SetUp();
        nacitajLevel(Z(), level[0].riadkyLevelu); // clears the chat
        vytvorBulancov(Z(), 2, 0);
        snprintf(hrac(0)->meno, sizeof hrac(0)->meno, "Jano");
        testPustiKlavesy();
    }
    void TearDown() override {
        testPustiKlavesy();
        NetTest::TearDown();
    }
    static std::string riadok(int i) {
        char r[256];
        getChatRiadok(i, r, sizeof r);
        return r;
    }
    // One tick of the chat with these keys pressed (each the character it types).
    static void tik(std::initializer_list<std::pair<int, int>> klavesy) {
        for (auto k : klavesy)
            testStlac(k.first, k.second);
        akciaChat();
        pisanieZahod();
    }
    static void napis(const char* text) {
        testNapis(text);
        akciaChat();
        pisanieZahod();
    }
    static void enter() { tik({{SDLK_RETURN, 13}}); }
    // The line gets the keyboard (Enter), then each key is typed in a tick of its own.
    static void stlac(std::initializer_list<int> klavesy) {
        if (!chatMaKlavesnicu()) enter();
        for (int k : klavesy)
            tik({{k, k < 127 ? k : 0}});
    }
};

TEST_F(ChatTest, TheEleventhLinePushesTheFirstOut) {
    for (int i = 1; i <= 11; i++)
        chatPridajRiadok(("riadok " + std::to_string(i)).c_str());
    EXPECT_EQ(riadok(0), "riadok 2");
    EXPECT_EQ(riadok(9), "riadok 11");
    // Every line moves up by one, each time: after 25 the last ten in order.
    for (int i = 12; i <= 25; i++)
        chatPridajRiadok(("riadok " + std::to_string(i)).c_str());
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(riadok(i), "riadok " + std::to_string(16 + i)) << i;
    initChat();
    EXPECT_EQ(riadok(0), "");
}

TEST_F(ChatTest, KeysTypeInTheOrderTheyCameWithTheCharactersSdlGives) {
    zapniVypniPauzu(Z()); // the chat runs in a paused match
    enter();
    tik({{SDLK_b, 'b'}, {SDLK_a, 'a'}, {SDLK_c, 'C'}, {SDLK_1, '!'}, {SDLK_KP7, 0}, {SDLK_COMMA, ','}});
    EXPECT_STREQ(getChatPisanyRiadok(), "baC!7,");
    napis(" p_x");
    EXPECT_STREQ(getChatPisanyRiadok(), "baC!7, p_x") << "with the keyboard, P is a letter";
    tik({{SDLK_BACKSPACE, 8},
         {SDLK_HOME, 0},
         {SDLK_DELETE, 127},
         {SDLK_END, 0},
         {SDLK_LEFT, 0},
         {SDLK_y, 'y'}});
    EXPECT_STREQ(getChatPisanyRiadok(), "aC!7, py_");
    // A press counts once, however many ticks follow it.
    tik({{SDLK_z, 'z'}});
    for (int i = 0; i < 10; i++)
        akciaChat();
    EXPECT_STREQ(getChatPisanyRiadok(), "aC!7, pyz_");
}

TEST_F(ChatTest, TheTypedLineStopsWhereTheWireLineWouldBeTooLong) {
    zapniVypniPauzu(Z());
    enter();
    for (int i = 0; i < 300; i++)
        napis("a");
    // "chat " + "Jano" + ": " + text + "\n" is at most 254 characters.
    EXPECT_EQ(strlen(getChatPisanyRiadok()), 254u - 5 - 4 - 2 - 1);
    tik({{SDLK_HOME, 0}, {SDLK_b, 'b'}});
    EXPECT_EQ(getChatPisanyRiadok()[0], 'a') << "nor inserted at its start";
}

// Who has the keyboard in a paused network match: P resumes only while the chat line does not have
// it; Enter or a click on the line gives it, Escape or a click elsewhere takes it back.
TEST_F(ChatTest, TheChatLineTakesTheKeyboardOnlyWhenGivenIt) {
    setNastaveniaSieteStav(1);
    struct Krok {
        const char* co;
        std::vector<std::pair<int, int>> klavesy; // events of the tick
        int klik;                                 // 1 on the line, 2 elsewhere, 0 none
        bool drziP;                               // P held in the key state
        const char* riadok;                       // the typed line after the tick
        int pauza, klavesnica;
    } kroky[] = {
        {"a letter without the keyboard", {{SDLK_a, 'a'}}, 0, false, "", 1, 0},
        {"Enter gives it", {{SDLK_RETURN, 13}}, 0, false, "", 1, 1},
        {"P types", {{SDLK_p, 'p'}}, 0, true, "p", 1, 1},
        {"Escape gives it back", {{SDLK_ESCAPE, 27}}, 0, false, "p", 1, 0},
        {"a click on the line gives it", {}, 1, false, "p", 1, 1},
        {"letters type", {{SDLK_o, 'o'}}, 0, false, "po", 1, 1},
        {"a click elsewhere takes it", {}, 2, false, "po", 1, 0},
        {"P resumes the match", {}, 0, true, "po", 0, 0},
    };
    nacitajLevel(Z(), level[0].riadkyLevelu);
    vytvorBulancov(Z(), 2, 0);
    zapniVypniPauzu(Z());
    ASSERT_EQ(getPauza(Z()), 1);
    for (const Krok& k : kroky) {
        SCOPED_TRACE(k.co);
        for (auto e : k.klavesy)
            testStlac(e.first, e.second);
        if (k.klik) testNastavMys(1, k.klik == 1 ? 300 : 600, k.klik == 1 ? 335 : 20, SDL_BUTTON(1));
        testKlaves(SDLK_p, k.drziP);
        akciaHraSa(Z());
        pisanieZahod();
        testKlaves(SDLK_p, 0);
        testNastavMys(1, 0, 0, 0);
        for (int i = 0; i < 10; i++)
            akciaHraSa(Z()); // the pause key's own delay
        EXPECT_STREQ(getChatPisanyRiadok(), k.riadok);
        EXPECT_EQ(getPauza(Z()), k.pauza);
        EXPECT_EQ(chatMaKlavesnicu(), k.klavesnica);
    }
    testNastavMys(0, 0, 0, 0);
}

// Return on the server sends the line to the clients, with "_" for blanks, and keeps it in the history.
TEST_F(ChatTest, ReturnSendsTheLineWithUnderscores) {
    odstranBulancov(Z());
    spustiServer(1);
    Peer klient;
    ASSERT_TRUE(klient.pripoj(port));
    ASSERT_EQ(klient.citaj(6).size(), 6u); // init, meno, pauza, two pohyb, vec
    zamknute([] { snprintf(hrac(0)->meno, sizeof hrac(0)->meno, "Jano"); });
    const int slovo[] = {SDLK_a, SDLK_h, SDLK_o, SDLK_j, SDLK_SPACE, SDLK_s, SDLK_v, SDLK_e, SDLK_t};
    zamknute([&] {
        if (!getPauza(Z())) zapniVypniPauzu(Z()); // the start sequence pauses the match
        for (int k : slovo)
            stlac({k});
        tik({{SDLK_RETURN, 13}});
    });
    auto r = klient.citaj(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], "chat Jano:_ahoj_svet");
    EXPECT_EQ(riadok(0), "Jano: ahoj svet");
    EXPECT_STREQ(getChatPisanyRiadok(), "");
}

TEST_F(ChatTest, DrawsTheBoxWithTheHistory) {
    chatPridajRiadok("Jano: ahoj");
    SDL_FillRect(screen, nullptr, 0);
    kresliChat();
    // Some white text pixels in the first history row.
    int biele = 0;
    for (int y = 110; y < 130; y++)
        for (int x = 195; x < 300; x++)
            if (testPixel(x, y) == 0xFFFFFF) biele++;
    EXPECT_GT(biele, 10);
}

// Pixels of a screen region, row by row.
static std::vector<Uint32> oblast(int x0, int y0, int w, int h) {
    std::vector<Uint32> v;
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++)
            v.push_back(testPixel(x, y));
    return v;
}

// A history line longer than the box is cut at its inner edge; the typed line scrolls so that its end
// and the cursor stay in the box however long it grows.
TEST_F(ChatTest, LongLinesStayInsideTheBox) {
    SDL_FillRect(screen, nullptr, 0);
    kresliChat();
    std::vector<Uint32> prazdny = oblast(446, 100, 194, 280); // right of the text room, to the screen edge
    std::string dlhy(120, 'W');
    chatPridajRiadok(("Jano: " + dlhy).c_str());
    SDL_FillRect(screen, nullptr, 0);
    kresliChat();
    EXPECT_EQ(oblast(446, 100, 194, 280), prazdny) << "the history line runs out of the box";

    // Type a long line; each frame shows its newest letter near the right edge.
    zapniVypniPauzu(Z());
    for (int i = 0; i < 60; i++)
        stlac({SDLK_w});
    std::vector<Uint32> predtym;
    for (int k : {SDLK_a, SDLK_i}) {
        stlac({k});
        SDL_FillRect(screen, nullptr, 0);
        kresliChat(); // cursor shown (the blink counter alternates five frames on, five off)
        for (int i = 0; i < 9; i++)
            kresliChat();
        EXPECT_EQ(oblast(446, 100, 194, 280), prazdny) << "the typed line runs out of the box";
        std::vector<Uint32> koniec = oblast(400, 328, 46, 24);
        if (!predtym.empty()) {
            EXPECT_NE(koniec, predtym) << "the last letter is not visible";
        }
        predtym = koniec;
    }
}

// The match of a network game runs the chat: a new level starts it empty, the pause takes typed keys
// and shows the box with its history; a local pause shows no chat.
TEST_F(ChatTest, ThePausedNetworkMatchTypesAndShowsTheChat) {
    setNastaveniaSieteStav(1);
    chatPridajRiadok("stary riadok");
    nacitajLevel(Z(), level[0].riadkyLevelu);
    vytvorBulancov(Z(), 2, 0);
    EXPECT_EQ(riadok(0), "");
    zapniVypniPauzu(Z());
    ASSERT_EQ(getPauza(Z()), 1);
    testStlac(SDLK_RETURN, 13);
    testStlac(SDLK_a, 'a');
    akciaHraSa(Z());
    pisanieZahod();
    EXPECT_STREQ(getChatPisanyRiadok(), "a");

    chatPridajRiadok("Jano: ahoj");
    SDL_FillRect(screen, nullptr, 0);
    kresliHraSa(Z());
    int biele = 0;
    for (int y = 110; y < 130; y++)
        for (int x = 195; x < 300; x++)
            if (testPixel(x, y) == 0xFFFFFF) biele++;
    EXPECT_GT(biele, 10) << "the pause shows no chat history";

    setNastaveniaSieteStav(0);
    testStlac(SDLK_b, 'b');
    akciaHraSa(Z());
    pisanieZahod();
    EXPECT_STREQ(getChatPisanyRiadok(), "a") << "a local pause types into the chat";
}

// Escape while the chat line has the keyboard only gives it back: the network match goes on.
TEST_F(ChatTest, EscapeWhileTypingKeepsTheMatch) {
    setNastaveniaSieteStav(1);
    miesto_v_hre = MIESTO_HRA;
    zapniVypniPauzu(Z());
    enter();
    ASSERT_EQ(chatMaKlavesnicu(), 1);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.unicode = 27;
    spracujUdalost(&e);
    pisanieZahod();
    EXPECT_EQ(chatMaKlavesnicu(), 0);
    EXPECT_EQ(miesto_v_hre, (unsigned)MIESTO_HRA);
    EXPECT_EQ(getKoniecSiete(), 0);
    EXPECT_EQ(getPauza(Z()), 1);
}

// White pixels of history row i of the box.
static int bieleVRade(int i) {
    int biele = 0;
    for (int y = 110 + 20 * i; y < 130 + 20 * i; y++)
        for (int x = 195; x < 445; x++)
            if (testPixel(x, y) == 0xFFFFFF) biele++;
    return biele;
}

// A long line wraps over as many rows as it needs, at its blanks or inside a word wider than a row;
// with more rows than the box holds, the newest stay.
TEST_F(ChatTest, LongLinesWrapOverTheRows) {
    struct Pripad {
        const char* co;
        std::string riadok;
        int radov; // rows with text
    } pripady[] = {
        {"a short line", "Jano: ahoj", 1},
        {"words", "Jano: " + [] {
             std::string s;
             for (int i = 0; i < 12; i++)
                 s += "slovo" + std::to_string(i) + " ";
             return s;
         }(), 3},
        {"one word wider than a row", "Jano:" + std::string(60, 'W'), 4},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        initChat();
        chatPridajRiadok(p.riadok.c_str());
        SDL_FillRect(screen, nullptr, 0);
        kresliChat();
        int radov = 0;
        for (int i = 0; i < 10; i++)
            radov += bieleVRade(i) > 10;
        EXPECT_GE(radov, p.radov > 1 ? 2 : 1);
        EXPECT_LE(radov, p.radov + 1);
        EXPECT_EQ(bieleVRade(radov), 0) << "rows with text follow each other";
        std::vector<Uint32> vpravo = oblast(446, 100, 194, 280);
        EXPECT_TRUE(std::all_of(vpravo.begin(), vpravo.end(), [](Uint32 c) { return c != 0xFFFFFF; }))
            << "text right of the box";
    }
    // Ten long lines: the box shows the newest rows, the last of the last line at its bottom row.
    initChat();
    for (int i = 0; i < 10; i++)
        chatPridajRiadok(("Jano: " + std::string(40, 'W') + " " + std::to_string(i)).c_str());
    SDL_FillRect(screen, nullptr, 0);
    kresliChat();
    for (int i = 0; i < 10; i++)
        EXPECT_GT(bieleVRade(i), 10) << "row " << i;
}
