#include "tests/proceso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <termios.h>
#include <unistd.h>

namespace {

[[noreturn]] void Abortar(const char* que)
{
    std::perror(que);
    std::abort();
}

std::string Ajuste(const char* nombre)
{
    const char* valor = std::getenv(nombre);
    return valor ? valor : "";
}

// The program, and before it the command that runs it where it is not native (Wine,
// qemu-user, Node).
std::vector<std::string> Comando(const std::vector<std::string>& argumentos = {})
{
    std::vector<std::string> comando;
    std::string emulador = Ajuste("PILA_EMULADOR");
    for (std::size_t desde = 0; desde < emulador.size();) {
        std::size_t hasta = emulador.find('|', desde);
        hasta = hasta == std::string::npos ? emulador.size() : hasta;
        comando.push_back(emulador.substr(desde, hasta - desde));
        desde = hasta + 1;
    }
    std::string porque;
    comando.push_back(ProgramaProbado(&porque));
    comando.insert(comando.end(), argumentos.begin(), argumentos.end());
    return comando;
}

// In the child, once its descriptors are set: becomes the program.
[[noreturn]] void ConvertirseEnElPrograma(const std::vector<std::string>& argumentos = {})
{
    std::signal(SIGPIPE, SIG_DFL);
    std::vector<std::string> comando = Comando(argumentos);
    std::vector<char*> vector;
    for (std::string& parte : comando)
        vector.push_back(parte.data());
    vector.push_back(nullptr);
    execvp(vector[0], vector.data());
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

void CerrarAlEjecutar(int fd)
{
    if (fcntl(fd, F_SETFD, FD_CLOEXEC) == -1)
        Abortar("fcntl F_SETFD");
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

// How deep a non-blocking pipe of the suite's is: one page, so that a slow peer fills it at once.
constexpr int HONDO_DE_TUBERIA = 4096;

void Tuberia(int extremos[2], bool noBloqueante)
{
    if (pipe(extremos) == -1)
        Abortar("pipe");
    for (int i = 0; i < 2; ++i) {
        CerrarAlEjecutar(extremos[i]);
        if (noBloqueante && fcntl(extremos[i], F_SETFL, O_NONBLOCK) == -1)
            Abortar("fcntl O_NONBLOCK");
    }
#ifdef F_SETPIPE_SZ
    if (noBloqueante && fcntl(extremos[0], F_SETPIPE_SZ, HONDO_DE_TUBERIA) == -1)
        Abortar("F_SETPIPE_SZ");
#endif
}

// A connected pair of stream sockets; the program's end gets a timeout for its direction,
// so that a stop signal interrupts the call blocked on it with EINTR (see signal(7)) rather
// than restarting it.
void Enchufes(int extremos[2], int opcionDeEspera)
{
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, extremos) == -1)
        Abortar("socketpair");
    CerrarAlEjecutar(extremos[0]);
    CerrarAlEjecutar(extremos[1]);
    timeval espera = {600, 0};
    if (setsockopt(extremos[1], SOL_SOCKET, opcionDeEspera, &espera, sizeof espera) == -1)
        Abortar("setsockopt");
}

// A TCP connection on the loopback: extremos[0] the test's end, extremos[1] the program's.
void ConexionTcp(int extremos[2])
{
    int escucha = socket(AF_INET, SOCK_STREAM, 0);
    if (escucha == -1)
        Abortar("socket");
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof direccion;
    if (bind(escucha, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == -1
        || listen(escucha, 1) == -1
        || getsockname(escucha, reinterpret_cast<sockaddr*>(&direccion), &largo) == -1)
        Abortar("bind");
    extremos[0] = socket(AF_INET, SOCK_STREAM, 0);
    if (extremos[0] == -1 || connect(extremos[0], reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == -1)
        Abortar("connect");
    extremos[1] = accept(escucha, nullptr, nullptr);
    if (extremos[1] == -1)
        Abortar("accept");
    close(escucha);
    CerrarAlEjecutar(extremos[0]);
    CerrarAlEjecutar(extremos[1]);
}

int Abrir(const char* ruta, int modo)
{
    int fd = open(ruta, modo);
    if (fd == -1)
        Abortar(ruta);
    CerrarAlEjecutar(fd);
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

Proceso Lanzar(const Montaje& montaje, const std::string& contenido)
{
    std::signal(SIGPIPE, SIG_IGN);
    AsegurarDescriptoresEstandar();
    Proceso proceso;
    bool noBloqueante = montaje.noBloqueante;

    int fdEntrada = -1;
    std::string temporal;
    int extremos[2];
    switch (montaje.entrada) {
    case Entrada::Tuberia:
        Tuberia(extremos, noBloqueante);
        fdEntrada = extremos[0];
        proceso.entrada = extremos[1];
        break;
    case Entrada::Enchufe:
        Enchufes(extremos, SO_RCVTIMEO);
        fdEntrada = extremos[1];
        proceso.entrada = extremos[0];
        break;
    case Entrada::Tcp:
        ConexionTcp(extremos);
        fdEntrada = extremos[1];
        proceso.entrada = extremos[0];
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
    switch (montaje.salida) {
    case Salida::Tuberia:
        Tuberia(extremos, noBloqueante);
        proceso.salida = extremos[0];
        fdSalida = extremos[1];
        break;
    case Salida::Enchufe:
        Enchufes(extremos, SO_SNDTIMEO);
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
    case Salida::Archivo: {
        char nombre[] = "/tmp/pila-salida-XXXXXX";
        fdSalida = mkstemp(nombre);
        if (fdSalida == -1)
            Abortar("mkstemp");
        CerrarAlEjecutar(fdSalida);
        unlink(nombre);
        proceso.archivo = fdSalida;
        break;
    }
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
        if (montaje.limiteDeArchivo > 0) {
            rlimit limite = {static_cast<rlim_t>(montaje.limiteDeArchivo),
                             static_cast<rlim_t>(montaje.limiteDeArchivo)};
            if (setrlimit(RLIMIT_FSIZE, &limite) == -1)
                _exit(126);
        }
        // LeakSanitizer's check at exit (in a sanitizer build) opens /proc, which a limit
        // of no descriptors refuses; and it stops the program's threads through ptrace, a
        // stop that a SIGCONT sent meanwhile cancels, so that the check, the program's
        // output all written, waits for ever. Either failure would be the sanitizer's, not
        // the program's.
        if (montaje.sinDescriptores || montaje.detenciones)
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ConvertirseEnElPrograma(montaje.argumentos);
    }
    if (fdEntrada != -1)
        close(fdEntrada);
    if (fdSalida != -1 && fdSalida != proceso.archivo)
        close(fdSalida);
    close(fdError);
    return proceso;
}

Proceso Lanzar(Entrada entrada, Salida salida)
{
    Montaje montaje;
    montaje.entrada = entrada;
    montaje.salida = salida;
    return Lanzar(montaje);
}

std::string SinTerminal()
{
    int maestro = posix_openpt(O_RDWR | O_NOCTTY);
    if (maestro == -1 || grantpt(maestro) == -1 || unlockpt(maestro) == -1) {
        std::string porque = std::string("posix_openpt: ") + std::strerror(errno);
        if (maestro != -1)
            close(maestro);
        return porque;
    }
    close(maestro);
    return "";
}

Proceso LanzarEnTerminal(bool sinColgar)
{
    AsegurarDescriptoresEstandar();
    int maestro = posix_openpt(O_RDWR | O_NOCTTY);
    if (maestro == -1 || grantpt(maestro) == -1 || unlockpt(maestro) == -1)
        Abortar("posix_openpt");
    CerrarAlEjecutar(maestro);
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
        // shell would start it (but for `sinColgar`).
        setsid();
        if (!sinColgar)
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

void ReiniciarConexion(Proceso& proceso)
{
    // Closed with a linger of no time, a TCP socket sends a reset rather than an end.
    linger sinEspera = {1, 0};
    if (setsockopt(proceso.entrada, SOL_SOCKET, SO_LINGER, &sinEspera, sizeof sinEspera) == -1)
        Abortar("setsockopt SO_LINGER");
    CerrarEntrada(proceso);
}

namespace {

std::string Leer(Proceso& proceso, std::size_t cuantos, int milisegundos, const std::string* esperado)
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
        if (esperado != nullptr) {
            auto distintos = std::mismatch(leido.begin(), leido.end(), esperado->begin());
            if (distintos.first != leido.end()) {
                leido.erase(distintos.first + 1, leido.end());
                break;
            }
        }
    }
    return leido;
}

} // namespace

std::string LeerSalida(Proceso& proceso, std::size_t cuantos, int milisegundos)
{
    return Leer(proceso, cuantos, milisegundos, nullptr);
}

std::string LeerLoEsperado(Proceso& proceso, const std::string& esperado, int milisegundos)
{
    return Leer(proceso, esperado.size(), milisegundos, &esperado);
}

std::string ProgramaProbado(std::string* porque)
{
    std::string programa = Ajuste("PILA_PROGRAMA");
    if (programa.empty())
        return PILA_PROGRAMA_PREDETERMINADO;
    if (programa[0] != '/') {
        std::string base = Ajuste("PWD");
        if (base.empty() || base[0] != '/') {
            char carpeta[4096];
            if (getcwd(carpeta, sizeof carpeta) == nullptr)
                Abortar("getcwd");
            base = carpeta;
        }
        programa = base + "/" + programa;
    }
    // Under an emulator the program is the emulator's to read; run natively, it must be
    // executable.
    if (access(programa.c_str(), Ajuste("PILA_EMULADOR").empty() ? X_OK : R_OK) != 0) {
        *porque = std::strerror(errno);
        return "";
    }
    return programa;
}

namespace {

// The process's state letter from /proc (R running, S asleep in a call, T stopped, Z
// ended); 0 once it is gone, or where there is no /proc.
char EstadoDe(pid_t pid)
{
    if (!ANFITRION_LINUX)
        return 0;
    char ruta[64];
    std::snprintf(ruta, sizeof ruta, "/proc/%d/stat", static_cast<int>(pid));
    int fd = open(ruta, O_RDONLY | O_CLOEXEC);
    if (fd == -1)
        return 0;
    char texto[512];
    ssize_t n = read(fd, texto, sizeof texto - 1);
    close(fd);
    if (n <= 0)
        return 0;
    texto[n] = '\0';
    // The name in parentheses may itself hold spaces and parentheses.
    const char* fin = std::strrchr(texto, ')');
    return fin && fin[1] == ' ' ? fin[2] : 0;
}

long MilisegundosDesde(const timespec& inicio)
{
    timespec ahora;
    clock_gettime(CLOCK_MONOTONIC, &ahora);
    return (ahora.tv_sec - inicio.tv_sec) * 1000 + (ahora.tv_nsec - inicio.tv_nsec) / 1000000;
}

// Stops the process while it is asleep in a call and continues it once it has stopped.
// True when it was stopped.
bool InterrumpirSiDuerme(pid_t pid)
{
    if (EstadoDe(pid) != 'S')
        return false;
    kill(pid, SIGSTOP);
    for (char estado = EstadoDe(pid); estado != 'T' && estado != 'Z' && estado != 0; estado = EstadoDe(pid))
        usleep(100);
    kill(pid, SIGCONT);
    return true;
}

// Waits, reading nothing, until the output pipe `fd` holds nearly its page (a write of a
// line to a non-blocking pipe goes whole or not at all: the last few bytes stay free) and
// the program sleeps: it has more to write than the pipe takes, and waits for the pipe to
// take it. At most for half the run's deadline, after which the reading starts all the same.
void EsperarTuberiaLlena(const Proceso& proceso, int fd, long plazo)
{
    timespec inicio;
    clock_gettime(CLOCK_MONOTONIC, &inicio);
    for (;;) {
        int pendientes = 0;
        if (ioctl(fd, FIONREAD, &pendientes) == -1)
            Abortar("ioctl FIONREAD");
        if (pendientes > HONDO_DE_TUBERIA - 256 && (!ANFITRION_LINUX || EstadoDe(proceso.pid) == 'S'))
            break;
        if (MilisegundosDesde(inicio) > plazo)
            return;
        usleep(1000);
    }
    // Asleep for a while, not passing through a sleep between two writes.
    usleep(static_cast<useconds_t>(Plazo(1)) * 200 * 1000);
}

// Reads both output streams to their end as the run asks, then waits for the process;
// kills it when it runs past the set-up's deadline.
Resultado Recoger(Proceso& proceso, std::string salidaPrevia, const Montaje& montaje)
{
    Resultado resultado;
    resultado.salida = std::move(salidaPrevia);
    std::string* destinos[2] = {&resultado.salida, &resultado.error};
    int fds[2] = {proceso.salida, proceso.error};
    timespec inicio;
    clock_gettime(CLOCK_MONOTONIC, &inicio);
    long plazo = 1000L * Plazo(montaje.plazo);
    bool limitado = false;
    if (montaje.lectorTardio)
        EsperarTuberiaLlena(proceso, proceso.salida, plazo / 2);
    for (;;) {
        if (montaje.detenciones) {
            kill(proceso.pid, SIGSTOP);
            usleep(200);
            kill(proceso.pid, SIGCONT);
        }
        if (montaje.interrupciones && InterrumpirSiDuerme(proceso.pid))
            ++resultado.interrupciones;
        if (proceso.aviso != -1 && !resultado.salida.empty()) {
            EscribirTodo(proceso.aviso, "", 1);
            close(proceso.aviso);
            proceso.aviso = -1;
        }
        // Once the program has written, it has started: from here on it may open nothing.
        if (montaje.sinDescriptores && !limitado && !resultado.salida.empty()) {
#ifdef __linux__
            rlimit ninguno = {0, 0};
            if (prlimit(proceso.pid, RLIMIT_NOFILE, &ninguno, nullptr) == -1)
                Abortar("prlimit");
#else
            ADD_FAILURE() << "no prlimit() here to limit another process's descriptors";
#endif
            limitado = true;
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
        long queda = plazo - MilisegundosDesde(inicio);
        if (queda <= 0) {
            // How it stood tells a hang (asleep in a call, or stopped) from a slow run.
            char estado = EstadoDe(proceso.pid);
            kill(proceso.pid, SIGKILL);
            ADD_FAILURE() << "the program was still running after " << plazo / 1000 << " s and was killed ("
                          << resultado.salida.size() << " bytes of output read; its state in /proc: "
                          << (estado ? std::string(1, estado) : std::string("unknown")) << ")";
            // What a runaway wrote is no transcript: keep enough of it to show how it began.
            if (resultado.salida.size() > 4096)
                resultado.salida.resize(4096);
            for (int i = 0; i < 2; ++i)
                if (fds[i] != -1)
                    close(fds[i]);
            break;
        }
        bool vigilar = montaje.interrupciones || (montaje.sinDescriptores && !limitado);
        int listos = poll(espera, cuantos, static_cast<int>(vigilar && queda > 2 ? 2 : queda));
        if (listos < 0) {
            if (errno == EINTR)
                continue;
            Abortar("poll");
        }
        for (nfds_t j = 0; j < cuantos && listos > 0; ++j) {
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
    if (proceso.aviso != -1)
        close(proceso.aviso);
    if (proceso.archivo != -1) {
        char bloque[65536];
        ssize_t n;
        for (off_t desde = 0; (n = pread(proceso.archivo, bloque, sizeof bloque, desde)) > 0; desde += n)
            resultado.salida.append(bloque, static_cast<std::size_t>(n));
        close(proceso.archivo);
    }
    proceso = Proceso();
    return resultado;
}

} // namespace

void EsperarDormido(const Proceso& proceso)
{
    if (!ANFITRION_LINUX) {
        usleep(static_cast<useconds_t>(Plazo(1)) * 200 * 1000);
        return;
    }
    for (int i = 0; i < Plazo(10) * 1000 && EstadoDe(proceso.pid) != 'S'; ++i)
        usleep(1000);
    usleep(50 * 1000);
}

Plataforma PlataformaProbada()
{
    std::string nombre = Ajuste("PILA_PLATAFORMA");
    if (nombre == "windows")
        return Plataforma::Windows;
    if (nombre == "wasi")
        return Plataforma::Wasi;
    return Plataforma::Posix;
}

int Plazo(int segundos)
{
    // An emulator starts slowly and runs slowly.
    const char* escala = std::getenv("PILA_ESCALA_DE_PLAZOS");
    int veces = escala ? std::atoi(escala) : Ajuste("PILA_EMULADOR").empty() ? 1 : 10;
    return segundos * (veces > 0 ? veces : 1);
}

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
    if (montaje.entrada != Entrada::Tuberia && montaje.entrada != Entrada::Enchufe
        && montaje.entrada != Entrada::Tcp) {
        std::string contenido = guion.inicio;
        for (std::uint64_t i = 0; i < guion.veces; ++i)
            contenido += guion.repetido;
        contenido += guion.fin;
        Proceso proceso = Lanzar(montaje, contenido);
        return Recoger(proceso, "", montaje);
    }
    Proceso proceso = Lanzar(montaje);
    // Late input waits for the program to have started (a slow one, under an emulator,
    // would otherwise find all of it there at its first read), then comes line by line.
    int aviso[2] = {-1, -1};
    if (montaje.pausaEntreLineas > 0)
        Tuberia(aviso, false);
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
        if (aviso[0] != -1) {
            close(aviso[1]);
            char byte;
            while (read(aviso[0], &byte, 1) < 0 && errno == EINTR) {
            }
        }
        EscribirGuion(proceso.entrada, guion, montaje.pausaEntreLineas);
        _exit(0);
    }
    if (aviso[0] != -1)
        close(aviso[0]);
    proceso.aviso = aviso[1];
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
