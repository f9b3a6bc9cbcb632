/* Stack menu: the seven lines of the menu, in the order the menu loop writes them at the
   start of every pass, each then ended with the line end. Plain C as well as C++, so that
   the benchmark's floor program writes the very same lines, and the scripts that show the
   menu read them from here. */
#ifndef PILA_APP_LINEAS_DEL_MENU_H
#define PILA_APP_LINEAS_DEL_MENU_H

static const char* const LINEAS_DEL_MENU[] = {
    "Escoja una opcion",
    "1:APILAR",
    "2:DESAPILAR",
    "3:MOSTRAR TOPE",
    "4;MOSTRAR PILA",
    "5:SALIR",
    "------------------------",
};

#endif
