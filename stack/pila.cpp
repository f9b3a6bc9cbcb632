#include "stack/pila.h"

#include "console/consola.h"

namespace {

// The largest index tope may reach: the store holds TOPE_MAXIMO + 1 values.
constexpr Numero TOPE_MAXIMO = 10;

Numero pila[TOPE_MAXIMO + 1];
Numero tope = -1;
Numero cantidad = 0;

} // namespace

#ifdef PILA_VISTA_DE_LA_PILA
// The web page draws the stack beside the transcript from the module's own memory: these
// tell it where the store, its top and its count are. It only reads them, while the program waits for
// a line or after it has ended; nothing but the commands below ever changes them.
extern "C" {
__attribute__((export_name("direccion_de_pila"))) const Numero* DireccionDePila()
{
    return pila;
}
__attribute__((export_name("direccion_de_tope"))) const Numero* DireccionDeTope()
{
    return &tope;
}
__attribute__((export_name("direccion_de_cantidad"))) const Numero* DireccionDeCantidad()
{
    return &cantidad;
}
// How many slots the store has.
__attribute__((export_name("casillas_de_pila"))) Numero CasillasDePila()
{
    return TOPE_MAXIMO + 1;
}
}
#endif

void ReiniciarPila()
{
    for (Numero& valor : pila)
        valor = 0;
    tope = -1;
    cantidad = 0;
}

bool PilaCoherente()
{
    return tope >= -1 && tope <= TOPE_MAXIMO && cantidad == tope + 1;
}

bool PilaLlena()
{
    return tope >= TOPE_MAXIMO;
}

void Apilar()
{
    if (PilaLlena()) {
        EscribirLinea("La Pila esta llena");
        return;
    }
    EscribirSinSalto("Que dato? ");
    // Read before touching the store: a token that is not a Number ends the run here.
    Numero dato = LeerEntero();
    ++tope;
    pila[tope] = dato;
    ++cantidad;
    EscribirLinea("Dato Apilado");
}

void Desapilar()
{
    if (cantidad < 1) {
        EscribirLinea("La PILA esta vacia");
        return;
    }
    --cantidad;
    --tope;
}

void MostrarTope()
{
    if (cantidad < 1) {
        EscribirLinea("La PILA esta vacia");
        return;
    }
    EscribirLinea("El dato del tope es ", pila[tope]);
}

void MostrarPila()
{
    for (Numero i = tope; i >= 0; --i)
        EscribirLinea('{', pila[i], '}');
}
