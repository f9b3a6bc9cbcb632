// The run-time error report and its exit status, whatever the failure's number: the
// console linked with a platform of the test's own that records what is written and how
// the process would end.
#include "console/consola.h"
#include "console/sistema.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <string>

namespace {

std::string escrito;
int escriturasRechazadas = 0; // how many writes, from the next one on, the device refuses
int falloAlEscribir = 0;
std::string porLeer;  // what the reads give, all at the first
int falloAlLeer = 0;  // what the read after that returns (0: the end of input)
int falloAlIniciar = 0; // what the platform's start returns
std::jmp_buf alTerminar;

struct Fin {
    std::string salida;
    int estado;
};

// Runs `operacion` on a fresh console, which must end the run, and tells what it wrote
// and its status.
template <typename Operacion>
Fin HastaElFin(Operacion operacion)
{
    ReiniciarConsola();
    escrito.clear();
    static int estado;
    estado = setjmp(alTerminar);
    if (estado == 0) {
        operacion();
        ADD_FAILURE() << "the run did not end";
    }
    return {escrito, estado - 1};
}

} // namespace

int SistemaIniciar()
{
    return falloAlIniciar;
}

int SistemaEscribir(const char* datos, std::size_t largo)
{
    if (escriturasRechazadas > 0) {
        --escriturasRechazadas;
        return falloAlEscribir;
    }
    escrito.append(datos, largo);
    return 0;
}

int SistemaEscribirError(const char*, std::size_t)
{
    return 0;
}

int SistemaLeer(char* destino, std::size_t capacidad, std::size_t* leidos)
{
    *leidos = porLeer.copy(destino, capacidad);
    porLeer.erase(0, *leidos);
    return *leidos > 0 ? 0 : falloAlLeer;
}

void SistemaTerminar(int estado)
{
    // setjmp's 0 means "not yet": carry the status shifted by one.
    std::longjmp(alTerminar, estado + 1);
}

namespace {

TEST(ErrorDeEjecucion, ElInformeYElEstado)
{
    struct Caso {
        int numero;
        const char* informe;
        int estado;
    };
    const Caso casos[] = {
        {106, "Runtime error 106 at 00000000\r\n", 106},
        {9, "Runtime error   9 at 00000000\r\n", 9},
        {28, "Runtime error  28 at 00000000\r\n", 28},
        {1234, "Runtime error1234 at 00000000\r\n", 1234 & 0xFF},
        // Wider numbers (Windows' error codes) widen the line rather than lose digits.
        {10054, "Runtime error10054 at 00000000\r\n", 10054 & 0xFF},
        // Low eight bits of 0 must not read as success.
        {256, "Runtime error 256 at 00000000\r\n", 255},
        {512 + 7, "Runtime error 519 at 00000000\r\n", 7},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        Fin fin = HastaElFin([&] { ErrorDeEjecucion(caso.numero); });
        EXPECT_EQ(fin.salida, caso.informe);
        EXPECT_EQ(fin.estado, caso.estado);
    }
}

// The device refuses the operation's write and takes the report that follows.
TEST(ErrorDeEjecucion, ElLugarDiceQueOperacionFallo)
{
    falloAlEscribir = 28;
    escriturasRechazadas = 1;
    Fin linea = HastaElFin([] { EscribirLinea("chau"); });
    escriturasRechazadas = 1;
    Fin aviso = HastaElFin([] { EscribirSinSalto("Que dato? "); });
    escriturasRechazadas = 1;
    Fin texto = HastaElFin([] { EscribirTexto("pila 1.0.0\n"); });
    EXPECT_EQ(linea.salida, "Runtime error  28 at 00000002\r\n");
    EXPECT_EQ(linea.estado, 28);
    EXPECT_EQ(aviso.salida, "Runtime error  28 at 00000003\r\n");
    EXPECT_EQ(aviso.estado, 28);
    EXPECT_EQ(texto.salida, "Runtime error  28 at 00000005\r\n");

    // The platform refuses to start the console (a signal it cannot set up).
    falloAlIniciar = 22;
    Fin inicio = HastaElFin([] { IniciarConsola(); });
    falloAlIniciar = 0;
    EXPECT_EQ(inicio.salida, "Runtime error  22 at 00000001\r\n");
    EXPECT_EQ(inicio.estado, 22);

    // After a line that went out, a failure reported from outside the console's own
    // operations names the last operation made.
    Fin tras = HastaElFin([] {
        EscribirLinea("chau");
        ErrorDeEjecucion(5);
    });
    EXPECT_EQ(tras.salida, "chau\r\nRuntime error   5 at 00000002\r\n");
}

// A read the system refuses ends the run with its code, whatever the code: before a token,
// while a token is being taken, and while the rest of a good token's line is discarded.
TEST(LeerEntero, UnaLecturaRechazadaTerminaLaEjecucion)
{
    for (int codigo : {1, 5, 9, 13, 104, 232, 1000}) {
        for (const char* antes : {"", "-", "5 "}) {
            SCOPED_TRACE(std::to_string(codigo) + " after \"" + antes + "\"");
            porLeer = antes;
            falloAlLeer = codigo;
            Fin fin = HastaElFin([] { LeerEntero(); });
            falloAlLeer = 0;
            char informe[40];
            std::snprintf(informe, sizeof informe, "Runtime error%4d at 00000004\r\n", codigo);
            EXPECT_EQ(fin.salida, informe);
            EXPECT_EQ(fin.estado, codigo & 0xFF);
        }
    }
}

// A fresh console forgets what the last run left: its place, its failure, its input.
TEST(ReiniciarConsola, EmpiezaDeCero)
{
    falloAlEscribir = 28;
    escriturasRechazadas = 1;
    HastaElFin([] { EscribirLinea("chau"); });
    Fin fin = HastaElFin([] {
        EXPECT_EQ(LeerEntero(), 0);
        EXPECT_TRUE(EntradaAgotada());
        EscribirLinea("x");
        ErrorDeEjecucion(1);
    });
    EXPECT_EQ(fin.salida, "x\r\nRuntime error   1 at 00000002\r\n");
}

} // namespace
