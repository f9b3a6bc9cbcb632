// Runs the built program as a process, with its standard streams set up as a test asks.
//
// What is run is set when the tests run, in the environment:
//   PILA_PROGRAMA          the program (by default the one built beside the tests);
//   PILA_EMULADOR          the command that runs it, its words separated by '|', the first
//                          looked for on the PATH (qemu-user, Wine, Node with the WASI
//                          runner; none for a native program);
//   PILA_PLATAFORMA        what it was built for: "windows", "wasi", or a POSIX system
//                          (anything else, "linux-arm64" say; by default this machine's);
//   PILA_ESCALA_DE_PLAZOS  how many times longer every deadline is (10 under an emulator,
//                          1 without, by default).
#ifndef PILA_TESTS_PROCESO_H
#define PILA_TESTS_PROCESO_H

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// The calls some rows need that only Linux has: /proc, prlimit(), F_SETPIPE_SZ.
#ifdef __linux__
constexpr bool ANFITRION_LINUX = true;
#else
constexpr bool ANFITRION_LINUX = false;
#endif

// The system the program was built for (PILA_PLATAFORMA).
enum class Plataforma { Posix, Windows, Wasi };
Plataforma PlataformaProbada();

// What the program's standard input is.
enum class Entrada {
    Tuberia,    // a pipe the test writes into
    Archivo,    // a regular file holding the bytes
    Directorio, // a directory, which refuses every read
    Cerrada,    // descriptor 0 closed
    Nula,       // /dev/null
    Enchufe,    // a stream socket with a receive timeout (SO_RCVTIMEO) the test writes into
    Tcp,        // a TCP connection on the loopback the test writes into
};

// What the program's standard output is.
enum class Salida {
    Tuberia,   // a pipe the test reads
    Llena,     // /dev/full, which refuses every write
    Cerrada,   // descriptor 1 closed
    SinLector, // a pipe whose reading end is already closed
    Archivo,   // a regular file, read back when the program has ended
    Enchufe,   // a stream socket with a send timeout (SO_SNDTIMEO) the test reads
};

// How one run is set up and driven, beyond what the streams are.
struct Montaje {
    Entrada entrada = Entrada::Tuberia;
    Salida salida = Salida::Tuberia;
    bool noBloqueante = false;       // both pipes non-blocking and a single page deep
    int pausaEntreLineas = 0;        // input arrives late: only once the program has
                                     // written, and then these milliseconds before each line
    bool lectorLento = false;        // the output is read a little at a time, with pauses
    bool lectorTardio = false;       // the output is first read once the program has filled its
                                     // pipe and sleeps, waiting for it to take more
    std::size_t lectorSeVaTras = 0;  // the reader leaves after this many bytes (0: never)
    bool detenciones = false;        // the process is stopped and continued throughout
    bool interrupciones = false;     // stopped and continued whenever it is blocked in a call
    bool sinDescriptores = false;    // RLIMIT_NOFILE set to 0 once the program has started
    long limiteDeArchivo = 0;        // RLIMIT_FSIZE of the program, bytes (0: none)
    int plazo = 30;                  // seconds before the program is killed as hung
    std::vector<std::string> argumentos; // the program's command-line arguments
};

// The input, produced while the program runs and never held whole: `inicio`, then
// `repetido` `veces` times (without end when `sinFin`), then `fin`.
struct Guion {
    std::string inicio;
    std::string repetido;
    std::uint64_t veces = 0;
    bool sinFin = false;
    std::string fin;
};

struct Resultado {
    std::string salida;     // what arrived on standard output (for Salida::Tuberia)
    std::string error;      // what arrived on standard error
    int estado = -1;        // the exit status, or -1 when a signal ended the process
    int senal = 0;          // the signal that ended it, or 0
    long memoriaMaxima = 0; // peak resident size, KiB
    int interrupciones = 0; // how often it was stopped while blocked (Montaje::interrupciones)
};

// A running program with the test's ends of its pipes (-1 where there is none).
struct Proceso {
    pid_t pid = -1;
    int entrada = -1;
    int salida = -1;
    int error = -1;
    int archivo = -1; // the regular file of Salida::Archivo
    int aviso = -1;   // told (a byte written, then closed) when the first output arrives
};

// True when the program runs under an emulator (Wine, qemu-user, Node), whose own
// messages may appear on standard error.
bool BajoEmulador();

// Starts the program with its streams as the set-up asks (`contenido` is the input of
// Entrada::Archivo); aborts the test run if that is impossible.
Proceso Lanzar(const Montaje& montaje, const std::string& contenido = "");
Proceso Lanzar(Entrada entrada, Salida salida);

// Starts the program with its input and output on a new terminal (a pseudo-terminal in
// canonical mode, with echo and output processing off so that bytes compare exactly),
// its controlling terminal; with `sinColgar`, not its controlling terminal, so that a
// hang-up sends it no SIGHUP (which a runtime such as Node would not let it ignore).
// The test's end of it is both `entrada` and `salida`.
Proceso LanzarEnTerminal(bool sinColgar = false);

// Waits until the program is asleep in a call (a read that waits for input, say), then a
// little longer; where there is no /proc to tell, a fixed while.
void EsperarDormido(const Proceso& proceso);

// How long a test waits, scaled for a program run under an emulator.
int Plazo(int segundos);

// Runs the program to its end.
Resultado Ejecutar(const Montaje& montaje, const Guion& guion);
Resultado Ejecutar(const std::string& contenido, Entrada entrada = Entrada::Tuberia,
                   Salida salida = Salida::Tuberia);

// Writes all the bytes to the program's input; false when the program stopped reading.
bool Enviar(Proceso& proceso, const std::string& bytes);

// Closes the test's end of the program's input, which the program then sees as its end.
void CerrarEntrada(Proceso& proceso);

// Resets the TCP connection of Entrada::Tcp: the program's next read fails.
void ReiniciarConexion(Proceso& proceso);

// Reads standard output until it holds `cuantos` bytes more, the stream ends, or
// `milisegundos` pass with nothing new; returns what was read.
std::string LeerSalida(Proceso& proceso, std::size_t cuantos, int milisegundos);

// Reads standard output until `esperado` has arrived, the stream ends, `milisegundos` pass
// with nothing new, or a byte differs from `esperado`: what was read then ends at that byte.
std::string LeerLoEsperado(Proceso& proceso, const std::string& esperado, int milisegundos);

// The program under test, as an absolute path: PILA_PROGRAMA, taken relative to where the
// suite was started (the shell's PWD, as ctest runs the suite in a folder of its own), or
// the one built beside the suite. Empty where it cannot be run (no such file, not
// executable), with the reason in *porque.
std::string ProgramaProbado(std::string* porque);

// Why no pseudo-terminal can be opened here (/dev/pts not mounted, as in a minimal root or
// some containers); empty where one can.
std::string SinTerminal();

// Reads what remains of both output streams, waits for the end, and reports it.
Resultado Terminar(Proceso& proceso, std::string salidaPrevia = "");

#endif
