/*
 * Copies an argument into a message buffer character by character, with LargoUtf8 measuring each
 * character so that MostrarArgumento can copy it whole, escape it or fall back to a single byte.
 */
#include "app/argumento.h"

#include <cstring>

std::size_t LargoUtf8(const unsigned char* texto)
{
    unsigned char c = texto[0];
    std::size_t largo;
    unsigned char menor = 0x80, mayor = 0xBF; // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        largo = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        largo = 3;
        // After E0 a lower second byte would be overlong, and after ED a higher one a surrogate:
        // ED A0 80 yields 0.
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

std::size_t MostrarArgumento(const char* argumento, char* destino)
{
    std::size_t largo = 0;
    auto escapar = [&](unsigned char c) {
        destino[largo++] = '\\';
        destino[largo++] = 'x';
        destino[largo++] = "0123456789abcdef"[c >> 4];
        destino[largo++] = "0123456789abcdef"[c & 0xF];
    };
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(argumento);
    std::size_t i = 0;
    while (bytes[i] != '\0' && i < MOSTRADOS) {
        unsigned char c = bytes[i];
        std::size_t caracter = LargoUtf8(bytes + i);
        if (caracter == 2 && c == 0xC2 && bytes[i + 1] <= 0x9F) {
            escapar(c);
            escapar(bytes[i + 1]);
        } else if (caracter > 0) {
            std::memcpy(destino + largo, bytes + i, caracter);
            largo += caracter;
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            escapar(c);
            caracter = 1;
        } else {
            // Printable ASCII lands here, since LargoUtf8 gives 0 for it, and so do stray bytes
            // from 0xA0 up.
            destino[largo++] = static_cast<char>(c);
            caracter = 1;
        }
        i += caracter;
    }
    // A four-byte character begun at byte 63 leaves i at 67. An argument of exactly 64 ASCII bytes
    // stops on its NUL and gets no dots.
    if (bytes[i] != '\0') {
        std::memcpy(destino + largo, "...", 3);
        largo += 3;
    }
    return largo;
}
