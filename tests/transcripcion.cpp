/*
 * Turns a transcript file into a list of turns, each pairing the output expected with the input
 * typed after it. Lines are taken in order, decoded and appended to the last turn, and output that
 * follows typed input opens a new one. A line that breaks the format prints its path and number
 * and aborts. The two functions at the end join one side of the turns back into a single byte
 * string.
 */
#include "tests/transcripcion.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

const char* const MENU =
    "Escoja una opcion\r\n"
    "1:APILAR\r\n"
    "2:DESAPILAR\r\n"
    "3:MOSTRAR TOPE\r\n"
    "4;MOSTRAR PILA\r\n"
    "5:SALIR\r\n"
    "------------------------\r\n";

namespace {

// A `numero` of 0 means the file as a whole.
[[noreturn]] void Malformada(const std::string& ruta, int numero, const char* por_que)
{
    std::fprintf(stderr, "%s:%d: %s\n", ruta.c_str(), numero, por_que);
    std::abort();
}

// Decodes the escapes of one line; `fin` is appended unless the line ends in \c.
std::string Decodificar(const std::string& texto, const char* fin, const std::string& ruta, int numero)
{
    std::string bytes;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\\') {
            bytes += texto[i];
            continue;
        }
        // Moves onto the escape letter; the check must come before texto[i] is read below.
        if (++i == texto.size())
            Malformada(ruta, numero, "a lone \\ at the end of the line");
        switch (texto[i]) {
        case 'r': bytes += '\r'; break;
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case '\\': bytes += '\\'; break;
        case 'c':
            if (i + 1 != texto.size())
                Malformada(ruta, numero, "\\c stands only at the end of a line");
            // Returns without `fin`, so "Que dato? \c" keeps its trailing space and gets no line
            // end.
            return bytes;
        case 'x':
            if (i + 2 >= texto.size() || !std::isxdigit(static_cast<unsigned char>(texto[i + 1]))
                || !std::isxdigit(static_cast<unsigned char>(texto[i + 2])))
                Malformada(ruta, numero, "\\x wants two hexadecimal digits");
            // For \x41 this appends 'A'; i then rests on the last digit and the loop's ++i passes
            // it.
            bytes += static_cast<char>(std::stoi(texto.substr(i + 1, 2), nullptr, 16));
            i += 2;
            break;
        default:
            Malformada(ruta, numero, "unknown escape");
        }
    }
    return bytes + fin;
}

} // namespace

Transcripcion LeerTranscripcion(const std::string& ruta)
{
    std::ifstream archivo(ruta);
    if (!archivo)
        Malformada(ruta, 0, "cannot be read");
    Transcripcion transcripcion;
    // back() below needs a turn to exist, even when the file opens with typed input.
    transcripcion.turnos.emplace_back();
    bool conEstado = false;
    std::string linea;
    for (int numero = 1; std::getline(archivo, linea); ++numero) {
        // Tested before the skip below, so even a blank line or a comment after the status aborts.
        if (conEstado)
            Malformada(ruta, numero, "nothing may follow the exit status");
        if (linea.empty() || linea[0] == '#')
            continue;
        if (linea == "@menu") {
            if (!transcripcion.turnos.back().entrada.empty())
                transcripcion.turnos.emplace_back();
            transcripcion.turnos.back().salida += MENU;
        } else if (linea.rfind("> ", 0) == 0 || linea == ">") {
            // A bare ">" decodes an empty text and yields just "\n"; consecutive typed lines
            // gather in one turn.
            transcripcion.turnos.back().entrada += Decodificar(linea.substr(linea.size() > 1 ? 2 : 1), "\n", ruta, numero);
        } else if (linea.rfind("= ", 0) == 0) {
            transcripcion.estado = std::stoi(linea.substr(2));
            conEstado = true;
        } else {
            if (!transcripcion.turnos.back().entrada.empty())
                transcripcion.turnos.emplace_back();
            transcripcion.turnos.back().salida += Decodificar(linea, "\r\n", ruta, numero);
        }
    }
    if (!conEstado)
        Malformada(ruta, 0, "the exit status (= N) is missing");
    return transcripcion;
}

std::string EntradaCompleta(const Transcripcion& transcripcion)
{
    std::string bytes;
    for (const Turno& turno : transcripcion.turnos)
        bytes += turno.entrada;
    return bytes;
}

std::string SalidaCompleta(const Transcripcion& transcripcion)
{
    std::string bytes;
    for (const Turno& turno : transcripcion.turnos)
        bytes += turno.salida;
    return bytes;
}
