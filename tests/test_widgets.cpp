// Buttons, labels, check boxes and text fields driven tick by tick with the mouse seam and the key array.
#include "testenv.h"
#include "interface.h"
#include "widget_button.h"
#include "widget_check.h"
#include "widget_label.h"
#include "pisanie.h"
#include "widget_textfield.h"
#include "riadokTextu.h"

#include <SDL/SDL_image.h>
#include <string>
#include <vector>

namespace {

struct Widgety : SdlTest {
    void SetUp() override {
        SdlTest::SetUp();
        initButton();
        initCheck();
        initTextfield();
    }
    void TearDown() override {
        quitButton();
        quitCheck();
        quitTextfield();
        testPustiKlavesy();
        SdlTest::TearDown();
    }
};

void mys(int x, int y, int drzi) {
    testNastavMys(1, x, y, drzi ? SDL_BUTTON(1) : 0);
}

// One tick of a screen with buttons: the lock, the question, then the frame that registers presses.
int tikButton(Button* b) {
    akciaButton();
    int r = isKlik(b);
    kresliButton(b);
    return r;
}

void cierna() {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
}

// Brightest channel value inside a rectangle of the screen.
int najjasnejsi(int x, int y, int w, int h) {
    int m = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) {
            Uint32 p = testPixel(i, j);
            int v = std::max({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
            m = std::max(m, v);
        }
    return m;
}

} // namespace

TEST_F(Widgety, ButtonBorderIsNotInside) {
    // (x, y) of the mouse relative to a button at (100, 100) and whether a held press registers.
    struct Pripad {
        int x, y, dnu;
    } pripady[] = {{100, 116, 0}, {101, 116, 1}, {224, 116, 1}, {225, 116, 0},
                   {150, 100, 0}, {150, 101, 1}, {150, 131, 1}, {150, 132, 0}};
    for (const Pripad& p : pripady) {
        Button* b = newButton(100, 100, "Ok");
        mys(p.x, p.y, 1);
        kresliButton(b);
        EXPECT_EQ(b->klik, p.dnu) << "mouse at " << p.x << "," << p.y;
        destroyButton(b);
    }
}

TEST_F(Widgety, ClickLockDropsASecondButtonForTenTicks) {
    Button* a = newButton(0, 0, "A");
    Button* b = newButton(200, 0, "B");
    mys(50, 10, 1);
    kresliButton(a);
    akciaButton();
    EXPECT_EQ(isKlik(a), 1);
    mys(50, 10, 0);
    for (int t = 0; t < 4; t++) {
        akciaButton();
        EXPECT_EQ(isKlik(b), 0);
        kresliButton(b);
    }
    // Five ticks after A, B is pressed: the press is dropped, not kept for later.
    mys(250, 10, 1);
    kresliButton(b);
    akciaButton();
    EXPECT_EQ(isKlik(b), 0);
    mys(250, 10, 0);
    int neskor = 0;
    for (int t = 0; t < 20; t++)
        neskor += tikButton(b);
    EXPECT_EQ(neskor, 0) << "a dropped press came back later";
    // Once the lock has run out a press of B counts.
    mys(250, 10, 1);
    kresliButton(b);
    EXPECT_EQ(tikButton(b), 1);
    destroyButton(a);
    destroyButton(b);
}

TEST_F(Widgety, HeldButtonClicksEveryTenTicks) {
    Button* b = newButton(10, 10, "Drz");
    mys(50, 20, 1);
    kresliButton(b);
    std::vector<int> kliky;
    for (int t = 0; t < 35; t++)
        if (tikButton(b)) kliky.push_back(t);
    ASSERT_EQ(kliky.size(), 4u);
    for (size_t i = 1; i < kliky.size(); i++)
        EXPECT_EQ(kliky[i] - kliky[i - 1], 10);
    destroyButton(b);
}

TEST_F(Widgety, ButtonQueuesItsRectangleAndShowsHover) {
    Button* b = newButton(100, 100, "Ok");
    mys(0, 0, 0);
    cierna();
    kresliButton(b);
    ASSERT_NE(zoznamPrekresli, nullptr);
    EXPECT_EQ(zoznamPrekresli->x, 90);
    EXPECT_EQ(zoznamPrekresli->y, 90);
    EXPECT_EQ(zoznamPrekresli->w, 145);
    EXPECT_EQ(zoznamPrekresli->h, 145);
    quitPrekresli();
    // The two looks differ somewhere inside the button (the pictures must have loaded).
    std::vector<Uint32> normal, nad;
    for (int i = 102; i < 223; i += 3)
        normal.push_back(testPixel(i, 104));
    mys(160, 116, 0);
    cierna();
    kresliButton(b);
    for (int i = 102; i < 223; i += 3)
        nad.push_back(testPixel(i, 104));
    EXPECT_NE(normal, nad);
    destroyButton(b);
}

TEST_F(Widgety, LabelPositions) {
    Label* l = newLabel(-1, -3, -2, "Pomanci");
    ASSERT_GT(l->w, 0);
    EXPECT_EQ(l->x, 320 - l->w / 2);
    EXPECT_EQ(l->y, 480 - l->h);
    Label* r = newLabel(-3, -1, -1, "Pomanci");
    EXPECT_EQ(r->x, 640 - r->w);
    EXPECT_EQ(r->y, 240 - r->h / 2);
    Label* z = newLabel(-2, -2, -2, "x");
    EXPECT_EQ(z->x, 0);
    EXPECT_EQ(z->y, 0);

    // A left-aligned label with x = -1 stands centred on the screen.
    cierna();
    kresliLabel(l);
    EXPECT_GT(najjasnejsi(l->x, l->y, l->w, l->h), 200);
    EXPECT_EQ(najjasnejsi(0, l->y, l->x - 1, l->h), 0);
    EXPECT_EQ(najjasnejsi(l->x + l->w + 1, l->y, 640 - l->x - l->w - 1, l->h), 0);

    // A changed text is measured again.
    int w = l->w;
    snprintf(l->text, sizeof l->text, "%s", "Pomanci Pomanci Pomanci");
    zmenLabel(l);
    EXPECT_GT(l->w, w);
    destroyLabel(l);
    destroyLabel(r);
    destroyLabel(z);
}

TEST_F(Widgety, RightAlignedLabelEndsAtItsAnchorAndGreyWhenInactive) {
    Label* l = newLabel(220, 50, -3, "Skore 77");
    cierna();
    kresliLabel(l);
    EXPECT_GT(najjasnejsi(220 - l->w, 50, l->w, l->h), 200);
    EXPECT_EQ(najjasnejsi(221, 50, 100, l->h), 0);
    l->aktivny = 0;
    cierna();
    kresliLabel(l);
    int sivy = najjasnejsi(220 - l->w, 50, l->w, l->h);
    EXPECT_GT(sivy, 60);
    EXPECT_LE(sivy, 128);
    destroyLabel(l);
}

TEST_F(Widgety, CheckToggleLockAndHold) {
    Check* c = newCheck(100, 100, 0);
    // A short press toggles once.
    mys(112, 112, 1);
    akciaCheck(c);
    mys(112, 112, 0);
    for (int t = 0; t < 30; t++)
        akciaCheck(c);
    EXPECT_EQ(c->stav, 1);
    EXPECT_EQ(isZmenilStav(c), 1);
    EXPECT_EQ(isZmenilStav(c), 0);
    // A held press toggles every 10 ticks: ticks 0, 10, 20.
    mys(112, 112, 1);
    int zmeny = 0;
    for (int t = 0; t < 21; t++) {
        int pred = c->stav;
        akciaCheck(c);
        zmeny += c->stav != pred;
    }
    EXPECT_EQ(zmeny, 3);
    // The border line is outside.
    Check* d = newCheck(200, 200, 0);
    for (int xy : {200, 225}) {
        mys(xy, 212, 1);
        akciaCheck(d);
        mys(212, xy, 1);
        akciaCheck(d);
    }
    EXPECT_EQ(d->stav, 0);
    // A disabled box ignores presses.
    d->aktivny = 0;
    mys(212, 212, 1);
    for (int t = 0; t < 15; t++)
        akciaCheck(d);
    EXPECT_EQ(d->stav, 0);
    EXPECT_EQ(isZmenilStav(d), 0);
    destroyCheck(c);
    destroyCheck(d);
}

TEST_F(Widgety, CheckCellsFollowStateAndDisabled) {
    SDL_Surface* pas = IMG_Load("./image/skrk.png");
    if (!pas) GTEST_SKIP() << "no skrk.png yet";
    SDL_Surface* ref = SDL_DisplayFormatAlpha(pas);
    SDL_FreeSurface(pas);
    struct Pripad {
        int stav, aktivny, bunka;
    } pripady[] = {{1, 1, 0}, {0, 1, 25}, {1, 0, 50}, {0, 0, 75}};
    SDL_Surface* cakane = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0, 0, 0, 0);
    SDL_Surface* ulozene = screen;
    for (const Pripad& p : pripady) {
        Check* c = newCheck(10, 10, p.stav);
        c->aktivny = p.aktivny;
        mys(300, 300, 0);
        cierna();
        kresliCheck(c);
        screen = SDL_DisplayFormat(cakane);
        SDL_FillRect(screen, nullptr, 0);
        SDL_Rect zdroj = {(Sint16)p.bunka, 0, 25, 25}, kam = {10, 10, 0, 0};
        SDL_BlitSurface(ref, &zdroj, screen, &kam);
        std::vector<Uint32> ocakavane;
        for (int y = 10; y < 35; y++)
            for (int x = 10; x < 35; x++)
                ocakavane.push_back(testPixel(x, y));
        SDL_FreeSurface(screen);
        screen = ulozene;
        std::vector<Uint32> nakreslene;
        for (int y = 10; y < 35; y++)
            for (int x = 10; x < 35; x++)
                nakreslene.push_back(testPixel(x, y));
        EXPECT_EQ(nakreslene, ocakavane) << "cell " << p.bunka;
        destroyCheck(c);
    }
    SDL_FreeSurface(cakane);
    SDL_FreeSurface(ref);
}

