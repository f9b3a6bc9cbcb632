// The console's calls to a POSIX system: read(2) on descriptor 0, write(2) on descriptors 1
// and 2.
#include "console/sistema.h"

#include <cerrno>
#include <sys/select.h>
#include <unistd.h>
#ifndef __wasi__
#include <csignal>
#endif

namespace {

// Whether standard input was a terminal at the start. Asked once: a terminal that has hung
// up refuses even the question.
bool entradaEsTerminal = false;

// A descriptor may come to us non-blocking (inherited so, or left so on a terminal by
// another program): its "not ready" is no failure, so wait until it is ready. select()
// rather than poll(): poll refuses a wait on more descriptors than RLIMIT_NOFILE allows,
// and some sandboxes set that limit to 0; this program opens no descriptor of its own, so
// the limit must not matter to it.
// Returns 0, or the error code of the wait.
int EsperarDescriptor(int descriptor, bool paraEscribir)
{
    for (;;) {
        fd_set listos;
        FD_ZERO(&listos);
        FD_SET(descriptor, &listos);
        int n = select(descriptor + 1, paraEscribir ? nullptr : &listos, paraEscribir ? &listos : nullptr,
                       nullptr, nullptr);
        if (n >= 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// After a call on the descriptor failed with *error: true when it is to be made again
// (it was interrupted, or it was not ready and now is); false when *error is to be
// reported.
bool Reintentar(int descriptor, bool paraEscribir, int* error)
{
    if (*error == EINTR)
        return true;
    if (*error == EAGAIN || *error == EWOULDBLOCK) {
        *error = EsperarDescriptor(descriptor, paraEscribir);
        return *error == 0;
    }
    return false;
}

// Writes all the bytes to the descriptor, however many calls it takes. A write that moves
// no byte of a count above 0 would be made again for ever: it is taken as a device with no
// space left, as coreutils' full_write takes it.
int EscribirEn(int descriptor, const char* datos, std::size_t largo)
{
    while (largo > 0) {
        ssize_t escritos = write(descriptor, datos, largo);
        if (escritos < 0) {
            int error = errno;
            if (Reintentar(descriptor, true, &error))
                continue;
            return error;
        }
        if (escritos == 0)
            return ENOSPC;
        datos += escritos;
        largo -= static_cast<std::size_t>(escritos);
    }
    return 0;
}

} // namespace

int SistemaIniciar()
{
    entradaEsTerminal = isatty(STDIN_FILENO) == 1;
#ifndef __wasi__
    // A write to a pipe nobody reads, or past the file-size limit (ulimit -f), must come
    // back as EPIPE or EFBIG and be reported, not kill us. (WASI has no signals.)
    if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR)
        return errno;
    if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
        return errno;
#endif
    return 0;
}

int SistemaEscribir(const char* datos, std::size_t largo)
{
    return EscribirEn(STDOUT_FILENO, datos, largo);
}

int SistemaEscribirError(const char* datos, std::size_t largo)
{
    return EscribirEn(STDERR_FILENO, datos, largo);
}

int SistemaLeer(char* destino, std::size_t capacidad, std::size_t* leidos)
{
    for (;;) {
        ssize_t n = read(STDIN_FILENO, destino, capacidad);
        if (n >= 0) {
            *leidos = static_cast<std::size_t>(n);
            return 0;
        }
        int error = errno;
        // A terminal that hung up (its window closed, the link dropped) while we waited
        // on it has ended its input, as a pipe whose writer closed it.
        if (error == EIO && entradaEsTerminal) {
            *leidos = 0;
            return 0;
        }
        if (!Reintentar(STDIN_FILENO, false, &error))
            return error;
    }
}

void SistemaTerminar(int estado)
{
    _exit(estado);
}
