// Fuzzing the number grammar with properties that do not restate it: every 32-bit value
// written in any accepted form reads back as itself, and nothing foreign is accepted.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/numero.h"

namespace {

void Exigir(bool condicion)
{
    if (!condicion)
        std::abort();
}

bool EsDeLaGramatica(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')
        || c == '$' || c == 'x' || c == 'X' || c == '+' || c == '-';
}

// Writes `valor` into `token` in the form the selector picks; returns the length.
std::size_t Escribir(Numero valor, std::uint8_t forma, std::uint8_t ceros, char* token)
{
    const char* prefijos[] = {"$", "x", "X", "0x", "0X"};
    char cifras[16];
    std::size_t largo = 0;
    std::size_t cuantas = 0;
    std::uint32_t patron = static_cast<std::uint32_t>(valor);
    switch (forma % 4) {
    case 0: { // decimal, with its own "-" or an optional "+"
        std::to_chars_result fin = std::to_chars(cifras, cifras + sizeof cifras, valor);
        cuantas = static_cast<std::size_t>(fin.ptr - cifras);
        const char* digitos = cifras;
        if (*digitos == '-') {
            token[largo++] = '-';
            ++digitos;
            --cuantas;
        } else if (forma & 0x10) {
            token[largo++] = '+';
        }
        std::memmove(cifras, digitos, cuantas);
        break;
    }
    case 1: // the hexadecimal pattern, maybe with "+"
    case 2: // "-" and the pattern of the negated value, which wraps back to the value
        if (forma % 4 == 2) {
            token[largo++] = '-';
            patron = 0u - patron;
        } else if (forma & 0x10) {
            token[largo++] = '+';
        }
        {
            const char* prefijo = prefijos[(forma >> 5) % 5];
            std::memcpy(token + largo, prefijo, std::strlen(prefijo));
            largo += std::strlen(prefijo);
        }
        cuantas = static_cast<std::size_t>(std::to_chars(cifras, cifras + sizeof cifras, patron, 16).ptr - cifras);
        if (forma & 0x80)
            for (std::size_t i = 0; i < cuantas; ++i)
                if (cifras[i] >= 'a')
                    cifras[i] = static_cast<char>(cifras[i] - 'a' + 'A');
        break;
    default: // the decimal magnitude of a non-negative value, bare
        valor = valor < 0 ? -(valor + 1) : valor;
        cuantas = static_cast<std::size_t>(std::to_chars(cifras, cifras + sizeof cifras, valor).ptr - cifras);
        break;
    }
    std::size_t relleno = ceros % (LARGO_MAXIMO_TOKEN + 1 - largo - cuantas);
    std::memset(token + largo, '0', relleno);
    largo += relleno;
    std::memcpy(token + largo, cifras, cuantas);
    return largo + cuantas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    // The whole input as a token.
    Numero valor = 0;
    bool esNumero = ConvertirNumero(reinterpret_cast<const char*>(datos), tamano, &valor);
    if (tamano > LARGO_MAXIMO_TOKEN || tamano == 0)
        Exigir(!esNumero);
    for (std::size_t i = 0; i < tamano; ++i)
        if (!EsDeLaGramatica(datos[i]))
            Exigir(!esNumero);

    // A value written in a chosen form reads back as itself; a foreign byte spoils it.
    if (tamano < 7)
        return 0;
    std::uint32_t patron;
    std::memcpy(&patron, datos, 4);
    Numero esperado = static_cast<Numero>(patron);
    char token[LARGO_MAXIMO_TOKEN + 1];
    std::size_t largo = Escribir(esperado, datos[4], datos[5], token);
    if (datos[4] % 4 == 3)
        esperado = esperado < 0 ? -(esperado + 1) : esperado;
    Numero leido = 0;
    Exigir(largo <= LARGO_MAXIMO_TOKEN);
    Exigir(ConvertirNumero(token, largo, &leido));
    Exigir(leido == esperado);

    unsigned char extrano = datos[6];
    if (!EsDeLaGramatica(extrano) && largo < LARGO_MAXIMO_TOKEN) {
        std::size_t donde = datos[5] % (largo + 1);
        std::memmove(token + donde + 1, token + donde, largo - donde);
        token[donde] = static_cast<char>(extrano);
        Exigir(!ConvertirNumero(token, largo + 1, &leido));
    }
    return 0;
}
