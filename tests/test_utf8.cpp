// The UTF-8 rules every text shares: whole letters, the repair of bad bytes, a cut text's end.
#include "utf8.h"

#include <gtest/gtest.h>
#include <string>

TEST(Utf8, LettersBadBytesAndCutEnds) {
    struct {
        const char* text;
        int dlzka;           // of the first letter
        const char* platny;  // after platneUtf8
        const char* orezany; // after orezUtf8
    } pripady[] = {
        {"a", 1, "a", "a"},
        {"\xC5\xA1", 2, "\xC5\xA1", "\xC5\xA1"},             // š
        {"\xE2\x82\xAC", 3, "\xE2\x82\xAC", "\xE2\x82\xAC"}, // €
        {"\xF0\x9F\x98\x80", 4, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"ab\xC5", 1, "ab?", "ab"},        // a cut two-byte letter
        {"x\xE2\x82", 1, "x??", "x"},      // a cut three-byte letter
        {"\xF0\x9F\x98", 0, "???", ""},    // nothing whole is left
        {"\xC0\xAF", 0, "??", "\xC0\xAF"}, // overlong: bad, but whole
        {"\x80z", 0, "?z", "\x80z"},       // a stray continuation
        {"", 1, "", ""},
    };
    for (auto& p : pripady) {
        SCOPED_TRACE(p.platny);
        EXPECT_EQ(dlzkaUtf8Znaku(p.text), p.dlzka);
        std::string a = p.text, b = p.text;
        platneUtf8(&a[0]);
        orezUtf8(&b[0]);
        EXPECT_EQ(std::string(a.c_str()), p.platny);
        EXPECT_EQ(std::string(b.c_str()), p.orezany);
    }
}
