// The console's calls to Windows: ReadFile and WriteFile on the standard handles, in
// binary: no text-mode translation and no code-page conversion of the bytes.
#include "console/sistema.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

HANDLE entrada;
HANDLE salida;
HANDLE salidaDeErrores;

// The error of the call that just failed; never 0, which would read as success.
int ErrorDelSistema()
{
    DWORD codigo = GetLastError();
    return codigo != 0 ? static_cast<int>(codigo) : ERROR_GEN_FAILURE;
}

// Writes all the bytes to the handle, however many calls it takes.
int EscribirEn(HANDLE destino, const char* datos, std::size_t largo)
{
    while (largo > 0) {
        DWORD parte = largo > 0x10000 ? 0x10000 : static_cast<DWORD>(largo);
        DWORD escritos = 0;
        if (!WriteFile(destino, datos, parte, &escritos, nullptr))
            return ErrorDelSistema();
        // A pipe in no-wait mode takes nothing while it is full: not ready, no failure.
        if (escritos == 0)
            Sleep(1);
        datos += escritos;
        largo -= escritos;
    }
    return 0;
}

} // namespace

int SistemaIniciar()
{
    // A missing handle is not refused here: the first read or write on it fails with the
    // system's error and is reported like any other.
    entrada = GetStdHandle(STD_INPUT_HANDLE);
    salida = GetStdHandle(STD_OUTPUT_HANDLE);
    salidaDeErrores = GetStdHandle(STD_ERROR_HANDLE);
    return 0;
}

int SistemaEscribir(const char* datos, std::size_t largo)
{
    return EscribirEn(salida, datos, largo);
}

int SistemaEscribirError(const char* datos, std::size_t largo)
{
    return EscribirEn(salidaDeErrores, datos, largo);
}

int SistemaLeer(char* destino, std::size_t capacidad, std::size_t* leidos)
{
    DWORD parte = capacidad > 0x10000 ? 0x10000 : static_cast<DWORD>(capacidad);
    DWORD n = 0;
    if (!ReadFile(entrada, destino, parte, &n, nullptr)) {
        // The writing end of a pipe was closed: that is the end of input, not a failure.
        if (GetLastError() == ERROR_BROKEN_PIPE) {
            *leidos = 0;
            return 0;
        }
        return ErrorDelSistema();
    }
    *leidos = n;
    return 0;
}

void SistemaTerminar(int estado)
{
    ExitProcess(static_cast<UINT>(estado));
}
