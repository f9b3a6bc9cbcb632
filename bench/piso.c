/* The floor the program is measured against: the seven menu lines, one writev(2) each,
   and nothing else. */
#include <string.h>
#include <sys/uio.h>
#include <unistd.h>

#include "app/lineas_del_menu.h"

int main(void)
{
    for (size_t i = 0; i < sizeof LINEAS_DEL_MENU / sizeof LINEAS_DEL_MENU[0]; i++) {
        /* The line and its end in one call, as the program hands each line over. */
        struct iovec partes[2] = {{(void *)LINEAS_DEL_MENU[i], strlen(LINEAS_DEL_MENU[i])}, {"\r\n", 2}};
        if (writev(STDOUT_FILENO, partes, 2) < 0)
            return 1;
    }
    return 0;
}
