// Fuzzing whole sessions from memory. The console, the stack and the menu are linked into
// this harness with a platform of its own that reads the fuzzer's bytes and checks every
// write; each session starts from a fresh console and an empty stack.
#include "app/menu.h"
#include "console/consola.h"
#include "console/sistema.h"
#include "stack/pila.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const std::uint8_t* sesion; // the session's input, whole, for the report of a failure
std::size_t largoDeLaSesion;
const std::uint8_t* datos;
std::size_t quedan;
std::size_t trozo;       // how many bytes one read returns at most, as a pipe or terminal would
bool vioFinDeEntrada;    // a read has already returned end of input
int listados;            // "{n}" lines in a row
std::jmp_buf alTerminar;

// Writes the bytes to standard error as a C string would hold them.
void Mostrar(const char* texto, std::size_t largo)
{
    std::fputc('"', stderr);
    for (std::size_t i = 0; i < largo; ++i) {
        unsigned char c = static_cast<unsigned char>(texto[i]);
        if (c == '"' || c == '\\')
            std::fprintf(stderr, "\\%c", c);
        else if (c >= 0x20 && c < 0x7f)
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", c);
    }
    std::fputs("\"\n", stderr);
}

// A session that is not what it must be: says what, with its input and the line written
// where there is one, then ends as libFuzzer expects a failure to end.
void Exigir(bool condicion, const char* que, const char* linea = nullptr, std::size_t largo = 0)
{
    if (condicion)
        return;
    std::fprintf(stderr, "sesion_fuzz: %s\n  the session's input (its first byte the size of each read): ", que);
    Mostrar(reinterpret_cast<const char*>(sesion), largoDeLaSesion);
    if (linea != nullptr) {
        std::fputs("  the line written: ", stderr);
        Mostrar(linea, largo);
    }
    std::abort();
}

void ExigirPilaSana()
{
    Exigir(PilaCoherente(), "the stack's state broke its invariants");
}

bool Es(const char* texto, std::size_t largo, const char* linea)
{
    return largo == std::strlen(linea) && std::memcmp(texto, linea, largo) == 0;
}

// A Number in decimal between `desde` and `hasta` in texto.
bool EsNumeroEscrito(const char* texto, std::size_t desde, std::size_t hasta)
{
    if (desde < hasta && texto[desde] == '-')
        ++desde;
    if (desde == hasta || (texto[desde] == '0' && hasta - desde > 1))
        return false;
    for (std::size_t i = desde; i < hasta; ++i)
        if (texto[i] < '0' || texto[i] > '9')
            return false;
    return true;
}

} // namespace

int SistemaIniciar()
{
    return 0;
}

int SistemaEscribir(const char* texto, std::size_t largo)
{
    ExigirPilaSana();
    // One write a line, or the prompt; and nothing but the program's own lines.
    const char* lineas[] = {
        "Escoja una opcion\r\n", "1:APILAR\r\n", "2:DESAPILAR\r\n", "3:MOSTRAR TOPE\r\n",
        "4;MOSTRAR PILA\r\n", "5:SALIR\r\n", "------------------------\r\n", "Que dato? ",
        "Dato Apilado\r\n", "La Pila esta llena\r\n", "La PILA esta vacia\r\n", "chau\r\n",
        "Runtime error 106 at 00000004\r\n",
    };
    bool conocida = false;
    for (const char* linea : lineas)
        conocida = conocida || Es(texto, largo, linea);
    bool listado = largo >= 4 && texto[0] == '{' && Es(texto + largo - 3, 3, "}\r\n")
        && EsNumeroEscrito(texto, 1, largo - 3);
    bool lineaDeTope = largo > 22 && std::memcmp(texto, "El dato del tope es ", 20) == 0
        && Es(texto + largo - 2, 2, "\r\n") && EsNumeroEscrito(texto, 20, largo - 2);
    Exigir(conocida || listado || lineaDeTope, "a write that is none of the program's lines", texto, largo);
    listados = listado ? listados + 1 : 0;
    // (A full stack lists its 11 values.)
    Exigir(listados <= 11, "more than 11 values listed in a row", texto, largo);
    return 0;
}

int SistemaEscribirError(const char* texto, std::size_t largo)
{
    Exigir(false, "a write to standard error", texto, largo);
    return 0;
}

int SistemaLeer(char* destino, std::size_t capacidad, std::size_t* leidos)
{
    ExigirPilaSana();
    // End of input stays reached: the console never asks again once it has been told.
    Exigir(!vioFinDeEntrada, "a read after the end of input");
    std::size_t n = quedan < trozo ? quedan : trozo;
    n = n < capacidad ? n : capacidad;
    std::memcpy(destino, datos, n);
    datos += n;
    quedan -= n;
    *leidos = n;
    vioFinDeEntrada = n == 0;
    return 0;
}

void SistemaTerminar(int estado)
{
    std::longjmp(alTerminar, estado);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t tamano)
{
    if (tamano == 0)
        return 0;
    sesion = bytes;
    largoDeLaSesion = tamano;
    trozo = 1 + bytes[0] % 64;
    datos = bytes + 1;
    quedan = tamano - 1;
    vioFinDeEntrada = false;
    listados = 0;

    ReiniciarConsola();
    ReiniciarPila();

    int estado = setjmp(alTerminar);
    if (estado == 0) {
        IniciarConsola();
        MenuPrincipal();
    } else {
        // Only a token that is not a Number can end a session fed from memory.
        Exigir(estado == 106, "the session ended with a status other than 106");
    }
    ExigirPilaSana();
    return 0;
}
