// SIGTERM and SIGINT end the game as a closed window does, also when one comes before SDL has opened
// its event queue: SDL's own handler loses a signal that comes while it opens it.
#include "testenv.h"
#include "app.h"
#include "koniec.h"
#include "obrazovky.h"

#include <SDL/SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

TEST(KoniecDeathTest, ASignalBeforeTheVideoOpensEndsTheMainLoop) {
    for (int sig : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                testDomov();
                zachytavajKoniec();
                raise(sig); // the process lives on: the signal is only noted
                if (koniecPoziadany(0) != 1) exit(4);
                if (SDL_Init(SDL_INIT_VIDEO) != 0) exit(5);
                // SDL kept the handler there was, so nothing pushed a quit event, and none is needed.
                if (koniecPoziadany(1) != 1) exit(6);
                krokSlucky();
                fprintf(stderr, "still running\n");
                exit(3);
            },
            testing::ExitedWithCode(0), "")
            << sig;
    }
}

TEST(Koniec, NoSignalNoEnd) {
    zachytavajKoniec();
    EXPECT_EQ(koniecSignalom(), 0);
    EXPECT_EQ(koniecPoziadany(0), 0);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}
