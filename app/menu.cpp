#include "app/menu.h"

#include "app/lineas_del_menu.h"
#include "console/consola.h"
#include "stack/pila.h"

namespace {

void EscribirMenu()
{
    for (const char* linea : LINEAS_DEL_MENU)
        EscribirLinea(linea);
}

} // namespace

void MenuPrincipal()
{
    Numero opcion;
    do {
        EscribirMenu();
        opcion = LeerEntero();
        // Every read at end of input yields 0, an unlisted choice: without this the
        // menu would be written forever once input runs out.
        if (EntradaAgotada())
            return;
        switch (opcion) {
        case 1:
            Apilar();
            break;
        case 2:
            Desapilar();
            break;
        case 3:
            MostrarTope();
            break;
        case 4:
            MostrarPila();
            break;
        case 5:
            EscribirLinea("chau");
            break;
        default:
            break;
        }
    } while (opcion != 5);
}
