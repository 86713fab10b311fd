// File size, as the rest of the program needs it before reading a file whole.
#include "w32func.h"

#include <sys/stat.h>

int p_GetFileSize(const char* name) {
    if (!name) return -1;
    struct stat st;
    if (stat(name, &st) != 0) return -1;
    return (int)(unsigned int)((unsigned long long)st.st_size & 0xffffffffull);
}
