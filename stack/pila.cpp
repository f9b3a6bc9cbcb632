#include "stack/pila.h"

#include "console/consola.h"

namespace {

// The largest index tope may reach: the store holds TOPE_MAXIMO + 1 values.
constexpr Numero TOPE_MAXIMO = 10;

Numero pila[TOPE_MAXIMO + 1];
Numero tope = -1;
Numero cantidad = 0;

} // namespace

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
