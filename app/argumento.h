// The command line: how an argument the program does not take is shown in its message.
#ifndef PILA_APP_ARGUMENTO_H
#define PILA_APP_ARGUMENTO_H

#include <cstddef>

// How many bytes from `texto` on make one character of UTF-8 in one of its well-formed
// forms (no overlong form, no surrogate, nothing past U+10FFFF); 0 when they make none.
// Reads no further than the first byte that makes it fail, so a NUL ends the text.
std::size_t LargoUtf8(const unsigned char* texto);

// The most bytes of an argument that are shown; a character begun before the cut ends after it.
constexpr std::size_t MOSTRADOS = 64;
// Room enough for any argument shown: each byte takes at most 4, and "..." may follow.
constexpr std::size_t LARGO_MOSTRADO = 4 * (MOSTRADOS + 3) + 3;

// Writes `argumento` as the message shows it into `destino` (LARGO_MOSTRADO bytes) and
// returns how many it wrote, with no NUL. Control characters are written as \xHH, so that
// an argument can neither break the line nor send the terminal a command: C0 and DEL, and
// C1 both as a raw byte (0x80-0x9F) and in UTF-8 (C2 80 to C2 9F), which many terminals act
// on as well. Other UTF-8 is written as it is; past MOSTRADOS bytes, "..." ends it.
std::size_t MostrarArgumento(const char* argumento, char* destino);

#endif
