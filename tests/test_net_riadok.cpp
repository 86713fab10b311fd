// The one line limit of the wire on each of its sides, over real TCP on 127.0.0.1: a line of 254
// characters before its "\n" is sent and applied, one of 255 is neither.
#include "net_fixture.h"
#include "chat.h"

#include <string>
#include <vector>

namespace {

// A chat token whose line "chat " + token has exactly n characters.
std::string token(size_t n, char c) {
    return "J:" + std::string(n - strlen("chat ") - 2, c);
}

std::vector<std::string> historia() {
    std::vector<std::string> v;
    for (int i = 0; i < 10; i++) {
        char r[256];
        getChatRiadok(i, r, sizeof r);
        v.push_back(r);
    }
    return v;
}

bool vHistorii(const std::string& text) {
    for (const std::string& r : historia())
        if (r == text) return true;
    return false;
}

struct RiadokTest : NetTest {
    Peer klient[1];
};

} // namespace

TEST_F(RiadokTest, AReceivedBlockAppliesLinesUpTo254CharactersAndDropsLongerOnes) {
    nacitajLevel(Z(), level[0].riadkyLevelu);
    vytvorBulancov(Z(), 3, 0);
    struct Pripad {
        size_t dlzka;
        char znak;
        bool prijaty;
    } pripady[] = {{253, 'a', true}, {254, 'b', true}, {255, 'c', false}, {256, 'd', false}};
    for (const Pripad& p : pripady) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        spracuj(("chat " + token(p.dlzka, p.znak) + "\nkolo 3\n").c_str());
        testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(vHistorii(token(p.dlzka, p.znak)), p.prijaty) << p.dlzka;
        EXPECT_EQ(err.find("prilis dlhy riadok") != std::string::npos, !p.prijaty) << p.dlzka << ": " << err;
        EXPECT_EQ(getKolo(Z()), 3) << "the line after one of " << p.dlzka;
        spracuj("kolo 1\n");
    }
}

// The server sends a line of 255 characters to no one; the one of 254 after it comes first, whole.
TEST_F(RiadokTest, TheSenderSendsALineOf254AndRefusesOneOf255) {
    spustiServer(1);
    ASSERT_TRUE(klient[0].pripoj(port));
    ASSERT_GE(klient[0].citaj(3 + 2 + 1).size(), 6u);
    testing::internal::CaptureStderr();
    zamknute([&] {
        oznamChat(token(255, 'x').c_str());
        oznamChat(token(254, 'y').c_str());
        oznamChat(token(253, 'z').c_str());
    });
    std::vector<std::string> r = klient[0].citaj(2);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], "chat " + token(254, 'y'));
    EXPECT_EQ(r[1], "chat " + token(253, 'z'));
    EXPECT_NE(err.find("sprava je prilis dlha, neodoslana"), std::string::npos) << err;
}
