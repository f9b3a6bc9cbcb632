// Golden transcripts: a dialogue with the program written as a small readable file.
//
//   # a comment                 ignored, as are blank lines
//   @menu                       the seven lines of the menu
//   > 42                        the user types 42 and Enter (LF)
//   Dato Apilado                a line the program writes; CR LF is added
//   Que dato? \c                \c at the end: no line end (typed or written)
//   = 0                         the exit status, last
//
// Escapes in typed and written text: \r \n \t \\ \c and \xHH.
#ifndef PILA_TESTS_TRANSCRIPCION_H
#define PILA_TESTS_TRANSCRIPCION_H

#include <string>
#include <vector>

// One turn: what the program must have written before the user types `entrada`.
struct Turno {
    std::string salida;
    std::string entrada;
};

struct Transcripcion {
    std::vector<Turno> turnos; // the last turn's entrada is empty
    int estado = 0;
};

// The seven menu lines as the program writes them.
extern const char* const MENU;

// Reads a transcript file; aborts the test run on a malformed one.
Transcripcion LeerTranscripcion(const std::string& ruta);

// All the typed bytes, and all the written bytes, of a transcript.
std::string EntradaCompleta(const Transcripcion& transcripcion);
std::string SalidaCompleta(const Transcripcion& transcripcion);

#endif
