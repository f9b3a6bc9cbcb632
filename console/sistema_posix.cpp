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

bool NoEstaListo(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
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
            if (error == EINTR)
                continue;
            if (NoEstaListo(error) && (error = EsperarDescriptor(STDOUT_FILENO, POLLOUT)) == 0)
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
        if (error == EINTR)
            continue;
        if (NoEstaListo(error) && (error = EsperarDescriptor(STDIN_FILENO, POLLIN)) == 0)
            continue;
        return error;
    }
}

void SistemaTerminar(int estado)
{
    _exit(estado);
}
