// Console dialogue: the grammar of a Number as the user types it.
#ifndef PILA_CONSOLE_NUMERO_H
#define PILA_CONSOLE_NUMERO_H

#include <cstddef>
#include <cstdint>

// A whole number of the dialogue: signed, 32 bits, two's complement.
using Numero = std::int32_t;

// The longest token the console takes; the rest of a longer run is dropped.
constexpr std::size_t LARGO_MAXIMO_TOKEN = 32;

// Converts the whole token to a Number and stores it in *valor. Accepts an optional
// "+" or "-", then decimal digits (leading zeros allowed, value within the 32-bit range)
// or a prefix "$", "x", "X", "0x", "0X" and at most 8 significant hexadecimal digits,
// taken as a two's complement pattern ("-" negates it with wrap-around).
// Returns false, leaving *valor untouched, when the token is not a Number.
bool ConvertirNumero(const char* token, std::size_t largo, Numero* valor);

#endif
