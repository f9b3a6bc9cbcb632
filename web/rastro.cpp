// The callbacks of clang's sanitizer coverage in the page's module, handed to the page: which
// block of the program's code has begun (its guard holds its number from the start, so the
// numbering the run would make is left undone) and where a store is about to write.
#include <cstdint>

extern "C" {

__attribute__((import_module("pila"), import_name("bloque"))) void Bloque(std::uint32_t numero);
__attribute__((import_module("pila"), import_name("guardado"))) void Guardado(const void* donde);

void __sanitizer_cov_trace_pc_guard_init(std::uint32_t*, std::uint32_t*) {}

void __sanitizer_cov_trace_pc_guard(std::uint32_t* guarda)
{
    Bloque(*guarda);
}

void __sanitizer_cov_store1(void* donde)
{
    Guardado(donde);
}
void __sanitizer_cov_store2(void* donde)
{
    Guardado(donde);
}
void __sanitizer_cov_store4(void* donde)
{
    Guardado(donde);
}
void __sanitizer_cov_store8(void* donde)
{
    Guardado(donde);
}
void __sanitizer_cov_store16(void* donde)
{
    Guardado(donde);
}
}
