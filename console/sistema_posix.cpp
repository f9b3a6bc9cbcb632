// The console's calls to a POSIX system: read(2) on descriptor 0, write(2) on descriptor 1.
#include "console/sistema.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace {

// A descriptor may come to us non-blocking (inherited so, or left so on a terminal by
// another program): its "not ready" is no failure, so wait until it is ready.
// Returns 0, or the error code of the wait.
int EsperarDescriptor(int descriptor, short evento)
{
    pollfd espera = {descriptor, evento, 0};
    while (poll(&espera, 1, -1) < 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// After a call on the descriptor failed with *error: true when it is to be made again
// (it was interrupted, or it was not ready and now is); false when *error is to be
// reported.
bool Reintentar(int descriptor, short evento, int* error)
{
    if (*error == EINTR)
        return true;
    if (*error == EAGAIN || *error == EWOULDBLOCK) {
        *error = EsperarDescriptor(descriptor, evento);
        return *error == 0;
    }
    return false;
}

} // namespace

int SistemaIniciar()
{
    // A write to a pipe nobody reads must come back as EPIPE and be reported, not kill us.
    if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR)
        return errno;
    return 0;
}

int SistemaEscribir(const char* datos, std::size_t largo)
{
    while (largo > 0) {
        ssize_t escritos = write(STDOUT_FILENO, datos, largo);
        if (escritos < 0) {
            int error = errno;
            if (Reintentar(STDOUT_FILENO, POLLOUT, &error))
                continue;
            return error;
        }
        datos += escritos;
        largo -= static_cast<std::size_t>(escritos);
    }
    return 0;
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
        if (!Reintentar(STDIN_FILENO, POLLIN, &error))
            return error;
    }
}

void SistemaTerminar(int estado)
{
    _exit(estado);
}
