/* Start-up time: runs a program `veces` times with standard input on /dev/null and
   prints the median, in microseconds, from fork to the first byte on its standard
   output. Usage: arranque VECES PROGRAMA */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Ahora(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static int Comparar(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    int veces = atoi(argv[1]);
    double *tiempos = calloc((size_t)veces, sizeof *tiempos);
    if (tiempos == NULL)
        return 1;
    for (int i = 0; i < veces; i++) {
        int tubo[2];
        if (pipe(tubo) == -1)
            return 1;
        double inicio = Ahora();
        pid_t hijo = fork();
        if (hijo == -1)
            return 1;
        if (hijo == 0) {
            int nula = open("/dev/null", O_RDONLY);
            if (nula == -1 || dup2(nula, 0) == -1 || dup2(tubo[1], 1) == -1)
                _exit(127);
            close(tubo[0]);
            execl(argv[2], argv[2], (char *)NULL);
            _exit(127);
        }
        close(tubo[1]);
        char byte;
        if (read(tubo[0], &byte, 1) != 1)
            return 1;
        tiempos[i] = Ahora() - inicio;
        char resto[4096];
        while (read(tubo[0], resto, sizeof resto) > 0)
            ;
        close(tubo[0]);
        waitpid(hijo, NULL, 0);
    }
    qsort(tiempos, (size_t)veces, sizeof *tiempos, Comparar);
    printf("%.1f\n", tiempos[veces / 2]);
    return 0;
}
