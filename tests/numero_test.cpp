// The number grammar, token by token.
#include "console/numero.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

struct Caso {
    const char* token;
    bool esNumero;
    Numero valor;
};

const Caso casos[] = {
    // Decimal, with leading zeros that never make it octal.
    {"0", true, 0},
    {"7", true, 7},
    {"007", true, 7},
    {"-0", true, 0},
    {"+5", true, 5},
    {"+0", true, 0},
    {"-12", true, -12},
    {"2147483647", true, 2147483647},
    {"+2147483647", true, 2147483647},
    {"-2147483648", true, -2147483647 - 1},
    {"0000000000000000000000" "2147483647", true, 2147483647},
    {"2147483648", false, 0},
    {"+2147483648", false, 0},
    {"-2147483649", false, 0},
    {"4294967296", false, 0},
    {"99999999999999999999999999999999", false, 0},
    {"00000000000000000000000000000000", true, 0},

    // Every hexadecimal prefix, either case of letters.
    {"$1F", true, 31},
    {"x1f", true, 31},
    {"X1F", true, 31},
    {"0x1F", true, 31},
    {"0X1f", true, 31},
    {"$aBcD", true, 0xABCD},
    {"$0", true, 0},
    {"x0", true, 0},
    {"0x0", true, 0},

    // Eight significant digits are the most; leading zeros do not count.
    {"$7FFFFFFF", true, 2147483647},
    {"$80000000", true, -2147483647 - 1},
    {"$FFFFFFFF", true, -1},
    {"0xffffffff", true, -1},
    {"$0000000FF", true, 255},
    {"0x00000000000000000000000000001", true, 1},
    {"$100000000", false, 0},
    {"x123456789", false, 0},

    // A sign before a prefix negates the pattern with wrap-around.
    {"-$10", true, -16},
    {"+$10", true, 16},
    {"-0x1", true, -1},
    {"-$80000000", true, -2147483647 - 1},
    {"-$FFFFFFFF", true, 1},
    {"-x7FFFFFFF", true, -2147483647},

    // A sign or prefix with no digits after it.
    {"", false, 0},
    {"-", false, 0},
    {"+", false, 0},
    {"$", false, 0},
    {"x", false, 0},
    {"X", false, 0},
    {"0x", false, 0},
    {"0X", false, 0},
    {"-$", false, 0},
    {"+0x", false, 0},

    // Signs out of place.
    {"--5", false, 0},
    {"+-5", false, 0},
    {"-+5", false, 0},
    {"5-", false, 0},
    {"$-10", false, 0},
    {"0x+1", false, 0},
    {"1-2", false, 0},

    // Any other character anywhere.
    {"12a", false, 0},
    {"a12", false, 0},
    {"1.5", false, 0},
    {"1,000", false, 0},
    {"$1G", false, 0},
    {"0b101", false, 0},
    {"00x1", false, 0},
    {"$$1", false, 0},
    {"0xx1", false, 0},
    {"1e3", false, 0},
    {"\xff" "1", false, 0},
};

TEST(ConvertirNumero, SigueLaGramatica)
{
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string("token \"") + caso.token + "\"");
        const Numero intacto = 12345;
        Numero valor = intacto;
        bool esNumero = ConvertirNumero(caso.token, std::char_traits<char>::length(caso.token), &valor);
        EXPECT_EQ(esNumero, caso.esNumero);
        EXPECT_EQ(valor, caso.esNumero ? caso.valor : intacto);
    }
}

// Every digit class at both of its bounds, and the byte just outside each, in every form
// that takes the class: a bound off by one rejects a digit a user types ($19, xA).
TEST(ConvertirNumero, CadaLimiteDeCadaClaseDeCifras)
{
    struct Cifra {
        char byte;
        int valor; // -1: no digit of the form
    };
    const Cifra decimales[] = {{'0', 0}, {'9', 9}, {'/', -1}, {':', -1}, {'a', -1}, {'A', -1}};
    const Cifra hexadecimales[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                                   {'/', -1}, {':', -1}, {'`', -1}, {'g', -1}, {'@', -1}, {'G', -1}};
    struct Forma {
        const char* prefijo;
        const Cifra* cifras;
        std::size_t cuantas;
        int base;
    };
    const Forma formas[] = {
        {"", decimales, std::size(decimales), 10},         {"$", hexadecimales, std::size(hexadecimales), 16},
        {"x", hexadecimales, std::size(hexadecimales), 16}, {"X", hexadecimales, std::size(hexadecimales), 16},
        {"0x", hexadecimales, std::size(hexadecimales), 16}, {"0X", hexadecimales, std::size(hexadecimales), 16},
    };
    for (const Forma& forma : formas) {
        for (std::size_t i = 0; i < forma.cuantas; ++i) {
            const Cifra& cifra = forma.cifras[i];
            // The digit alone, and after a 1, where it is worth base + digit.
            for (bool trasUno : {false, true}) {
                std::string token = std::string(forma.prefijo) + (trasUno ? "1" : "") + cifra.byte;
                SCOPED_TRACE("token \"" + token + "\"");
                Numero valor = -7;
                bool esNumero = ConvertirNumero(token.data(), token.size(), &valor);
                EXPECT_EQ(esNumero, cifra.valor >= 0);
                if (cifra.valor >= 0) {
                    EXPECT_EQ(valor, (trasUno ? forma.base : 0) + cifra.valor);
                }
            }
        }
    }
}

// The console hands over a token with its length, not a terminated string: a byte past
// the length must never be read as part of it.
TEST(ConvertirNumero, MiraSoloElLargoDado)
{
    Numero valor = 0;
    EXPECT_TRUE(ConvertirNumero("12x", 2, &valor));
    EXPECT_EQ(valor, 12);
    EXPECT_FALSE(ConvertirNumero("0x5", 2, &valor));
    EXPECT_FALSE(ConvertirNumero("-5", 1, &valor));
}

TEST(ConvertirNumero, RechazaTokensMasLargosQueElMaximo)
{
    std::string ceros(LARGO_MAXIMO_TOKEN, '0');
    Numero valor = 1;
    EXPECT_TRUE(ConvertirNumero(ceros.data(), ceros.size(), &valor));
    EXPECT_EQ(valor, 0);
    ceros += '0';
    EXPECT_FALSE(ConvertirNumero(ceros.data(), ceros.size(), &valor));
}

} // namespace
