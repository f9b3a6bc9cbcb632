// How a bad argument is shown: which bytes make a character of UTF-8, held against Unicode's
// table of well-formed byte sequences (Table 3-7) written here as data, at and just past
// every bound of it; and which characters are escaped.
#include "app/argumento.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Rango {
    unsigned char desde, hasta;
};

// Table 3-7, Well-Formed UTF-8 Byte Sequences, the forms of more than one byte.
struct Forma {
    Rango bytes[4];
    std::size_t largo;
};
const Forma FORMAS[] = {
    {{{0xC2, 0xDF}, {0x80, 0xBF}}, 2},                             // U+0080..U+07FF
    {{{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}}, 3},               // U+0800..U+0FFF
    {{{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}}, 3},               // U+1000..U+CFFF
    {{{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}}, 3},               // U+D000..U+D7FF
    {{{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}}, 3},               // U+E000..U+FFFF
    {{{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}, 4}, // U+10000..U+3FFFF
    {{{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}, 4}, // U+40000..U+FFFFF
    {{{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}, 4}, // U+100000..U+10FFFF
};

// The second byte at and just past each bound the table gives it; the third and the fourth
// at and just past theirs.
const unsigned char SEGUNDOS[] = {0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0};
const unsigned char SIGUIENTES[] = {0x7F, 0x80, 0xBF, 0xC0};

// The length of the form the bytes begin with, by the table; 0 for none.
std::size_t LargoSegunLaTabla(const unsigned char* bytes)
{
    for (const Forma& forma : FORMAS) {
        std::size_t i = 0;
        while (i < forma.largo && bytes[i] >= forma.bytes[i].desde && bytes[i] <= forma.bytes[i].hasta)
            ++i;
        if (i == forma.largo)
            return forma.largo;
    }
    return 0;
}

std::string Escapado(unsigned char c)
{
    char texto[5];
    std::snprintf(texto, sizeof texto, "\\x%02x", c);
    return texto;
}

// The argument as it must be shown: each character of UTF-8 as it is, but the C1 controls
// (U+0080..U+009F, C2 80..C2 9F) escaped; any other byte alone, escaped where it is a C0
// control, DEL or a raw C1 byte.
std::string MostradoSegunLaTabla(const unsigned char* bytes)
{
    std::string mostrado;
    for (std::size_t i = 0; bytes[i] != 0;) {
        std::size_t largo = LargoSegunLaTabla(bytes + i);
        if (largo == 2 && bytes[i] == 0xC2 && bytes[i + 1] <= 0x9F) {
            mostrado += Escapado(bytes[i]) + Escapado(bytes[i + 1]);
        } else if (largo > 0) {
            mostrado.append(reinterpret_cast<const char*>(bytes + i), largo);
        } else {
            largo = 1;
            bool control = bytes[i] < 0x20 || (bytes[i] >= 0x7F && bytes[i] <= 0x9F);
            mostrado += control ? Escapado(bytes[i]) : std::string(1, static_cast<char>(bytes[i]));
        }
        i += largo;
    }
    return mostrado;
}

std::string Hexadecimal(const unsigned char* bytes, std::size_t cuantos)
{
    std::string texto;
    for (std::size_t i = 0; i < cuantos; ++i)
        texto += Escapado(bytes[i]);
    return texto;
}

// Every lead byte from 0x80 to 0xFF, each followed by second, third and fourth bytes at
// and past their bounds, then "A": the length LargoUtf8 finds and the argument shown, both
// against the table.
TEST(Argumento, CadaLimiteDeLaTablaDeUtf8)
{
    for (unsigned primero = 0x80; primero <= 0xFF; ++primero)
        for (unsigned char segundo : SEGUNDOS)
            for (unsigned char tercero : SIGUIENTES)
                for (unsigned char cuarto : SIGUIENTES) {
                    const unsigned char bytes[] = {static_cast<unsigned char>(primero), segundo, tercero,
                                                   cuarto, 'A', 0};
                    SCOPED_TRACE(Hexadecimal(bytes, 5));
                    ASSERT_EQ(LargoUtf8(bytes), LargoSegunLaTabla(bytes));
                    char mostrado[LARGO_MOSTRADO];
                    std::size_t largo = MostrarArgumento(reinterpret_cast<const char*>(bytes), mostrado);
                    ASSERT_EQ(std::string(mostrado, largo), MostradoSegunLaTabla(bytes));
                }
}

// A form cut short by the end of the argument is no character: its bytes are shown alone.
TEST(Argumento, FormaCortadaPorElFinal)
{
    const unsigned char cortadas[][4] = {{0xC3, 0}, {0xE2, 0x82, 0}, {0xF0, 0x9F, 0x98, 0}};
    for (const auto& bytes : cortadas) {
        SCOPED_TRACE(Hexadecimal(bytes, 3));
        EXPECT_EQ(LargoUtf8(bytes), 0u);
        char mostrado[LARGO_MOSTRADO];
        std::size_t largo = MostrarArgumento(reinterpret_cast<const char*>(bytes), mostrado);
        EXPECT_EQ(std::string(mostrado, largo), MostradoSegunLaTabla(bytes));
    }
}

} // namespace
