// pila: a stack of up to 11 whole numbers worked through a numbered menu on the console.
#include <cstring>

#include "app/argumento.h"
#include "app/menu.h"
#include "console/consola.h"

namespace {

const char* const AYUDA =
    "Usage: pila [--help | --version]\n"
    "Keep a stack of up to " PILA_CASILLAS " whole numbers (signed 32-bit), worked through a\n"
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

// Names a bad argument on standard error in one line, shown as MostrarArgumento shows it.
[[noreturn]] void RechazarArgumento(const char* motivo, const char* argumento)
{
    char aviso[64 + LARGO_MOSTRADO + 64];
    std::size_t largo = 0;
    auto poner = [&](const char* texto) {
        std::size_t n = std::strlen(texto);
        std::memcpy(aviso + largo, texto, n);
        largo += n;
    };
    poner("pila: ");
    poner(motivo);
    poner(" '");
    largo += MostrarArgumento(argumento, aviso + largo);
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
