// The POSIX layer's own contract where the system is odd in ways a real device rarely is:
// linked with --wrap=write, --wrap=read and --wrap=select, so that a test can say what
// each call returns, and see what the layer asked of the wait.
#include "console/sistema.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <sys/select.h>
#include <sys/types.h>
#include <vector>

extern "C" ssize_t __real_write(int descriptor, const void* datos, std::size_t largo);
extern "C" ssize_t __real_read(int descriptor, void* destino, std::size_t capacidad);
extern "C" int __real_select(int cuantos, fd_set* lectura, fd_set* escritura, fd_set* excepciones, timeval* plazo);

namespace {

// -1: write(2) is the system's. Otherwise the calls made so far, each answered with 0
// bytes written; past a thousand, with EIO, so that a loop that never ends fails instead.
int llamadasSinEscribir = -1;

// While `envueltas`, write(2), read(2) and select(2) answer what the test says, in order:
// an error code to fail with, or, for 0, what a ready descriptor gives (every byte written,
// no byte read: the end of input; select: the descriptor ready). Past their answers they
// give that too, so that a layer that loops where it should not ends all the same.
bool envueltas = false;
std::deque<int> escrituras;
std::deque<int> lecturas;
std::deque<int> esperas;

// What the layer asked of each wait: the count it gave, which sets, and the descriptors in
// the one it gave.
struct Espera {
    int cuantos;
    bool lectura;
    bool escritura;
    bool excepciones;
    std::vector<int> descriptores;
};
std::vector<Espera> pedidas;

int Siguiente(std::deque<int>& respuestas)
{
    if (respuestas.empty())
        return 0;
    int respuesta = respuestas.front();
    respuestas.pop_front();
    return respuesta;
}

} // namespace

extern "C" ssize_t __wrap_write(int descriptor, const void* datos, std::size_t largo)
{
    if (envueltas) {
        if (int error = Siguiente(escrituras)) {
            errno = error;
            return -1;
        }
        return static_cast<ssize_t>(largo);
    }
    if (llamadasSinEscribir < 0)
        return __real_write(descriptor, datos, largo);
    if (++llamadasSinEscribir > 1000) {
        errno = EIO;
        return -1;
    }
    return 0;
}

extern "C" ssize_t __wrap_read(int descriptor, void* destino, std::size_t capacidad)
{
    if (!envueltas)
        return __real_read(descriptor, destino, capacidad);
    if (int error = Siguiente(lecturas)) {
        errno = error;
        return -1;
    }
    return 0;
}

extern "C" int __wrap_select(int cuantos, fd_set* lectura, fd_set* escritura, fd_set* excepciones, timeval* plazo)
{
    if (!envueltas)
        return __real_select(cuantos, lectura, escritura, excepciones, plazo);
    Espera espera{cuantos, lectura != nullptr, escritura != nullptr, excepciones != nullptr, {}};
    fd_set* conjunto = lectura != nullptr ? lectura : escritura;
    for (int descriptor = 0; conjunto != nullptr && descriptor < FD_SETSIZE; ++descriptor) {
        if (FD_ISSET(descriptor, conjunto))
            espera.descriptores.push_back(descriptor);
    }
    pedidas.push_back(espera);
    if (int error = Siguiente(esperas)) {
        errno = error;
        return -1;
    }
    return 1;
}

namespace {

// Leaves the stack below the caller full of set bits, so that a descriptor set the layer
// did not clear holds descriptors it never put there.
[[gnu::noinline]] void EnsuciarLaPila()
{
    volatile unsigned char basura[8192];
    std::memset(const_cast<unsigned char*>(basura), 0xFF, sizeof basura);
}

// The calls answered as given, from a clean record of the waits.
void Envolver(std::deque<int> deEscritura, std::deque<int> deLectura, std::deque<int> deEspera)
{
    escrituras = std::move(deEscritura);
    lecturas = std::move(deLectura);
    esperas = std::move(deEspera);
    pedidas.clear();
    envueltas = true;
}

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

// A descriptor not ready (EAGAIN) is waited on, for the readiness its call needs and for
// it alone; an interrupted wait is made again, and a wait that fails otherwise is the
// failure reported, as a refused call is.
TEST(SistemaPosix, LaEsperaDeUnDescriptorQueNoEstaListo)
{
    ASSERT_EQ(SistemaIniciar(), 0);
    struct Caso {
        const char* nombre;
        bool escribir;
        std::deque<int> deEspera;
        int error;           // what the layer's call returns
        std::size_t esperas; // how many waits it made
    };
    const Caso casos[] = {
        {"a write: the wait ready", true, {0}, 0, 1},
        {"a write: the wait interrupted, then ready", true, {EINTR, 0}, 0, 2},
        {"a write: the wait interrupted twice, then ready", true, {EINTR, EINTR, 0}, 0, 3},
        {"a write: the wait out of memory", true, {ENOMEM}, ENOMEM, 1},
        {"a write: the wait interrupted, then refused", true, {EINTR, EINVAL}, EINVAL, 2},
        {"a read: the wait ready", false, {0}, 0, 1},
        {"a read: the wait interrupted, then ready", false, {EINTR, 0}, 0, 2},
        {"a read: the wait out of memory", false, {ENOMEM}, ENOMEM, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Envolver(caso.escribir ? std::deque<int>{EAGAIN} : std::deque<int>{},
                 caso.escribir ? std::deque<int>{} : std::deque<int>{EAGAIN}, caso.deEspera);
        EnsuciarLaPila();
        std::size_t leidos = 99;
        char destino[16];
        int error = caso.escribir ? SistemaEscribir("chau\r\n", 6) : SistemaLeer(destino, sizeof destino, &leidos);
        envueltas = false;
        EXPECT_EQ(error, caso.error);
        if (!caso.escribir && caso.error == 0) {
            EXPECT_EQ(leidos, 0u) << "the read made again, at the end of input";
        }
        ASSERT_EQ(pedidas.size(), caso.esperas);
        const int descriptor = caso.escribir ? 1 : 0;
        for (const Espera& espera : pedidas) {
            EXPECT_EQ(espera.cuantos, descriptor + 1);
            EXPECT_EQ(espera.lectura, !caso.escribir);
            EXPECT_EQ(espera.escritura, caso.escribir);
            EXPECT_FALSE(espera.excepciones);
            EXPECT_EQ(espera.descriptores, std::vector<int>{descriptor}) << "the set holds the one descriptor";
        }
    }
}

// A read refused, whatever its code, is the failure reported, not the end of input (but
// for the terminal that hung up, which this test's input is not).
TEST(SistemaPosix, LecturaRechazada)
{
    for (int codigo : {EPERM, EIO, EBADF, EISDIR, ECONNRESET, EINVAL}) {
        SCOPED_TRACE(codigo);
        Envolver({}, {codigo}, {});
        std::size_t leidos = 99;
        char destino[16];
        int error = SistemaLeer(destino, sizeof destino, &leidos);
        envueltas = false;
        EXPECT_EQ(error, codigo);
        EXPECT_TRUE(pedidas.empty());
    }
}

} // namespace
