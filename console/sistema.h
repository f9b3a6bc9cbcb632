// Console dialogue: the few calls made to the operating system. One file per platform
// implements them; the dialogue rules in consola.cpp use nothing else.
#ifndef PILA_CONSOLE_SISTEMA_H
#define PILA_CONSOLE_SISTEMA_H

#include <cstddef>

// Prepares the standard streams for the dialogue. Returns 0, or the system's error code.
int SistemaIniciar();

// Writes all the bytes to standard output, however many calls it takes.
// Returns 0, or the system's error code of the write it refused.
int SistemaEscribir(const char* datos, std::size_t largo);

// Writes all the bytes to standard error. Returns 0, or the system's error code.
int SistemaEscribirError(const char* datos, std::size_t largo);

// Reads what standard input has ready, at most capacidad bytes, into destino and stores
// the count in *leidos; a count of 0 is end of input (the writer closed the stream).
// Returns 0, or the system's error code of the read it refused.
int SistemaLeer(char* destino, std::size_t capacidad, std::size_t* leidos);

// Ends the process at once with the status.
[[noreturn]] void SistemaTerminar(int estado);

#endif
