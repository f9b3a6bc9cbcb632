// Writes a long scripted session for the benchmark on standard output: `vueltas` menu
// passes mixing every choice, from a fixed seed, ending with 5. It follows how full the
// stack is, so that a push on a full stack (which asks for nothing) is not followed by a
// value. On standard error it tells how many writes the session must cost: one per line
// and one per prompt.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::mt19937 azar(20261222);

std::uint32_t Hasta(std::uint32_t n)
{
    return static_cast<std::uint32_t>(azar() % n);
}

// A Number over the whole 32-bit range, in one of the accepted spellings.
std::string Dato()
{
    std::uint32_t patron = static_cast<std::uint32_t>(azar());
    std::int64_t valor = static_cast<std::int32_t>(patron);
    if (Hasta(4) == 0)
        valor = static_cast<std::int64_t>(Hasta(1000)) - 500;
    char texto[64];
    const char* prefijos[] = {"$", "x", "X", "0x", "0X"};
    switch (Hasta(6)) {
    case 0:
        std::snprintf(texto, sizeof texto, "%lld", static_cast<long long>(valor));
        break;
    case 1:
        std::snprintf(texto, sizeof texto, "%s%lld", valor >= 0 ? "+" : "", static_cast<long long>(valor));
        break;
    case 2:
        std::snprintf(texto, sizeof texto, "%s000%lld", valor < 0 ? "-" : "", static_cast<long long>(valor < 0 ? -valor : valor));
        break;
    case 3:
        std::snprintf(texto, sizeof texto, "%s%X", prefijos[Hasta(5)], static_cast<unsigned>(valor));
        break;
    case 4:
        std::snprintf(texto, sizeof texto, "%s%08x", prefijos[Hasta(5)], static_cast<unsigned>(valor));
        break;
    default:
        std::snprintf(texto, sizeof texto, "-%s%x", prefijos[Hasta(5)], 0u - static_cast<unsigned>(valor));
        break;
    }
    return texto;
}

} // namespace

int main(int argc, char** argv)
{
    long vueltas = argc > 1 ? std::atol(argv[1]) : 1000000;
    int cantidad = 0;
    long long escrituras = 0;
    std::string sesion;
    for (long i = 0; i + 1 < vueltas; ++i) {
        escrituras += 7; // the menu
        // Now and then a run of pushes or pops, to reach the full and the empty stack.
        std::uint32_t tirada = Hasta(100);
        int opcion = tirada < 30 ? 1 : tirada < 50 ? 2 : tirada < 62 ? 3 : tirada < 77 ? 4 : 0;
        switch (opcion) {
        case 1:
            if (cantidad == 11) {
                sesion += "1\n";
                escrituras += 1;
            } else {
                sesion += Hasta(3) == 0 ? "1 APILAR\n" : "1\n";
                sesion += Dato() + (Hasta(5) == 0 ? "  y algo mas\n" : "\n");
                ++cantidad;
                escrituras += 2;
            }
            break;
        case 2:
            sesion += "2\n";
            if (cantidad == 0)
                escrituras += 1;
            else
                --cantidad;
            break;
        case 3:
            sesion += "3\n";
            escrituras += 1;
            break;
        case 4:
            sesion += "4\n";
            escrituras += cantidad;
            break;
        default: {
            const char* otras[] = {"0\n", "6\n", "99 nada\n", "-1\n", "7 8 9\n", "\n6\n", "  42  \n"};
            sesion += otras[Hasta(7)];
            break;
        }
        }
        if (sesion.size() > (1 << 20)) {
            std::fwrite(sesion.data(), 1, sesion.size(), stdout);
            sesion.clear();
        }
    }
    sesion += "5\n";
    escrituras += 7 + 1;
    std::fwrite(sesion.data(), 1, sesion.size(), stdout);
    std::fprintf(stderr, "%ld %lld\n", vueltas, escrituras);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