TEST_F(Widgety, CheckDescriptionSplitsAtLessThan) {
    Check* c = newCheck(10, 10, 1);
    setCheckPopis(c, 300, 300, "Rychlost<Bezi dvakrat rychlejsie");
    int h = TTF_FontHeight(g_font);
    // Not under the mouse: nothing.
    mys(400, 400, 0);
    cierna();
    kresliCheck(c);
    EXPECT_EQ(najjasnejsi(300, 300, 300, 45), 0);
    // Under the mouse: the first line at 300 and the second 20 lower, both white.
    mys(20, 20, 0);
    cierna();
    kresliCheck(c);
    EXPECT_GT(najjasnejsi(300, 300, 300, 18), 200);
    EXPECT_GT(najjasnejsi(300, 321, 300, h - 2), 200);
    // The first line is shorter than the second: it ends before the second does.
    int koniec1 = 0, koniec2 = 0;
    for (int x = 300; x < 640; x++) {
        if (najjasnejsi(x, 300, 1, 19) > 100) koniec1 = x;
        if (najjasnejsi(x, 321, 1, h - 2) > 100) koniec2 = x;
    }
    EXPECT_LT(koniec1 + 30, koniec2);
    // Without "<" there is a single line.
    setCheckPopis(c, 300, 300, "Jeden riadok");
    cierna();
    kresliCheck(c);
    EXPECT_GT(najjasnejsi(300, 300, 300, 18), 200);
    EXPECT_EQ(najjasnejsi(300, 300 + h + 1, 300, 40), 0);
    // A disabled box shows no description.
    c->aktivny = 0;
    cierna();
    kresliCheck(c);
    EXPECT_EQ(najjasnejsi(300, 300, 300, 45), 0);
    destroyCheck(c);
}

