#include "tests/proceso.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Abortar(const char* que)
{
    std::perror(que);
    std::abort();
}

// The program, and before it the command that runs it where it is not native (Wine).
std::vector<std::string> Comando()
{
    std::vector<std::string> comando;
#ifdef PILA_EMULADOR
    comando.push_back(PILA_EMULADOR);
#endif
    const char* programa = std::getenv("PILA_PROGRAMA");
    if (!programa || !*programa) {
        std::fprintf(stderr, "PILA_PROGRAMA names no program\n");
        std::abort();
    }
    comando.push_back(programa);
    return comando;
}

// In the child, once its descriptors are set: becomes the program.
[[noreturn]] void ConvertirseEnElPrograma()
{
    std::signal(SIGPIPE, SIG_DFL);
#ifdef PILA_WINEPREFIX
    setenv("WINEPREFIX", PILA_WINEPREFIX, 1);
    setenv("WINEDEBUG", "-all", 1);
#endif
    std::vector<std::string> comando = Comando();
    std::vector<char*> argumentos;
    for (std::string& parte : comando)
        argumentos.push_back(parte.data());
    argumentos.push_back(nullptr);
    execv(argumentos[0], argumentos.data());
    _exit(127);
}

// The test run itself may start with a standard stream closed (as under CI); a pipe
// created then could land on 0, 1 or 2 and be clobbered by the child's set-up.
void AsegurarDescriptoresEstandar()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && open("/dev/null", O_RDWR) == -1)
            Abortar("open /dev/null");
    }
}

