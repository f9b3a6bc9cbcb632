// pila: a stack of up to 11 whole numbers worked through a numbered menu on the console.
#include "app/menu.h"
#include "console/consola.h"

int main()
{
    IniciarConsola();
    MenuPrincipal();
    return 0;
}
