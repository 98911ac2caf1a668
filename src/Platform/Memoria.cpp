#include "Platform/Memoria.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Memoria {

void configura() {
#if defined(__GLIBC__)
    // Two arenas: the main thread's and one that every other thread shares.
    mallopt(M_ARENA_MAX, 2);
    // Pictures of a screen or a card's size are mapped on their own and go
    // back to the system when freed. Left to itself glibc raises this bound
    // to the size of the largest block freed so far, after which such
    // pictures land in the heap and leave holes there that stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void restituisci() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Memoria