bool EscribirTodo(int fd, const char* datos, std::size_t largo)
{
    while (largo > 0) {
        ssize_t n = write(fd, datos, largo);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        datos += n;
        largo -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string ArchivoTemporal(const std::string& contenido)
{
    char nombre[] = "/tmp/pila-entrada-XXXXXX";
    int fd = mkstemp(nombre);
    if (fd == -1)
        Abortar("mkstemp");
    if (!EscribirTodo(fd, contenido.data(), contenido.size()))
        Abortar("write");
    close(fd);
    return nombre;
}

void Tuberia(int extremos[2], bool noBloqueante)
{
    if (pipe2(extremos, O_CLOEXEC | (noBloqueante ? O_NONBLOCK : 0)) == -1)
        Abortar("pipe2");
    // One page deep, so that a slow peer fills it at once.
    if (noBloqueante && fcntl(extremos[0], F_SETPIPE_SZ, 4096) == -1)
        Abortar("F_SETPIPE_SZ");
}

int Abrir(const char* ruta, int modo)
{
    int fd = open(ruta, modo | O_CLOEXEC);
    if (fd == -1)
        Abortar(ruta);
    return fd;
}

// Writes the script into fd, line by line with a pause before each when asked.
void EscribirGuion(int fd, const Guion& guion, int pausaEntreLineas)
{
    auto escribir = [&](const std::string& texto) {
        if (pausaEntreLineas == 0)
            return EscribirTodo(fd, texto.data(), texto.size());
        for (std::size_t desde = 0; desde < texto.size();) {
            std::size_t hasta = texto.find('\n', desde);
            hasta = hasta == std::string::npos ? texto.size() : hasta + 1;
            usleep(static_cast<useconds_t>(pausaEntreLineas) * 1000);
            if (!EscribirTodo(fd, texto.data() + desde, hasta - desde))
                return false;
            desde = hasta;
        }
        return true;
    };
    if (!escribir(guion.inicio))
        return;
    for (std::uint64_t i = 0; guion.sinFin || i < guion.veces; ++i)
        if (!escribir(guion.repetido))
            return;
    escribir(guion.fin);
}

} // namespace

bool BajoEmulador()
{
    return Comando().size() > 1;
}

Proceso Lanzar(Entrada entrada, Salida salida, const std::string& contenido, bool noBloqueante)
{
    std::signal(SIGPIPE, SIG_IGN);
    AsegurarDescriptoresEstandar();
    Proceso proceso;

    int fdEntrada = -1;
    std::string temporal;
    int extremos[2];
    switch (entrada) {
    case Entrada::Tuberia:
        Tuberia(extremos, noBloqueante);
        fdEntrada = extremos[0];
        proceso.entrada = extremos[1];
        break;
    case Entrada::Archivo:
        temporal = ArchivoTemporal(contenido);
        fdEntrada = Abrir(temporal.c_str(), O_RDONLY);
        unlink(temporal.c_str());
        break;
    case Entrada::Directorio:
        fdEntrada = Abrir("/", O_RDONLY | O_DIRECTORY);
        break;
    case Entrada::Nula:
        fdEntrada = Abrir("/dev/null", O_RDONLY);
        break;
    case Entrada::Cerrada:
        break;
    }

    int fdSalida = -1;
    switch (salida) {
    case Salida::Tuberia:
        Tuberia(extremos, noBloqueante);
        proceso.salida = extremos[0];
        fdSalida = extremos[1];
        break;
    case Salida::SinLector:
        Tuberia(extremos, noBloqueante);
        close(extremos[0]);
        fdSalida = extremos[1];
        break;
    case Salida::Llena:
        fdSalida = Abrir("/dev/full", O_WRONLY);
        break;
    case Salida::Cerrada:
        break;
    }

    Tuberia(extremos, false);
    proceso.error = extremos[0];
    int fdError = extremos[1];

    proceso.pid = fork();
    if (proceso.pid == -1)
        Abortar("fork");
    if (proceso.pid == 0) {
        // Every descriptor made above is close-on-exec; dup2 clears that for 0, 1 and 2.
        if (fdEntrada == -1)
            close(0);
        else
            dup2(fdEntrada, 0);
        if (fdSalida == -1)
            close(1);
        else
            dup2(fdSalida, 1);
        dup2(fdError, 2);
        ConvertirseEnElPrograma();
    }
    if (fdEntrada != -1)
        close(fdEntrada);
    if (fdSalida != -1)
        close(fdSalida);
    close(fdError);
    return proceso;
}

Proceso LanzarEnTerminal()
{
    AsegurarDescriptoresEstandar();
    int maestro = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maestro == -1 || grantpt(maestro) == -1 || unlockpt(maestro) == -1)
        Abortar("posix_openpt");
    int esclavo = Abrir(ptsname(maestro), O_RDWR | O_NOCTTY);
    termios modo;
    if (tcgetattr(esclavo, &modo) == -1)
        Abortar("tcgetattr");
    modo.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    modo.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (tcsetattr(esclavo, TCSANOW, &modo) == -1)
        Abortar("tcsetattr");
    int extremos[2];
    Tuberia(extremos, false);

    Proceso proceso;
    proceso.entrada = maestro;
    proceso.salida = maestro;
    proceso.error = extremos[0];
    proceso.pid = fork();
    if (proceso.pid == -1)
        Abortar("fork");
    if (proceso.pid == 0) {
        // A session of its own with the terminal as its controlling terminal, as a
        // shell would start it.
        setsid();
        ioctl(esclavo, TIOCSCTTY, 0);
        dup2(esclavo, 0);
        dup2(esclavo, 1);
        dup2(extremos[1], 2);
        ConvertirseEnElPrograma();
    }
    close(esclavo);
    close(extremos[1]);
    return proceso;
}

bool Enviar(Proceso& proceso, const std::string& bytes)
{
    return EscribirTodo(proceso.entrada, bytes.data(), bytes.size());
}

void CerrarEntrada(Proceso& proceso)
{
    if (proceso.entrada != -1)
        close(proceso.entrada);
    proceso.entrada = -1;
}

std::string LeerSalida(Proceso& proceso, std::size_t cuantos, int milisegundos)
{
    std::string leido;
    while (leido.size() < cuantos) {
        pollfd espera = {proceso.salida, POLLIN, 0};
        int listo = poll(&espera, 1, milisegundos);
        if (listo < 0 && errno == EINTR)
            continue;
        if (listo <= 0)
            break;
        char bloque[4096];
        std::size_t falta = cuantos - leido.size();
        ssize_t n = read(proceso.salida, bloque, falta < sizeof bloque ? falta : sizeof bloque);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        leido.append(bloque, static_cast<std::size_t>(n));
    }
    return leido;
}

