/* The floor the program is measured against: the seven menu lines, one write(2) each,
   and nothing else. */
#include <string.h>
#include <unistd.h>

static const char *const menu[] = {
    "Escoja una opcion\r\n", "1:APILAR\r\n", "2:DESAPILAR\r\n", "3:MOSTRAR TOPE\r\n",
    "4;MOSTRAR PILA\r\n", "5:SALIR\r\n", "------------------------\r\n",
};

int main(void)
{
    for (size_t i = 0; i < sizeof menu / sizeof menu[0]; i++)
        if (write(STDOUT_FILENO, menu[i], strlen(menu[i])) < 0)
            return 1;
    return 0;
}
