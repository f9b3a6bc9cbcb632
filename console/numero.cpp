/*
 * Decides whether a token is a Number and computes its value. ConvertirNumero strips one sign,
 * looks for a hexadecimal prefix and passes the remaining digits to the matching converter. Both
 * converters accumulate in unsigned arithmetic, apply the sign by negating modulo 2^32, and store
 * the result only once every digit has passed.
 */
#include "console/numero.h"

namespace {

constexpr std::size_t CIFRAS_HEXADECIMALES_MAXIMAS = 8;

// The value of a hexadecimal digit, or -1 for any other byte.
int ValorDeCifra(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// How many bytes of a hexadecimal prefix start the text: 0 when there is none.
std::size_t LargoDelPrefijo(const char* texto, std::size_t largo)
{
    if (largo >= 1 && (texto[0] == '$' || texto[0] == 'x' || texto[0] == 'X'))
        return 1;
    if (largo >= 2 && texto[0] == '0' && (texto[1] == 'x' || texto[1] == 'X'))
        return 2;
    return 0;
}

// The Number whose two's complement bits are the pattern, without relying on
// implementation-defined narrowing.
Numero NumeroDelPatron(std::uint32_t patron)
{
    if (patron <= 0x7FFFFFFFu)
        return static_cast<Numero>(patron);
    // Taking away 2^31 in two steps keeps each result in range: 0xFFFFFFFF becomes 0x7FFFFFFF,
    // then 0, then -1.
    return static_cast<Numero>(patron - 0x80000000u) - 0x7FFFFFFF - 1;
}

bool ConvertirHexadecimal(const char* cifras, std::size_t largo, bool negativo, Numero* valor)
{
    // A prefix with nothing after it, such as "0x", ends here.
    if (largo == 0)
        return false;
    std::uint32_t patron = 0;
    std::size_t significativas = 0;
    for (std::size_t i = 0; i < largo; ++i) {
        int cifra = ValorDeCifra(cifras[i]);
        if (cifra < 0)
            return false;
        // Leading zeros are not counted, so "$00000000FF" is 255, while a ninth significant digit
        // is refused before the shift can lose high bits.
        if (significativas > 0 || cifra != 0)
            ++significativas;
        if (significativas > CIFRAS_HEXADECIMALES_MAXIMAS)
            return false;
        patron = (patron << 4) | static_cast<std::uint32_t>(cifra);
    }
    *valor = NumeroDelPatron(negativo ? 0u - patron : patron);
    return true;
}

bool ConvertirDecimal(const char* cifras, std::size_t largo, bool negativo, Numero* valor)
{
    if (largo == 0)
        return false;
    // The negative side reaches one further, which lets -2147483648 through.
    const std::uint32_t limite = negativo ? 0x80000000u : 0x7FFFFFFFu;
    std::uint32_t magnitud = 0;
    for (std::size_t i = 0; i < largo; ++i) {
        if (cifras[i] < '0' || cifras[i] > '9')
            return false;
        // For a limit of 2147483647, a last digit 7 allows a magnitude up to 214748364, but 8 only
        // up to 214748363.
        std::uint32_t cifra = static_cast<std::uint32_t>(cifras[i] - '0');
        // Checked before multiplying, so the magnitude never wraps.
        if (magnitud > (limite - cifra) / 10)
            return false;
        magnitud = magnitud * 10 + cifra;
    }
    *valor = NumeroDelPatron(negativo ? 0u - magnitud : magnitud);
    return true;
}

} // namespace

bool ConvertirNumero(const char* token, std::size_t largo, Numero* valor)
{
    if (largo > LARGO_MAXIMO_TOKEN)
        return false;
    bool negativo = false;
    if (largo > 0 && (token[0] == '-' || token[0] == '+')) {
        negativo = token[0] == '-';
        ++token;
        --largo;
    }
    // The sign comes before the prefix: "-$1" gives -1, whereas "$-1" fails on its "-" as a digit.
    std::size_t prefijo = LargoDelPrefijo(token, largo);
    if (prefijo > 0)
        return ConvertirHexadecimal(token + prefijo, largo - prefijo, negativo, valor);
    return ConvertirDecimal(token, largo, negativo, valor);
}
