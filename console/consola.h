// Console dialogue: every exchange with the user passes through these operations.
//
// Lines end in CR LF and are handed to standard output as soon as they are complete; a
// prompt is handed over the moment it is written. Each operation either succeeds or ends
// the run inside it with the run-time error report, so callers never see a failure.
#ifndef PILA_CONSOLE_CONSOLA_H
#define PILA_CONSOLE_CONSOLA_H

#include "console/numero.h"

// Puts the console back as a fresh process has it: nothing read, held or failed. For
// harnesses that run many sessions in one process.
void ReiniciarConsola();

// Makes the console streams ready; called once, before anything is written or read.
void IniciarConsola();

// Writes a whole line: the pieces in order, then CR LF, then flushes.
void EscribirLinea(const char* texto);
void EscribirLinea(const char* texto, Numero numero);
void EscribirLinea(char antes, Numero numero, char despues);

// Writes a prompt with no line end and flushes it, leaving the cursor right after it.
void EscribirSinSalto(const char* texto);

// Writes text as it stands, its line ends its own (the usage text and the version, which
// are not part of the dialogue), and flushes it.
void EscribirTexto(const char* texto);

// Writes the message on standard error and ends the process with status 2, for a command
// line the program does not take. The message's own write is not checked.
[[noreturn]] void ErrorDeUso(const char* aviso, std::size_t largo);

// Reads one Number, skipping blanks across lines, then discards the rest of its line.
// Yields 0 at end of input. A token that is not a Number ends the run with failure 106.
Numero LeerEntero();

// True when the last LeerEntero met end of input before any token (and so yielded 0).
bool EntradaAgotada();

// Writes the report "Runtime error NNNN at PPPPPPPP" on standard output and ends the
// process with the number's low eight bits as its status (255 where those are 0).
[[noreturn]] void ErrorDeEjecucion(int numero);

#endif
