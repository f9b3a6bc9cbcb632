// Stack menu: the menu loop, the program's only loop.
#ifndef PILA_APP_MENU_H
#define PILA_APP_MENU_H

// Writes the menu, reads a choice and runs its command, until the choice 5 ("chau") or
// until input runs out before a choice is typed.
void MenuPrincipal();

#endif
