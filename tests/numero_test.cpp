// The number grammar, token by token.
#include "console/numero.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The table of cases, tests/numeros.txt, which the page's reading is held to as well: its
// text, made a string literal by the build.
const char TABLA[] =
#include "numeros.inc"
    ;

struct Caso {
    std::string token;
    bool esNumero;
    Numero valor;
    int linea;
};

// A line of the table: the token (\xHH a byte, "" the empty token), a space, and its value or
// "no". Any other line fails the test that reads it.
std::vector<Caso> LeerTabla()
{
    std::vector<Caso> casos;
    std::istringstream texto(TABLA);
    std::string linea;
    for (int numero = 1; std::getline(texto, linea); ++numero) {
        if (linea.empty() || linea[0] == '#') {
            continue;
        }
        const std::size_t espacio = linea.find(' ');
        Caso caso{"", false, 0, numero};
        const std::string escrito = linea.substr(0, espacio);
        for (std::size_t i = 0; escrito != "\"\"" && i < escrito.size(); ++i) {
            if (escrito.compare(i, 2, "\\x") == 0 && i + 3 < escrito.size()) {
                caso.token += static_cast<char>(std::stoi(escrito.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                caso.token += escrito[i];
            }
        }
        const std::string valor = espacio == std::string::npos ? "" : linea.substr(espacio + 1);
        EXPECT_FALSE(valor.empty()) << "numeros.txt:" << numero << ": no value";
        caso.esNumero = valor != "no";
        if (caso.esNumero && !valor.empty()) {
            caso.valor = static_cast<Numero>(std::stoll(valor));
        }
        casos.push_back(caso);
    }
    return casos;
}

TEST(ConvertirNumero, SigueLaGramatica)
{
    const std::vector<Caso> casos = LeerTabla();
    ASSERT_FALSE(casos.empty());
    for (const Caso& caso : casos) {
        SCOPED_TRACE("numeros.txt:" + std::to_string(caso.linea) + ": token \"" + caso.token + "\"");
        const Numero intacto = 12345;
        Numero valor = intacto;
        bool esNumero = ConvertirNumero(caso.token.data(), caso.token.size(), &valor);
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
