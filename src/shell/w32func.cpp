// File size, and atomic checked writes of the user's files.
#include "w32func.h"
#include "subory.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

int p_GetFileSize(const char* name) {
    if (!name) return -1;
    struct stat st;
    if (stat(name, &st) != 0) return -1;
    return (int)(unsigned int)((unsigned long long)st.st_size & 0xffffffffull);
}

static FILE* (*otvorZapis)(const char*, const char*) = nullptr;

void testNastavOtvorZapis(FILE* (*otvor)(const char*, const char*)) {
    otvorZapis = otvor;
}

// 0 when the name does not fit: a cut name would be another file's.
static int docasnyNazov(char* out, size_t size, const char* cesta) {
    int n = snprintf(out, size, "%s.tmp", cesta);
    return n > 0 && n < (int)size;
}

static void hlasPlnyDisk(const char* cesta) {
    fprintf(stderr, "CHYBA: disk je plny, subor %s sa neda zapisat\n", cesta);
}

FILE* zacniZapis(const char* cesta, const char* chybaOtvorenia) {
    if (!cesta) return nullptr;
    // What stands there was not the user's file as the game knows it (a FIFO, a link to a device, a
    // file far too big): the user may still need it, so it stays as it is.
    if (jeOdmietnuty(cesta)) {
        fprintf(stderr, "CHYBA: subor %s nezapisem, lebo som ho odmietol citat\n", cesta);
        return nullptr;
    }
    char docasny[DLZKA_CESTY + 8];
    if (!docasnyNazov(docasny, sizeof docasny, cesta)) {
        fprintf(stderr, "CHYBA: cesta %.60s... je pridlha, subor sa neda zapisat\n", cesta);
        return nullptr;
    }
    errno = 0;
    FILE* f = otvorZapis ? otvorZapis(docasny, "w") : fopen(docasny, "w");
    if (f) return f;
    if (errno == ENOSPC)
        hlasPlnyDisk(cesta);
    else
        fprintf(stderr, chybaOtvorenia ? chybaOtvorenia : "CHYBA: nemozem otvorit subor %s pre zapis\n",
                cesta);
    return nullptr;
}

int dokonciZapis(FILE* f, const char* cesta) {
    if (!f) return 0;
    char docasny[DLZKA_CESTY + 8];
    docasnyNazov(docasny, sizeof docasny, cesta ? cesta : "");
    // The first failure decides the message; errno of a buffered write failure shows again at the flush.
    int chyba = 0;
    errno = 0;
    int zlyhal = fflush(f) != 0;
    if (zlyhal || ferror(f)) chyba = errno ? errno : EIO;
    if (!chyba && fsync(fileno(f)) != 0 && errno != EINVAL && errno != EROFS) chyba = errno;
    if (fclose(f) != 0 && !chyba) chyba = errno ? errno : EIO;
    if (!chyba && cesta && rename(docasny, cesta) != 0) chyba = errno ? errno : EIO;
    if (!chyba && cesta) return 1;
    if (chyba == ENOSPC || chyba == EDQUOT)
        hlasPlnyDisk(cesta ? cesta : "");
    else
        fprintf(stderr, "CHYBA: nemozem zapisat udaje do suboru %s\n", cesta ? cesta : "");
    remove(docasny);
    return 0;
}

int zapisSubor(const char* cesta, const void* data, size_t dlzka, const char* chybaOtvorenia) {
    FILE* f = zacniZapis(cesta, chybaOtvorenia);
    if (!f) return 0;
    if (dlzka > 0) fwrite(data, 1, dlzka, f); // a short write sets the error flag dokonciZapis checks
    return dokonciZapis(f, cesta);
}
