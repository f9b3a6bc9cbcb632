// Prints the error numbers the process suite expects, as the headers of the platform this
// is built for define them (MIPS numbers ECONNRESET 131 where x86 has 104; WASI has a
// numbering of its own). Run under the platform's emulator, its line becomes PILA_ERRORES.
#include <cerrno>
#include <cstdio>

int main()
{
    return std::printf("ENOSPC=%d EPIPE=%d EISDIR=%d EFBIG=%d ECONNRESET=%d EBADF=%d\n", ENOSPC, EPIPE,
                       EISDIR, EFBIG, ECONNRESET, EBADF) < 0;
}
