// The Windows layer's own contract. Its reads on pipes whose ends Windows itself reports
// on: the end of a pipe whose writer went away (ERROR_BROKEN_PIPE) is the end of input;
// any other failure of ReadFile is reported with its code. Run under Wine, whose named
// pipes report a server that closed its end as Windows does. Its writes where WriteFile
// moves nothing or a part: the layer is compiled into this test with WriteFile and Sleep
// replaced, so that a test can say what a write moves and count the waits.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <string>

namespace {

bool escrituraDePrueba = false; // WriteFile answered by the test, not by Windows
int escriturasVacias = 0;      // how many writes, from the next one on, move nothing
std::deque<DWORD> partes;      // how many bytes each write from the next one on moves, at most
std::string escrito;
int esperas = 0;

} // namespace

BOOL WINAPI EscribirDePrueba(HANDLE destino, LPCVOID datos, DWORD largo, LPDWORD escritos, LPOVERLAPPED solapado)
{
    if (!escrituraDePrueba)
        return WriteFile(destino, datos, largo, escritos, solapado);
    if (escriturasVacias > 0) {
        --escriturasVacias;
        *escritos = 0;
        return TRUE;
    }
    DWORD movidos = largo;
    if (!partes.empty()) {
        movidos = partes.front() < largo ? partes.front() : largo;
        partes.pop_front();
    }
    escrito.append(static_cast<const char*>(datos), movidos);
    *escritos = movidos;
    return TRUE;
}

void WINAPI EsperarDePrueba(DWORD)
{
    ++esperas;
}

#define WriteFile EscribirDePrueba
#define Sleep EsperarDePrueba
#include "console/sistema_win32.cpp"
#undef WriteFile
#undef Sleep

namespace {

// A named pipe from a server that writes `datos` to a client, whose reading end becomes
// standard input; *servidor is the server's end.
HANDLE EntradaDeTuberiaConNombre(const char* datos, HANDLE* servidor)
{
    std::string nombre = "\\\\.\\pipe\\pila-prueba-" + std::to_string(GetCurrentProcessId());
    *servidor = CreateNamedPipeA(nombre.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                 nullptr);
    EXPECT_NE(*servidor, INVALID_HANDLE_VALUE) << GetLastError();
    HANDLE cliente = CreateFileA(nombre.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(cliente, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD escritos = 0;
    EXPECT_TRUE(WriteFile(*servidor, datos, static_cast<DWORD>(std::strlen(datos)), &escritos, nullptr));
    EXPECT_TRUE(SetStdHandle(STD_INPUT_HANDLE, cliente));
    EXPECT_EQ(SistemaIniciar(), 0);
    return cliente;
}

TEST(SistemaWin32, ServidorQueCierraEsElFinDeLaEntrada)
{
    HANDLE servidor;
    HANDLE cliente = EntradaDeTuberiaConNombre("5\n", &servidor);
    char leido[16];
    std::size_t n = 99;
    ASSERT_EQ(SistemaLeer(leido, sizeof leido, &n), 0);
    EXPECT_EQ(std::string(leido, n), "5\n");
    CloseHandle(servidor);
    // ReadFile itself fails now, with ERROR_BROKEN_PIPE.
    DWORD nada = 0;
    EXPECT_FALSE(ReadFile(cliente, leido, sizeof leido, &nada, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BROKEN_PIPE));
    n = 99;
    EXPECT_EQ(SistemaLeer(leido, sizeof leido, &n), 0);
    EXPECT_EQ(n, 0u);
    CloseHandle(cliente);
}

TEST(SistemaWin32, OtraFallaDeLaLecturaSeInforma)
{
    // The writing end of an anonymous pipe as standard input: ReadFile refuses it.
    HANDLE lectura;
    HANDLE escritura;
    ASSERT_TRUE(CreatePipe(&lectura, &escritura, nullptr, 0));
    ASSERT_TRUE(SetStdHandle(STD_INPUT_HANDLE, escritura));
    ASSERT_EQ(SistemaIniciar(), 0);
    char leido[16];
    DWORD nada = 0;
    ASSERT_FALSE(ReadFile(escritura, leido, sizeof leido, &nada, nullptr));
    const int esperado = static_cast<int>(GetLastError());
    EXPECT_NE(esperado, ERROR_BROKEN_PIPE);
    std::size_t n = 99;
    EXPECT_EQ(SistemaLeer(leido, sizeof leido, &n), esperado);
    CloseHandle(lectura);
    CloseHandle(escritura);
}

// A pipe in no-wait mode that is full takes nothing and says so with success: the layer
// waits a moment and offers the bytes again, once for that write, not after every write.
TEST(SistemaWin32, EscrituraQueNoMueveNadaEsperaUnaVez)
{
    ASSERT_EQ(SistemaIniciar(), 0);
    escrito.clear();
    esperas = 0;
    escriturasVacias = 1;
    escrituraDePrueba = true;
    std::string esperado;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(SistemaEscribir("chau\r\n", 6), 0);
        esperado += "chau\r\n";
    }
    escrituraDePrueba = false;
    EXPECT_EQ(escrito, esperado);
    EXPECT_EQ(esperas, 1);
}

// Every byte of a write arrives, in order, whatever its length and however WriteFile takes
// it: a single byte, all but the last and then the last, a byte at a time.
TEST(SistemaWin32, EscriturasDeCualquierLargo)
{
    ASSERT_EQ(SistemaIniciar(), 0);
    struct Caso {
        const char* nombre;
        std::string datos;
        std::deque<DWORD> partes;
    };
    const Caso casos[] = {
        {"one byte", "x", {}},
        {"all but the last byte, then the last", "chau\r\n", {5}},
        {"a byte at a time", "Dato Apilado\r\n", std::deque<DWORD>(14, 1)},
        {"more than one write holds, the last part one byte", std::string(0x10000, 'a') + "b", {0x10000}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        escrito.clear();
        partes = caso.partes;
        escrituraDePrueba = true;
        int error = SistemaEscribir(caso.datos.data(), caso.datos.size());
        escrituraDePrueba = false;
        partes.clear();
        EXPECT_EQ(error, 0);
        EXPECT_EQ(escrito, caso.datos);
    }
}

} // namespace
