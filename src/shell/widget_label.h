// Label widget: one line of text, centred, left- or right-aligned on its anchor.
#pragma once

struct Label {
    int x, y, w, h;
    int zarovnanie; // -1 centred on x, -2 left edge at x, -3 right edge at x
    char text[256];
    int aktivny; // 1 white, otherwise grey
    int idTextu; // made from the string table: follows a change of language (-1 for other texts)
};

Label* newLabel(int x, int y, int zarovnanie, const char* text);
void zmenLabel(Label* l);
int obnovLabel(Label* l); // takes the text of its id again after a change of language; 1 when it changed
void kresliLabel(Label* l);
void destroyLabel(Label* l);

// The columns of a ranked table (high scores, results): the rank ends at `poradieX`, the name starts
// at `menoX` and is cut at `menoSirka` pixels, the score ends at `skoreX`.
struct StlpceTabulky {
    int poradieX, menoX, menoSirka, skoreX;
};
extern const StlpceTabulky stlpceTabulky;
enum { RIADOK_BIELY, RIADOK_CERVENY, RIADOK_NADPIS };
void kresliRiadokTabulky(const StlpceTabulky* s, int y, const char* poradie, const char* meno,
                         const char* skore, int farba);