namespace {

// Reads both output streams to their end as the run asks, then waits for the process.
Resultado Recoger(Proceso& proceso, std::string salidaPrevia, const Montaje& montaje)
{
    Resultado resultado;
    resultado.salida = std::move(salidaPrevia);
    std::string* destinos[2] = {&resultado.salida, &resultado.error};
    int fds[2] = {proceso.salida, proceso.error};
    for (;;) {
        if (montaje.detenciones) {
            kill(proceso.pid, SIGSTOP);
            usleep(200);
            kill(proceso.pid, SIGCONT);
        }
        pollfd espera[2];
        nfds_t cuantos = 0;
        int indices[2];
        for (int i = 0; i < 2; ++i) {
            if (fds[i] != -1) {
                espera[cuantos] = {fds[i], POLLIN, 0};
                indices[cuantos++] = i;
            }
        }
        if (cuantos == 0)
            break;
        if (poll(espera, cuantos, -1) < 0) {
            if (errno == EINTR)
                continue;
            Abortar("poll");
        }
        for (nfds_t j = 0; j < cuantos; ++j) {
            if (espera[j].revents == 0)
                continue;
            int i = indices[j];
            char bloque[65536];
            std::size_t cabe = montaje.lectorLento && i == 0 ? 256 : sizeof bloque;
            ssize_t n = read(fds[i], bloque, cabe);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n > 0)
                destinos[i]->append(bloque, static_cast<std::size_t>(n));
            bool seVa = i == 0 && montaje.lectorSeVaTras > 0 && resultado.salida.size() >= montaje.lectorSeVaTras;
            if (seVa)
                resultado.salida.resize(montaje.lectorSeVaTras);
            if (n <= 0 || seVa) {
                close(fds[i]);
                fds[i] = -1;
            }
            if (montaje.lectorLento && i == 0)
                usleep(300);
        }
    }
    int estado = 0;
    rusage uso{};
    while (wait4(proceso.pid, &estado, 0, &uso) == -1) {
        if (errno != EINTR)
            Abortar("wait4");
    }
    if (WIFEXITED(estado))
        resultado.estado = WEXITSTATUS(estado);
    if (WIFSIGNALED(estado))
        resultado.senal = WTERMSIG(estado);
    resultado.memoriaMaxima = uso.ru_maxrss;
    proceso = Proceso();
    return resultado;
}

} // namespace

Resultado Terminar(Proceso& proceso, std::string salidaPrevia)
{
    // On a terminal input and output are one descriptor, which must stay open for
    // reading; the program sees no end of input then but what the test typed.
    if (proceso.entrada != proceso.salida)
        CerrarEntrada(proceso);
    return Recoger(proceso, std::move(salidaPrevia), Montaje());
}

Resultado Ejecutar(const Montaje& montaje, const Guion& guion)
{
    if (montaje.entrada != Entrada::Tuberia) {
        std::string contenido = guion.inicio;
        for (std::uint64_t i = 0; i < guion.veces; ++i)
            contenido += guion.repetido;
        contenido += guion.fin;
        Proceso proceso = Lanzar(montaje.entrada, montaje.salida, contenido, montaje.noBloqueante);
        return Recoger(proceso, "", montaje);
    }
    Proceso proceso = Lanzar(montaje.entrada, montaje.salida, "", montaje.noBloqueante);
    // The input comes from a child of our own, so that a large one never fills the pipe
    // while the program waits for us to read its output. The program may stop reading
    // before the end (a failure, "chau" with input left): what it never takes is lost.
    pid_t escritor = fork();
    if (escritor == -1)
        Abortar("fork");
    if (escritor == 0) {
        close(proceso.salida);
        close(proceso.error);
        if (montaje.noBloqueante)
            fcntl(proceso.entrada, F_SETFL, 0);
        EscribirGuion(proceso.entrada, guion, montaje.pausaEntreLineas);
        _exit(0);
    }
    CerrarEntrada(proceso);
    Resultado resultado = Recoger(proceso, "", montaje);
    waitpid(escritor, nullptr, 0);
    return resultado;
}

Resultado Ejecutar(const std::string& contenido, Entrada entrada, Salida salida)
{
    Montaje montaje;
    montaje.entrada = entrada;
    montaje.salida = salida;
    Guion guion;
    guion.inicio = contenido;
    return Ejecutar(montaje, guion);
}
