// Runs the built program as a process, with its standard streams set up as a test asks.
#ifndef PILA_TESTS_PROCESO_H
#define PILA_TESTS_PROCESO_H

#include <cstdint>
#include <string>
#include <sys/types.h>

// What the program's standard input is.
enum class Entrada {
    Tuberia,    // a pipe the test writes into
    Archivo,    // a regular file holding the bytes
    Directorio, // a directory, which refuses every read
    Cerrada,    // descriptor 0 closed
    Nula,       // /dev/null
};

// What the program's standard output is.
enum class Salida {
    Tuberia,   // a pipe the test reads
    Llena,     // /dev/full, which refuses every write
    Cerrada,   // descriptor 1 closed
    SinLector, // a pipe whose reading end is already closed
};

// How one run is set up and driven, beyond what the streams are.
struct Montaje {
    Entrada entrada = Entrada::Tuberia;
    Salida salida = Salida::Tuberia;
    bool noBloqueante = false;       // both pipes non-blocking and a single page deep
    int pausaEntreLineas = 0;        // input arrives late: milliseconds before each line
    bool lectorLento = false;        // the output is read a little at a time, with pauses
    std::size_t lectorSeVaTras = 0;  // the reader leaves after this many bytes (0: never)
    bool detenciones = false;        // the process is stopped and continued throughout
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
};

// A running program with the test's ends of its pipes (-1 where there is none).
struct Proceso {
    pid_t pid = -1;
    int entrada = -1;
    int salida = -1;
    int error = -1;
};

// True when the program runs under an emulator (Wine), whose own messages may appear on
// standard error.
bool BajoEmulador();

// Starts the program; aborts the test run if that is impossible.
Proceso Lanzar(Entrada entrada, Salida salida, const std::string& contenido = "",
               bool noBloqueante = false);

// Starts the program with its input and output on a new terminal (a pseudo-terminal in
// canonical mode, with echo and output processing off so that bytes compare exactly).
// The test's end of it is both `entrada` and `salida`.
Proceso LanzarEnTerminal();

// Runs the program to its end.
Resultado Ejecutar(const Montaje& montaje, const Guion& guion);
Resultado Ejecutar(const std::string& contenido, Entrada entrada = Entrada::Tuberia,
                   Salida salida = Salida::Tuberia);

// Writes all the bytes to the program's input; false when the program stopped reading.
bool Enviar(Proceso& proceso, const std::string& bytes);

// Closes the test's end of the program's input, which the program then sees as its end.
void CerrarEntrada(Proceso& proceso);

// Reads standard output until it holds `cuantos` bytes more, the stream ends, or
// `milisegundos` pass with nothing new; returns what was read.
std::string LeerSalida(Proceso& proceso, std::size_t cuantos, int milisegundos);

// Reads what remains of both output streams, waits for the end, and reports it.
Resultado Terminar(Proceso& proceso, std::string salidaPrevia = "");

#endif
