// The program as a process: bytes in, bytes out, exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/proceso.h"
#include "tests/transcripcion.h"

namespace {

const std::string DATO = "Que dato? ";
const std::string INFORME_106 = "Runtime error 106 at 00000004\r\n";

std::vector<std::string> NombresDeTranscripciones()
{
    std::vector<std::string> nombres;
    for (const auto& archivo : std::filesystem::directory_iterator(PILA_TRANSCRIPCIONES))
        if (archivo.path().extension() == ".txt")
            nombres.push_back(archivo.path().stem().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

class Transcripciones : public testing::TestWithParam<std::string> {
protected:
    Transcripcion transcripcion =
        LeerTranscripcion(std::string(PILA_TRANSCRIPCIONES) + "/" + GetParam() + ".txt");
};

// All the input at once, from a file.
TEST_P(Transcripciones, DeUnArchivo)
{
    Resultado resultado = Ejecutar(EntradaCompleta(transcripcion), Entrada::Archivo);
    EXPECT_EQ(resultado.salida, SalidaCompleta(transcripcion));
    EXPECT_EQ(resultado.estado, transcripcion.estado);
    EXPECT_EQ(resultado.error, "");
}

// One line at a time through a pipe, as a person types: before each line is sent, all
// that the program must have written by then is already there, and nothing more.
TEST_P(Transcripciones, LineaALinea)
{
    Proceso proceso = Lanzar(Entrada::Tuberia, Salida::Tuberia);
    std::string visto;
    for (const Turno& turno : transcripcion.turnos) {
        if (turno.entrada.empty())
            break;
        std::string llegado = LeerSalida(proceso, turno.salida.size(), 10000);
        visto += llegado;
        ASSERT_EQ(llegado, turno.salida) << "before typing \"" << turno.entrada << "\"";
        // The program may already have stopped reading (a failure, "chau").
        Enviar(proceso, turno.entrada);
    }
    Resultado resultado = Terminar(proceso, visto);
    EXPECT_EQ(resultado.salida, SalidaCompleta(transcripcion));
    EXPECT_EQ(resultado.estado, transcripcion.estado);
    EXPECT_EQ(resultado.error, "");
}

INSTANTIATE_TEST_SUITE_P(, Transcripciones, testing::ValuesIn(NombresDeTranscripciones()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A token that is not a Number, at the prompt: the report for 106 right after it.
TEST(NoEsNumero, TerminaConElInforme106)
{
    const char* tokens[] = {"12a", "1.5", "1,000", "--5", "-", "+", "$", "0x", "x",
                            "2147483648", "-2147483649", "$100000000", "$-1", "\x7f", "\xc3\xb1"};
    for (const char* token : tokens) {
        SCOPED_TRACE(std::string("token \"") + token + "\"");
        Resultado resultado = Ejecutar(std::string("1\n") + token + " 5\n5\n");
        EXPECT_EQ(resultado.salida, MENU + DATO + INFORME_106);
        EXPECT_EQ(resultado.estado, 106);
        EXPECT_EQ(resultado.error, "");
    }
}

struct Falla {
    const char* nombre;
    Entrada entrada;
    Salida salida;
    std::string salidaEsperada; // only where the test can read the output
    int estado;
};

// The console streams themselves failing, on real descriptors.
TEST(Flujos, UnaFallaDelSistemaTerminaConSuNumero)
{
    const Falla fallas[] = {
        {"output on /dev/full", Entrada::Tuberia, Salida::Llena, "", 28},
        {"output closed", Entrada::Tuberia, Salida::Cerrada, "", 9},
        {"output a pipe with no reader", Entrada::Tuberia, Salida::SinLector, "", 32},
        {"input a directory", Entrada::Directorio, Salida::Tuberia,
         MENU + std::string("Runtime error  21 at 00000004\r\n"), 21},
        {"input closed", Entrada::Cerrada, Salida::Tuberia,
         MENU + std::string("Runtime error   9 at 00000004\r\n"), 9},
        {"input /dev/null", Entrada::Nula, Salida::Tuberia, MENU, 0},
    };
    for (const Falla& falla : fallas) {
        SCOPED_TRACE(falla.nombre);
        Resultado resultado = Ejecutar("1\n42\n4\n5\n", falla.entrada, falla.salida);
        EXPECT_EQ(resultado.senal, 0) << "killed by signal " << resultado.senal;
        EXPECT_EQ(resultado.estado, falla.estado);
        EXPECT_EQ(resultado.salida, falla.salidaEsperada);
        EXPECT_EQ(resultado.error, "");
    }
}

} // namespace

namespace {

// On a terminal each read returns one typed line; the dialogue must not wait for more.
TEST(Terminal, DialogoHastaChau)
{
    Proceso proceso = LanzarEnTerminal();
    const std::string pasos[][2] = {
        {MENU, "1\n"},
        {DATO, "42\n"},
        {"Dato Apilado\r\n" + std::string(MENU), "4\n"},
        {"{42}\r\n" + std::string(MENU), "5\n"},
    };
    std::string visto;
    for (const auto& paso : pasos) {
        std::string llegado = LeerSalida(proceso, paso[0].size(), 10000);
        visto += llegado;
        ASSERT_EQ(llegado, paso[0]);
        ASSERT_TRUE(Enviar(proceso, paso[1]));
    }
    Resultado resultado = Terminar(proceso, visto);
    EXPECT_EQ(resultado.salida, MENU + DATO + "Dato Apilado\r\n" + MENU + "{42}\r\n" + MENU + "chau\r\n");
    EXPECT_EQ(resultado.estado, 0);
    EXPECT_EQ(resultado.error, "");
}

// Ctrl-D at the menu is end of input: the run ends quietly with status 0.
TEST(Terminal, FinConControlD)
{
    Proceso proceso = LanzarEnTerminal();
    ASSERT_EQ(LeerSalida(proceso, std::string(MENU).size(), 10000), MENU);
    ASSERT_TRUE(Enviar(proceso, "\x04"));
    Resultado resultado = Terminar(proceso, MENU);
    EXPECT_EQ(resultado.salida, MENU);
    EXPECT_EQ(resultado.estado, 0);
    EXPECT_EQ(resultado.error, "");
}

} // namespace
