// The LAN datagrams as they come off the network: any bytes as a query and as an answer. Whatever the
// parsers take must go out again as a datagram they take back unchanged.
#include "fuzz_common.h"
#include "objavovanie.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* d = (const char*)data;
    int n = size > 4096 ? 4096 : (int)size;
    unsigned nonce = 0, znova = 0;
    Ponuka p{}, q{};
    if (citajOdpoved(d, n, &nonce, &p)) {
        char a[MAX_DATAGRAM + 1], b[MAX_DATAGRAM + 1];
        int m = zostavOdpoved(a, sizeof a, nonce, p);
        if (m <= 0 || !citajOdpoved(a, m, &znova, &q) || znova != nonce) abort();
        int m2 = zostavOdpoved(b, sizeof b, znova, q);
        if (m2 != m || memcmp(a, b, (size_t)m) != 0) abort();
    }
    if (citajOtazku(d, n, &nonce)) {
        char a[64];
        int m = zostavOtazku(a, sizeof a, nonce);
        if (m <= 0 || !citajOtazku(a, m, &znova) || znova != nonce) abort();
    }
    return 0;
}
