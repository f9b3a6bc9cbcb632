// The POSIX layer's own contract where the system is odd in ways a real device rarely is:
// linked with --wrap=write, so that a test can say what write(2) returns.
#include "console/sistema.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/types.h>

extern "C" ssize_t __real_write(int descriptor, const void* datos, std::size_t largo);

namespace {

// -1: write(2) is the system's. Otherwise the calls made so far, each answered with 0
// bytes written; past a thousand, with EIO, so that a loop that never ends fails instead.
int llamadasSinEscribir = -1;

} // namespace

extern "C" ssize_t __wrap_write(int descriptor, const void* datos, std::size_t largo)
{
    if (llamadasSinEscribir < 0)
        return __real_write(descriptor, datos, largo);
    if (++llamadasSinEscribir > 1000) {
        errno = EIO;
        return -1;
    }
    return 0;
}

namespace {

// A write that moves no byte is a device with no space left, reported at once, on both
// standard output and standard error.
TEST(SistemaPosix, EscrituraQueNoMueveNingunByte)
{
    ASSERT_EQ(SistemaIniciar(), 0);
    llamadasSinEscribir = 0;
    int salida = SistemaEscribir("chau\r\n", 6);
    int llamadasDeLaSalida = llamadasSinEscribir;
    llamadasSinEscribir = 0;
    int error = SistemaEscribirError("x", 1);
    llamadasSinEscribir = -1;
    EXPECT_EQ(salida, ENOSPC);
    EXPECT_EQ(llamadasDeLaSalida, 1);
    EXPECT_EQ(error, ENOSPC);
}

} // namespace
