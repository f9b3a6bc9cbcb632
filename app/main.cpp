// pila: a stack of up to 11 whole numbers worked through a numbered menu on the console.
#include <cstring>

#include "app/menu.h"
#include "console/consola.h"

namespace {

const char* const AYUDA =
    "Usage: pila [--help | --version]\n"
    "Keep a stack of up to 11 whole numbers (signed 32-bit), worked through a\n"
    "numbered menu in Spanish on standard input and standard output.\n"
    "\n"
    "Choices, one a line:\n"
    "  1  APILAR        push a number (asks \"Que dato? \")\n"
    "  2  DESAPILAR     pop the top number\n"
    "  3  MOSTRAR TOPE  show the top number\n"
    "  4  MOSTRAR PILA  list the stack, top first\n"
    "  5  SALIR         leave (writes \"chau\")\n"
    "\n"
    "Numbers: an optional + or -, then decimal digits (-2147483648 to 2147483647),\n"
    "or $, x, X, 0x or 0X and at most 8 hexadecimal digits (a 32-bit pattern).\n"
    "Each read takes one token, cut at 32 bytes, and drops the rest of its line.\n"
    "\n"
    "End of input (end of the stream, Ctrl-D on a terminal, or the byte 0x1A)\n"
    "reads as 0; at the menu it ends the run quietly.\n"
    "\n"
    "Exit status: 0 after choice 5 or at end of input at the menu; 106 for a\n"
    "token that is not a number; for a read or write the system refuses, the\n"
    "system's error number (its low 8 bits, 255 where those are 0); 2 for an\n"
    "argument the program does not take.\n"
    "\n"
    "Options (at most one):\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// How many bytes from `texto` on make one character of UTF-8, by its well-formed forms (no
// overlong form, no surrogate, nothing past U+10FFFF); 0 when they make none.
std::size_t LargoUtf8(const unsigned char* texto)
{
    unsigned char c = texto[0];
    std::size_t largo;
    unsigned char menor = 0x80, mayor = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        largo = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        largo = 3;
        menor = c == 0xE0 ? 0xA0 : 0x80;
        mayor = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        largo = 4;
        menor = c == 0xF0 ? 0x90 : 0x80;
        mayor = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (texto[1] < menor || texto[1] > mayor)
        return 0;
    for (std::size_t i = 2; i < largo; ++i)
        if (texto[i] < 0x80 || texto[i] > 0xBF)
            return 0;
    return largo;
}

// Names a bad argument on standard error in one line. Control characters are shown as
// \xHH, so that an argument can neither break the line nor send the terminal a command:
// C0 and DEL, and C1 both as a raw byte (0x80-0x9F) and in UTF-8 (C2 80 to C2 9F), which
// many terminals act on as well. Other UTF-8 is shown as typed; a very long argument is cut.
[[noreturn]] void RechazarArgumento(const char* motivo, const char* argumento)
{
    constexpr std::size_t MOSTRADOS = 64;
    // Each byte shown takes at most 4; a character begun before the cut ends after it.
    char aviso[64 + 4 * (MOSTRADOS + 3) + 64];
    std::size_t largo = 0;
    auto poner = [&](const char* texto) {
        std::size_t n = std::strlen(texto);
        std::memcpy(aviso + largo, texto, n);
        largo += n;
    };
    auto escapar = [&](unsigned char c) {
        aviso[largo++] = '\\';
        aviso[largo++] = 'x';
        aviso[largo++] = "0123456789abcdef"[c >> 4];
        aviso[largo++] = "0123456789abcdef"[c & 0xF];
    };
    poner("pila: ");
    poner(motivo);
    poner(" '");
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(argumento);
    std::size_t i = 0;
    while (bytes[i] != '\0' && i < MOSTRADOS) {
        unsigned char c = bytes[i];
        std::size_t caracter = LargoUtf8(bytes + i);
        if (caracter == 2 && c == 0xC2 && bytes[i + 1] <= 0x9F) {
            escapar(c);
            escapar(bytes[i + 1]);
        } else if (caracter > 0) {
            std::memcpy(aviso + largo, bytes + i, caracter);
            largo += caracter;
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            escapar(c);
            caracter = 1;
        } else {
            aviso[largo++] = static_cast<char>(c);
            caracter = 1;
        }
        i += caracter;
    }
    if (bytes[i] != '\0')
        poner("...");
    poner("'\nTry 'pila --help'.\n");
    ErrorDeUso(aviso, largo);
}

} // namespace

int main(int argc, char** argv)
{
    IniciarConsola();
    if (argc > 1) {
        // The program takes no arguments but these two: anything else is a usage error
        // rather than silently ignored.
        bool ayuda = std::strcmp(argv[1], "--help") == 0;
        if (!ayuda && std::strcmp(argv[1], "--version") != 0)
            RechazarArgumento("unrecognized argument", argv[1]);
        if (argc > 2)
            RechazarArgumento("unexpected argument", argv[2]);
        EscribirTexto(ayuda ? AYUDA : "pila " PILA_VERSION "\n");
        return 0;
    }
    MenuPrincipal();
    return 0;
}