namespace {

// One key of a case: a code and the character it types (0: none).
struct K {
    int sym, znak;
};
const K BACKSPACE{SDLK_BACKSPACE, 8}, DELETE{SDLK_DELETE, 127}, LEFT{SDLK_LEFT, 0}, RIGHT{SDLK_RIGHT, 0},
    HOME{SDLK_HOME, 0}, END{SDLK_END, 0};

// A field at (100, 100) with the focus taken by a click; the keys are pressed in one tick, and the
// field then runs the given ticks more with nothing pressed.
std::string napis(std::initializer_list<K> klavesy, int tiky, const char* zaciatok = "") {
    Textfield* t = newTextfield(100, 100, zaciatok);
    mys(150, 116, 1);
    akciaTextfield(t);
    mys(150, 116, 0);
    EXPECT_EQ(t->zvoleny, 1);
    for (K k : klavesy)
        testStlac(k.sym, k.znak);
    akciaTextfield(t);
    pisanieZahod();
    for (int i = 0; i < tiky; i++)
        akciaTextfield(t);
    std::string r = t->text;
    destroyTextfield(t);
    return r;
}

} // namespace

TEST_F(Widgety, TextfieldTypingRules) {
    struct Pripad {
        const char* co;
        std::initializer_list<K> klavesy;
        const char* zaciatok;
        const char* vysledok;
    } pripady[] = {
        {"digit", {{SDLK_5, '5'}}, "", "5"},
        {"keypad digit without Num Lock", {{SDLK_KP5, 0}}, "", "5"},
        {"letter", {{SDLK_a, 'a'}}, "", "a"},
        {"the character SDL gives, capitals too", {{SDLK_a, 'A'}}, "", "A"},
        {"space is a blank", {{SDLK_SPACE, ' '}}, "a", "a "},
        {"comma and dot", {{SDLK_COMMA, ','}, {SDLK_PERIOD, '.'}}, "127", "127,."},
        {"keys in the order they came", {{SDLK_b, 'b'}, {SDLK_a, 'a'}, {SDLK_KP1, 0}}, "", "ba1"},
        {"the same key twice in a tick", {{SDLK_a, 'a'}, {SDLK_a, 'a'}}, "", "aa"},
        {"backspace and a letter in one tick", {BACKSPACE, {SDLK_a, 'a'}}, "xyz", "xya"},
        {"backspace on empty", {BACKSPACE}, "", ""},
        {"left, then insert", {LEFT, {SDLK_b, 'b'}}, "ac", "abc"},
        {"the cursor moves on with what it types", {LEFT, {SDLK_x, 'x'}, {SDLK_y, 'y'}}, "ab", "axyb"},
        {"home, then insert", {HOME, {SDLK_x, 'x'}}, "abc", "xabc"},
        {"home, end, then insert", {HOME, END, {SDLK_d, 'd'}}, "abc", "abcd"},
        {"delete at the cursor", {HOME, DELETE}, "abc", "bc"},
        {"delete at the end does nothing", {DELETE}, "abc", "abc"},
        {"backspace at the cursor", {LEFT, BACKSPACE}, "abc", "ac"},
        {"right stops at the end", {HOME, RIGHT, RIGHT, RIGHT, RIGHT, {SDLK_x, 'x'}}, "ab", "abx"},
        {"left stops at the start", {LEFT, LEFT, LEFT, {SDLK_x, 'x'}}, "a", "xa"},
        {"control characters are not typed", {{SDLK_a, 1}, {SDLK_TAB, 9}}, "a", "a"},
        {"non-ASCII is not typed", {{SDLK_WORLD_0, 0xE1}}, "a", "a"},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(napis(p.klavesy, 0, p.zaciatok), p.vysledok) << p.co;
}

// Every press counts once, however many ticks pass; every printable ASCII character can be typed.
TEST_F(Widgety, TextfieldTypesEachPressOnceAndEveryPrintableCharacter) {
    EXPECT_EQ(napis({{SDLK_a, 'a'}}, 11), "a");
    std::string vsetky;
    for (int c = 32; c < 127; c++)
        vsetky += (char)c;
    Textfield* t = newTextfield(100, 100, "");
    t->zvoleny = 1;
    mys(0, 0, 0);
    testNapis(vsetky.substr(0, 60).c_str());
    akciaTextfield(t);
    pisanieZahod();
    testNapis(vsetky.substr(60).c_str());
    akciaTextfield(t);
    pisanieZahod();
    EXPECT_EQ(t->text, vsetky);
    destroyTextfield(t);
}

TEST_F(Widgety, TextfieldNeverGrowsPast255) {
    std::string plny(254, 'x');
    EXPECT_EQ(napis({{SDLK_a, 'a'}}, 0, plny.c_str()), plny + "a");
    std::string cely(255, 'x');
    EXPECT_EQ(napis({{SDLK_a, 'a'}}, 0, cely.c_str()), cely);
    EXPECT_EQ(napis({HOME, {SDLK_a, 'a'}}, 0, cely.c_str()), cely) << "nor at its start";
    EXPECT_EQ(napis({BACKSPACE}, 0, cely.c_str()), std::string(254, 'x'));
}

TEST_F(Widgety, TextfieldFocusAndDisabled) {
    Textfield* t = newTextfield(100, 100, "ab");
    testStlac(SDLK_c, 'c');
    mys(0, 0, 0);
    akciaTextfield(t);
    pisanieZahod();
    EXPECT_STREQ(t->text, "ab") << "typed without focus";
    mys(100, 116, 1); // the border line is outside
    akciaTextfield(t);
    EXPECT_EQ(t->zvoleny, 0);
    mys(209, 131, 1);
    akciaTextfield(t);
    EXPECT_EQ(t->zvoleny, 1);
    EXPECT_STREQ(t->text, "ab") << "a key of an earlier tick typed late";
    testStlac(SDLK_c, 'c');
    akciaTextfield(t);
    pisanieZahod();
    EXPECT_STREQ(t->text, "abc");
    // A click anywhere else takes the focus and the cursor away.
    mys(400, 400, 1);
    testStlac(SDLK_d, 'd');
    akciaTextfield(t);
    pisanieZahod();
    EXPECT_EQ(t->zvoleny, 0);
    EXPECT_STREQ(t->text, "abc");
    // A disabled field takes nothing.
    mys(150, 116, 1);
    akciaTextfield(t);
    EXPECT_EQ(t->zvoleny, 1);
    t->aktivny = 0;
    testStlac(SDLK_c, 'c');
    akciaTextfield(t);
    pisanieZahod();
    EXPECT_STREQ(t->text, "abc");
    destroyTextfield(t);
}

TEST_F(Widgety, TextfieldCursorBlinksFiveFramesOnFiveOff) {
    Textfield* t = newTextfield(100, 100, "");
    t->zvoleny = 1;
    mys(0, 0, 0);
    // The cursor ">" is the only text; frames equal to the first one show it.
    auto snimka = [&] {
        cierna();
        kresliTextfield(t);
        std::vector<Uint32> v;
        for (int y = 100; y < 132; y++)
            for (int x = 108; x < 130; x++)
                v.push_back(testPixel(x, y));
        return v;
    };
    std::vector<Uint32> prva = snimka();
    std::string vzor = "1";
    for (int i = 1; i < 20; i++)
        vzor += snimka() == prva ? '1' : '0';
    EXPECT_EQ(vzor, "11111000001111100000");
    ASSERT_NE(zoznamPrekresli, nullptr);
    EXPECT_EQ(zoznamPrekresli->w, 130);
    EXPECT_EQ(zoznamPrekresli->h, 52);
    quitPrekresli();
    destroyTextfield(t);
}

// The ranked tables' columns: whatever the names, the rank ends at its column, the name starts at its
// own and is cut before the score, and the score ends at its column.
TEST_F(Widgety, TableRowColumnsAreMeasuredNotCounted) {
    struct Pripad {
        const char* poradie;
        const char* meno;
        const char* skore;
    } pripady[] = {{"1.", "Jano", "7"},
                   {"10.", "Жанна", "1234"},
                   {"3.", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "55"},
                   {"4.", "iiiiiiii", "0"}};
    const StlpceTabulky& s = stlpceTabulky;
    for (const Pripad& p : pripady) {
        SDL_FillRect(screen, nullptr, 0);
        kresliRiadokTabulky(&s, 100, p.poradie, p.meno, p.skore, RIADOK_BIELY);
        // Columns holding ink in the row, left to right.
        std::vector<int> stlpce;
        for (int x = 0; x < 640; x++)
            for (int y = 100; y < 124; y++)
                if (testPixel(x, y) != 0) {
                    stlpce.push_back(x);
                    break;
                }
        ASSERT_FALSE(stlpce.empty()) << p.meno;
        auto ink = [&](int od, int po) { // does any column in [od, po) hold ink?
            for (int x : stlpce)
                if (x >= od && x < po) return true;
            return false;
        };
        EXPECT_TRUE(ink(s.poradieX - 4, s.poradieX)) << p.meno << ": the rank ends at its column";
        EXPECT_FALSE(ink(s.poradieX + 1, s.menoX)) << p.meno;
        EXPECT_TRUE(ink(s.menoX, s.menoX + 4)) << p.meno << ": the name starts at its column";
        EXPECT_TRUE(ink(s.skoreX - 4, s.skoreX)) << p.meno << ": the score ends at its column";
        EXPECT_FALSE(ink(s.skoreX + 1, 640)) << p.meno;
        EXPECT_FALSE(ink(s.menoX + s.menoSirka, s.skoreX - 40)) << p.meno << ": the name is cut";
    }
}

// A text longer than its field scrolls: the field's end shows the newest letter and the cursor, and
// nothing is drawn past the field's slot.
TEST_F(Widgety, LongTextfieldTextScrollsToItsEnd) {
    Textfield* t = newTextfield(200, 100, "");
    auto pole = [&](int x0, int w) {
        std::vector<Uint32> v;
        for (int y = 100; y < 132; y++)
            for (int x = x0; x < x0 + w; x++)
                v.push_back(testPixel(x, y));
        return v;
    };
    auto nakresli = [&](const char* text, int zvoleny) {
        snprintf(t->text, sizeof t->text, "%s", text);
        t->zvoleny = zvoleny;
        t->blik = 0;
        SDL_FillRect(screen, nullptr, 0);
        kresliTextfield(t);
    };
    nakresli("", 1);
    std::vector<Uint32> prazdne = pole(318, 40);
    EXPECT_EQ(posunPisanehoTextu("ab", 104), 0);
    std::string dlhy(40, 'W');
    EXPECT_GT(posunPisanehoTextu(dlhy.c_str(), 104), 0);
    std::vector<Uint32> koniecA, koniecI;
    nakresli((dlhy + "a").c_str(), 1);
    koniecA = pole(285, 30);
    EXPECT_EQ(pole(318, 40), prazdne) << "drawn past the slot";
    nakresli((dlhy + "i").c_str(), 1);
    koniecI = pole(285, 30);
    EXPECT_NE(koniecA, koniecI) << "the newest letter is not in view";
    // The blinking cursor does not move the text: with it hidden the letters stand where they stood.
    nakresli((dlhy + "i").c_str(), 1);
    std::vector<Uint32> sKurzorom = pole(210, 60);
    t->blik = 5;
    SDL_FillRect(screen, nullptr, 0);
    kresliTextfield(t);
    EXPECT_EQ(pole(210, 60), sKurzorom);
    // The field has its own picture, not a button's.
    SDL_Surface* b = loadImage("./image/button0.png", 1);
    ASSERT_NE(b, nullptr);
    nakresli("", 0);
    std::vector<Uint32> ako;
    SDL_FillRect(screen, nullptr, 0);
    SDL_Rect kam = {200, 100, 0, 0};
    SDL_BlitSurface(b, nullptr, screen, &kam);
    SDL_FreeSurface(b);
    std::vector<Uint32> tlacidlo = pole(200, 120);
    nakresli("", 0);
    EXPECT_NE(pole(200, 120), tlacidlo);
    destroyTextfield(t);
}

// The cursor inside the text is a bar between two characters, drawn only in its blink phase; at
// the end it is the ">" after the text.
TEST_F(Widgety, TheCursorStandsWhereTheNextCharacterGoes) {
    Textfield* t = newTextfield(100, 100, "abcd");
    t->zvoleny = 1;
    mys(0, 0, 0);
    auto stlpce = [&](int kurzor, int blik) {
        t->kurzor = kurzor;
        t->blik = blik;
        cierna();
        kresliTextfield(t);
        std::vector<Uint32> v;
        for (int x = 108; x < 204; x++)
            for (int y = 104; y < 128; y++)
                v.push_back(testPixel(x, y));
        return v;
    };
    auto bez = stlpce(2, 5); // the blink phase without a cursor
    auto pri2 = stlpce(2, 0), pri1 = stlpce(1, 0);
    EXPECT_NE(pri2, bez) << "no cursor drawn";
    EXPECT_NE(pri1, pri2) << "the cursor does not move with its place";
    // Only columns of the bar change: between the second and the third letter.
    int prva = -1, posledna = -1;
    for (size_t i = 0; i < bez.size(); i++)
        if (bez[i] != pri2[i]) {
            int x = 108 + (int)(i / 24);
            if (prva < 0) prva = x;
            posledna = x;
        }
    int w = 0, h = 0;
    rozmerTextu("ab", &w, &h);
    EXPECT_LE(posledna - prva, 3) << "more than a bar";
    EXPECT_NEAR(prva, 110 + w, 2);
    EXPECT_NE(stlpce(-1, 0), stlpce(-1, 5)) << "the > at the end";
    quitPrekresli();
    destroyTextfield(t);
}
