// Console dialogue: line ends, flushing, reading a Number, end of input and the
// run-time error report. The operating system is reached only through sistema.h.
#include "console/consola.h"

#include <charconv>
#include <cstring>

#include "console/sistema.h"

namespace {

constexpr int FALLO_NO_ES_NUMERO = 106;
constexpr char FIN_DE_TEXTO = 0x1A;
constexpr int ESTADO_ERROR_DE_USO = 2;

// The place codes shown in the report: which operation made the failed check.
enum Lugar : unsigned {
    LUGAR_INICIAR_CONSOLA = 0x01,
    LUGAR_ESCRIBIR_LINEA = 0x02,
    LUGAR_ESCRIBIR_SIN_SALTO = 0x03,
    LUGAR_LEER_ENTERO = 0x04,
    LUGAR_ESCRIBIR_TEXTO = 0x05,
};

// Input: one buffer refilled only when every byte of it has been used, so a terminal's
// line is never waited on past its end.
char entrada[64 * 1024];
std::size_t posicion = 0;
std::size_t llenos = 0;
bool finDeEntrada = false;
bool entradaAgotada = false;

// Output held back until its line (or prompt) is complete.
char salida[256];
std::size_t retenidos = 0;

int fallo = 0;
unsigned lugar = 0;

// Hands what is held to standard output; after a failure nothing more is written.
void Entregar()
{
    if (fallo == 0)
        fallo = SistemaEscribir(salida, retenidos);
    retenidos = 0;
}

void Retener(const char* texto, std::size_t largo)
{
    while (largo > 0) {
        if (retenidos == sizeof salida)
            Entregar();
        std::size_t cabe = sizeof salida - retenidos;
        std::size_t parte = largo < cabe ? largo : cabe;
        std::memcpy(salida + retenidos, texto, parte);
        retenidos += parte;
        texto += parte;
        largo -= parte;
    }
}

void RetenerTexto(const char* texto)
{
    Retener(texto, std::strlen(texto));
}

void RetenerNumero(Numero numero)
{
    char cifras[16];
    std::to_chars_result fin = std::to_chars(cifras, cifras + sizeof cifras, numero);
    Retener(cifras, static_cast<std::size_t>(fin.ptr - cifras));
}

void ComprobarFallo()
{
    if (fallo != 0)
        ErrorDeEjecucion(fallo);
}

void TerminarLinea()
{
    Retener("\r\n", 2);
    Entregar();
    ComprobarFallo();
}

// True when a byte is ready at posicion. False at end of input, which then stays
// reached; the byte 0x1A counts as end of input and is never consumed.
bool HayByte()
{
    if (finDeEntrada)
        return false;
    if (posicion == llenos) {
        std::size_t leidos = 0;
        int error = SistemaLeer(entrada, sizeof entrada, &leidos);
        posicion = 0;
        llenos = error != 0 ? 0 : leidos;
        if (error != 0)
            fallo = error;
        if (llenos == 0) {
            finDeEntrada = true;
            return false;
        }
    }
    if (entrada[posicion] == FIN_DE_TEXTO) {
        finDeEntrada = true;
        return false;
    }
    return true;
}

bool EsBlanco(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

void DescartarLinea()
{
    while (HayByte()) {
        if (entrada[posicion++] == '\n')
            return;
    }
}

} // namespace

void ReiniciarConsola()
{
    posicion = llenos = retenidos = 0;
    finDeEntrada = entradaAgotada = false;
    fallo = 0;
    lugar = 0;
}

void IniciarConsola()
{
    lugar = LUGAR_INICIAR_CONSOLA;
    int error = SistemaIniciar();
    if (error != 0)
        ErrorDeEjecucion(error);
}

void EscribirLinea(const char* texto)
{
    lugar = LUGAR_ESCRIBIR_LINEA;
    RetenerTexto(texto);
    TerminarLinea();
}

void EscribirLinea(const char* texto, Numero numero)
{
    lugar = LUGAR_ESCRIBIR_LINEA;
    RetenerTexto(texto);
    RetenerNumero(numero);
    TerminarLinea();
}

void EscribirLinea(char antes, Numero numero, char despues)
{
    lugar = LUGAR_ESCRIBIR_LINEA;
    Retener(&antes, 1);
    RetenerNumero(numero);
    Retener(&despues, 1);
    TerminarLinea();
}

void EscribirSinSalto(const char* texto)
{
    lugar = LUGAR_ESCRIBIR_SIN_SALTO;
    RetenerTexto(texto);
    Entregar();
    ComprobarFallo();
}

void EscribirTexto(const char* texto)
{
    lugar = LUGAR_ESCRIBIR_TEXTO;
    RetenerTexto(texto);
    Entregar();
    ComprobarFallo();
}

void ErrorDeUso(const char* aviso, std::size_t largo)
{
    SistemaEscribirError(aviso, largo);
    SistemaTerminar(ESTADO_ERROR_DE_USO);
}

Numero LeerEntero()
{
    lugar = LUGAR_LEER_ENTERO;
    Numero valor = 0;
    while (HayByte() && EsBlanco(entrada[posicion]))
        ++posicion;
    entradaAgotada = !HayByte();
    if (!entradaAgotada) {
        char token[LARGO_MAXIMO_TOKEN];
        std::size_t largo = 0;
        while (largo < LARGO_MAXIMO_TOKEN && HayByte() && !EsBlanco(entrada[posicion]))
            token[largo++] = entrada[posicion++];
        // A token cut short by a failed read is no token the user typed: the read's
        // failure is what is reported.
        if (fallo == 0 && !ConvertirNumero(token, largo, &valor))
            fallo = FALLO_NO_ES_NUMERO;
    }
    // A bad token whose bytes all arrived stays the failure reported, even when a read
    // then fails while the rest of its line is discarded.
    int delToken = fallo;
    DescartarLinea();
    if (delToken != 0)
        fallo = delToken;
    ComprobarFallo();
    return valor;
}

bool EntradaAgotada()
{
    return entradaAgotada;
}

void ErrorDeEjecucion(int numero)
{
    // Output is held only within an operation, which hands it over before its check, so
    // none is left to write out first. The report's own write is not checked: the run
    // ends here whatever it returns.
    //
    // "Runtime error", the number right-aligned in four columns (wider only for a
    // number of five digits or more), " at ", the place in eight hexadecimal digits.
    char informe[48];
    std::size_t largo = 0;
    std::memcpy(informe, "Runtime error", 13);
    largo += 13;
    char cifras[16];
    std::to_chars_result fin = std::to_chars(cifras, cifras + sizeof cifras, static_cast<unsigned>(numero));
    std::size_t cuantas = static_cast<std::size_t>(fin.ptr - cifras);
    for (std::size_t i = cuantas; i < 4; ++i)
        informe[largo++] = ' ';
    std::memcpy(informe + largo, cifras, cuantas);
    largo += cuantas;
    std::memcpy(informe + largo, " at ", 4);
    largo += 4;
    for (int i = 7; i >= 0; --i)
        informe[largo++] = "0123456789ABCDEF"[(lugar >> (4 * i)) & 0xF];
    informe[largo++] = '\r';
    informe[largo++] = '\n';
    SistemaEscribir(informe, largo);

    int estado = numero & 0xFF;
    SistemaTerminar(estado != 0 ? estado : 255);
}
