// The chat of a paused network match: history, typing by held keys, and the line on the wire.
#include "net_fixture.h"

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
    // Holds the keys for one tick of the chat, then lets them go and waits out the typing delay.
    static void stlac(std::initializer_list<int> klavesy) {
        for (int k : klavesy)
            testKlaves(k, 1);
        akciaChat();
        for (int k : klavesy)
            testKlaves(k, 0);
        for (int i = 0; i < 5; i++)
            akciaChat();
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

TEST_F(ChatTest, KeysTypeLettersInOrderShiftDigitsAndKeypad) {
    stlac({SDLK_b, SDLK_a}); // both in one tick, in alphabetical order
    EXPECT_STREQ(getChatPisanyRiadok(), "ab");
    stlac({SDLK_LSHIFT, SDLK_c, SDLK_1});
    EXPECT_STREQ(getChatPisanyRiadok(), "abC1");
    stlac({SDLK_KP7});
    stlac({SDLK_SPACE});
    stlac({SDLK_p}); // the pause key is never typed
    EXPECT_STREQ(getChatPisanyRiadok(), "abC17 ");
    stlac({SDLK_BACKSPACE});
    EXPECT_STREQ(getChatPisanyRiadok(), "abC17");
}

TEST_F(ChatTest, AHeldKeyRepeatsEveryFiveTicks) {
    testKlaves(SDLK_x, 1);
    for (int i = 0; i < 11; i++)
        akciaChat();
    testKlaves(SDLK_x, 0);
    EXPECT_STREQ(getChatPisanyRiadok(), "xxx"); // ticks 0, 5 and 10
}

TEST_F(ChatTest, TheTypedLineStopsWhereTheWireLineWouldBeTooLong) {
    testKlaves(SDLK_a, 1);
    for (int i = 0; i < 6 * 300; i++)
        akciaChat();
    testKlaves(SDLK_a, 0);
    // "chat " + "Jano" + ": " + text + "\n" is at most 254 characters.
    EXPECT_EQ(strlen(getChatPisanyRiadok()), 254u - 5 - 4 - 2 - 1);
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
        for (int k : slovo)
            stlac({k});
        stlac({SDLK_RETURN});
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
    testKlaves(SDLK_a, 1);
    akciaHraSa(Z());
    testKlaves(SDLK_a, 0);
    for (int i = 0; i < 5; i++)
        akciaHraSa(Z());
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
    testKlaves(SDLK_b, 1);
    akciaHraSa(Z());
    testKlaves(SDLK_b, 0);
    EXPECT_STREQ(getChatPisanyRiadok(), "a") << "a local pause types into the chat";
}
