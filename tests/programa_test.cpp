// The program as a process: bytes in, bytes out, exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/proceso.h"
#include "tests/transcripcion.h"

namespace {

const std::string DATO = "Que dato? ";

// A program that cannot be run is said once, before any test, not as every test's empty
// output.
class ProgramaEjecutable : public testing::Environment {
public:
    void SetUp() override
    {
        std::string porque;
        if (ProgramaProbado(&porque).empty())
            FAIL() << "the program under test, PILA_PROGRAMA=" << std::getenv("PILA_PROGRAMA")
                   << ", cannot be run: " << porque;
    }
};
testing::Environment* const programaEjecutable = testing::AddGlobalTestEnvironment(new ProgramaEjecutable);

// Nothing is ever written to standard error; but under an emulator (Wine) its own
// messages land there too, and they are not the program's: shown when the row has failed,
// as they may say why.
void ExigirErrorVacio(const Resultado& resultado)
{
    if (!BajoEmulador()) {
        EXPECT_EQ(resultado.error, "");
    } else if (testing::Test::HasFailure() && !resultado.error.empty()) {
        std::printf("what the emulator wrote on standard error:\n%s\n", resultado.error.c_str());
    }
}

const std::string INFORME_106 = "Runtime error 106 at 00000004\r\n";

// The report of a failure at the place (00000004: reading a number).
std::string Informe(int numero, unsigned lugar = 4)
{
    char linea[64];
    std::snprintf(linea, sizeof linea, "Runtime error%4d at %08X\r\n", numero, lugar);
    return linea;
}

// The system's error numbers the rows expect, as the program's platform numbers them.
struct Errores {
    int sinEspacio;         // a full device
    int sinLector;          // a pipe with no reader
    int directorio;         // a read from a directory
    int tamano;             // past the file-size limit
    int conexionReiniciada; // a read from a connection its peer reset
    int descriptorMalo;     // a closed standard stream
};

// An error number by its name, from PILA_ERRORES ("ENOSPC=28 EPIPE=32 ...", as the
// platform's own headers define them: a program built for it prints them) where it is set,
// and otherwise this machine's: with no PILA_PLATAFORMA the program is one built for it,
// wherever it lies (PILA_PROGRAMA=build/release/pila).
int ErrorDeLaPlataforma(const char* nombre, int propio)
{
    const char* lista = std::getenv("PILA_ERRORES");
    if (lista == nullptr) {
        const char* plataforma = std::getenv("PILA_PLATAFORMA");
        if (plataforma != nullptr && *plataforma != '\0')
            ADD_FAILURE() << "PILA_ERRORES is not set: the error numbers of another platform's program are unknown";
        return propio;
    }
    const std::string clave = std::string(" ") + nombre + "=";
    const std::string texto = std::string(" ") + lista;
    const std::size_t donde = texto.find(clave);
    if (donde == std::string::npos) {
        ADD_FAILURE() << "PILA_ERRORES names no " << nombre << ": " << lista;
        return -1;
    }
    return std::atoi(texto.c_str() + donde + clave.size());
}

Errores ErroresDeLaPlataforma()
{
    if (PlataformaProbada() == Plataforma::Windows) {
        // GetLastError(): ERROR_DISK_FULL, ERROR_PIPE_NOT_CONNECTED (as Wine gives it); the
        // other rows do not run there.
        return {112, 233, 0, 0, 0, 0};
    }
    const int descriptorMalo = ErrorDeLaPlataforma("EBADF", EBADF);
    return {ErrorDeLaPlataforma("ENOSPC", ENOSPC), ErrorDeLaPlataforma("EPIPE", EPIPE),
            // A directory in WASI has no right to be read.
            PlataformaProbada() == Plataforma::Wasi ? descriptorMalo : ErrorDeLaPlataforma("EISDIR", EISDIR),
            ErrorDeLaPlataforma("EFBIG", EFBIG), ErrorDeLaPlataforma("ECONNRESET", ECONNRESET), descriptorMalo};
}

std::vector<std::string> NombresDeTranscripciones()
{
    std::vector<std::string> nombres;
    for (const auto& archivo : std::filesystem::directory_iterator(PILA_TRANSCRIPCIONES))
        if (archivo.path().extension() == ".txt")
            nombres.push_back(archivo.path().stem().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

class Transcripciones : public testing::TestWithParam<std::string> {
protected:
    Transcripcion transcripcion =
        LeerTranscripcion(std::string(PILA_TRANSCRIPCIONES) + "/" + GetParam() + ".txt");
};

// All the input at once, from a file.
TEST_P(Transcripciones, DeUnArchivo)
{
    Resultado resultado = Ejecutar(EntradaCompleta(transcripcion), Entrada::Archivo);
    EXPECT_EQ(resultado.salida, SalidaCompleta(transcripcion));
    EXPECT_EQ(resultado.estado, transcripcion.estado);
    ExigirErrorVacio(resultado);
}

// One line at a time through a pipe, as a person types: before each line is sent, all
// that the program must have written by then is already there, and nothing more.
TEST_P(Transcripciones, LineaALinea)
{
    Proceso proceso = Lanzar(Entrada::Tuberia, Salida::Tuberia);
    std::string visto;
    for (const Turno& turno : transcripcion.turnos) {
        if (turno.entrada.empty())
            break;
        // (A byte that differs ends the wait: the failure shows the text up to it.)
        std::string llegado = LeerLoEsperado(proceso, turno.salida, Plazo(10) * 1000);
        visto += llegado;
        ASSERT_EQ(llegado, turno.salida) << "before typing \"" << turno.entrada << "\"";
        // The program may already have stopped reading (a failure, "chau").
        Enviar(proceso, turno.entrada);
    }
    Resultado resultado = Terminar(proceso, visto);
    EXPECT_EQ(resultado.salida, SalidaCompleta(transcripcion));
    EXPECT_EQ(resultado.estado, transcripcion.estado);
    ExigirErrorVacio(resultado);
}

INSTANTIATE_TEST_SUITE_P(, Transcripciones, testing::ValuesIn(NombresDeTranscripciones()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A token that is not a Number, at the prompt: the report for 106 right after it.
TEST(NoEsNumero, TerminaConElInforme106)
{
    const char* tokens[] = {"12a", "1.5", "1,000", "--5", "-", "+", "$", "0x", "x",
                            "2147483648", "-2147483649", "$100000000", "$-1", "\x7f", "\xc3\xb1"};
    for (const char* token : tokens) {
        SCOPED_TRACE(std::string("token \"") + token + "\"");
        Resultado resultado = Ejecutar(std::string("1\n") + token + " 5\n5\n");
        EXPECT_EQ(resultado.salida, MENU + DATO + INFORME_106);
        EXPECT_EQ(resultado.estado, 106);
        ExigirErrorVacio(resultado);
    }
}

Montaje Con(Entrada entrada, Salida salida)
{
    Montaje montaje;
    montaje.entrada = entrada;
    montaje.salida = salida;
    return montaje;
}

Guion Texto(const std::string& texto)
{
    Guion guion;
    guion.inicio = texto;
    return guion;
}

struct Falla {
    const char* nombre;
    Montaje montaje;
    Guion guion;
    std::string salida; // what the test can read of the output
    int estado;
};

// Runs one row and checks its end; returns the run for checks of the row's own.
Resultado ComprobarFalla(const Falla& falla)
{
    SCOPED_TRACE(falla.nombre);
    Resultado resultado = Ejecutar(falla.montaje, falla.guion);
    EXPECT_EQ(resultado.senal, 0) << "killed by signal " << resultado.senal;
    EXPECT_EQ(resultado.estado, falla.estado);
    EXPECT_TRUE(resultado.salida == falla.salida)
        << "output of " << resultado.salida.size() << " bytes, expected " << falla.salida.size();
    ExigirErrorVacio(resultado);
    return resultado;
}

void ComprobarFallas(const std::vector<Falla>& fallas)
{
    for (const Falla& falla : fallas)
        ComprobarFalla(falla);
}

// The command line: no argument is the dialogue; --help and --version answer and end; any
// other argument, or a second one, is a usage error named on standard error.
TEST(Argumentos, TablaDeVectores)
{
    const std::string uso = "Try 'pila --help'.\n";
    // Which argument bytes reach the program as they are: Windows passes the command line
    // through its code page, and Node takes its arguments as UTF-8 text.
    enum class Llega { Siempre, SiNoEsWindows, SoloEnPosix };
    struct Caso {
        std::vector<std::string> argumentos;
        int estado;
        std::string salida; // the start of standard output, or all of it
        bool salidaCompleta;
        std::string error;
        Llega llega = Llega::Siempre;
        Salida destino = Salida::Tuberia;
    };
    const int sinEspacio = ErroresDeLaPlataforma().sinEspacio;
    const Caso casos[] = {
        {{}, 0, MENU + DATO + "Dato Apilado\r\n" + MENU + "{42}\r\n" + MENU + "chau\r\n", true, ""},
        {{"--help"}, 0, "Usage: pila [--help | --version]\n", false, ""},
        {{"--version"}, 0, "pila " PILA_VERSION "\n", true, ""},
        {{"-x"}, 2, "", true, "pila: unrecognized argument '-x'\n" + uso},
        {{"--help", "--version"}, 2, "", true, "pila: unexpected argument '--version'\n" + uso},
        {{"--version", "x", "y"}, 2, "", true, "pila: unexpected argument 'x'\n" + uso},
        {{"5"}, 2, "", true, "pila: unrecognized argument '5'\n" + uso},
        {{""}, 2, "", true, "pila: unrecognized argument ''\n" + uso},
        {{"--HELP"}, 2, "", true, "pila: unrecognized argument '--HELP'\n" + uso},
        {{"--help="}, 2, "", true, "pila: unrecognized argument '--help='\n" + uso},
        // A control byte cannot break the line or reach the terminal as such.
        {{"a\nb\x1b[2J"}, 2, "", true, "pila: unrecognized argument 'a\\x0ab\\x1b[2J'\n" + uso},
        // A long argument is cut, and says so.
        {{std::string(100, 'a')}, 2, "", true,
         "pila: unrecognized argument '" + std::string(64, 'a') + "...'\n" + uso},
        // C1 controls (CSI here), as UTF-8 or as raw bytes, are escaped too; other UTF-8
        // is shown as typed, continuation bytes in 0x80-0x9F included (ā is C4 81). An
        // overlong form is no character: its bytes are shown as bytes.
        {{"\xc2\x9b" "2J"}, 2, "", true, "pila: unrecognized argument '\\xc2\\x9b2J'\n" + uso, Llega::SiNoEsWindows},
        {{"caf\xc3\xa9 \xc4\x81"}, 2, "", true, "pila: unrecognized argument 'caf\xc3\xa9 \xc4\x81'\n" + uso,
         Llega::SiNoEsWindows},
        {{"\x9b" "2J"}, 2, "", true, "pila: unrecognized argument '\\x9b2J'\n" + uso, Llega::SoloEnPosix},
        {{"\xe0\x80\x9b"}, 2, "", true, "pila: unrecognized argument '\xe0\\x80\\x9b'\n" + uso, Llega::SoloEnPosix},
        // Each bound of well-formed UTF-8, and the byte just past it: a character is shown
        // as typed, anything else byte by byte, its C1-range bytes escaped.
        {{"\xc3\x80"}, 2, "", true, "pila: unrecognized argument '\xc3\x80'\n" + uso, Llega::SiNoEsWindows},
        {{"\xc3\x7f"}, 2, "", true, "pila: unrecognized argument '\xc3\\x7f'\n" + uso, Llega::SoloEnPosix},
        {{"\xe0\xa0\x80"}, 2, "", true, "pila: unrecognized argument '\xe0\xa0\x80'\n" + uso, Llega::SiNoEsWindows},
        {{"\xe0\x9f\xbf"}, 2, "", true, "pila: unrecognized argument '\xe0\\x9f\xbf'\n" + uso, Llega::SoloEnPosix},
        {{"\xed\x9f\xbf"}, 2, "", true, "pila: unrecognized argument '\xed\x9f\xbf'\n" + uso, Llega::SiNoEsWindows},
        {{"\xed\xa0\x80"}, 2, "", true, "pila: unrecognized argument '\xed\xa0\\x80'\n" + uso, Llega::SoloEnPosix},
        {{"\xf0\x9f\x98\x80"}, 2, "", true, "pila: unrecognized argument '\xf0\x9f\x98\x80'\n" + uso,
         Llega::SiNoEsWindows},
        {{"\xf0\x8f\xbf\xbf"}, 2, "", true, "pila: unrecognized argument '\xf0\\x8f\xbf\xbf'\n" + uso,
         Llega::SoloEnPosix},
        {{"\xf4\x8f\xbf\xbf"}, 2, "", true, "pila: unrecognized argument '\xf4\x8f\xbf\xbf'\n" + uso,
         Llega::SiNoEsWindows},
        {{"\xf4\x90\x80\x80"}, 2, "", true, "pila: unrecognized argument '\xf4\\x90\\x80\\x80'\n" + uso,
         Llega::SoloEnPosix},
        // The text of --help and --version is checked like any other write.
        {{"--help"}, sinEspacio, "", true, "", Llega::Siempre, Salida::Llena},
        {{"--version"}, sinEspacio, "", true, "", Llega::Siempre, Salida::Llena},
    };
    const Plataforma plataforma = PlataformaProbada();
    for (const Caso& caso : casos) {
        std::string vector;
        for (const std::string& argumento : caso.argumentos)
            vector += " [" + argumento + "]";
        SCOPED_TRACE("arguments:" + vector);
        if ((caso.llega == Llega::SiNoEsWindows && plataforma == Plataforma::Windows)
            || (caso.llega == Llega::SoloEnPosix && plataforma != Plataforma::Posix))
            continue;
        Montaje montaje;
        montaje.argumentos = caso.argumentos;
        montaje.salida = caso.destino;
        // Input a choice would act on: only the dialogue may read it.
        Resultado resultado = Ejecutar(montaje, Texto("1\n42\n4\n5\n"));
        EXPECT_EQ(resultado.senal, 0);
        EXPECT_EQ(resultado.estado, caso.estado);
        if (caso.salidaCompleta)
            EXPECT_EQ(resultado.salida, caso.salida);
        else
            EXPECT_EQ(resultado.salida.substr(0, caso.salida.size()), caso.salida);
        if (!BajoEmulador())
            EXPECT_EQ(resultado.error, caso.error);
        else
            EXPECT_NE(resultado.error.find(caso.error), std::string::npos) << resultado.error;
    }
}

// The usage text: LF line ends only, no menu, every choice and option named.
TEST(Argumentos, LaAyuda)
{
    Montaje montaje;
    montaje.argumentos = {"--help"};
    Resultado resultado = Ejecutar(montaje, Texto("5\n"));
    EXPECT_EQ(resultado.estado, 0);
    EXPECT_EQ(resultado.salida.find('\r'), std::string::npos);
    EXPECT_EQ(resultado.salida.back(), '\n');
    EXPECT_EQ(resultado.salida.find("Escoja una opcion"), std::string::npos);
    for (const char* texto : {"APILAR", "DESAPILAR", "MOSTRAR TOPE", "MOSTRAR PILA", "SALIR", "0x1A",
                              "106", "--help", "--version"})
        EXPECT_NE(resultado.salida.find(texto), std::string::npos) << texto;
}

// A long session: eleven pushes, then lists and tops of the full stack, then "chau".
Guion SesionLarga(std::uint64_t vueltas)
{
    Guion guion;
    for (int i = 1; i <= 11; ++i)
        guion.inicio += "1\n" + std::to_string(i * 1000) + "\n";
    guion.repetido = "4\n3 and the rest of the line\n";
    guion.veces = vueltas;
    guion.fin = "5\n";
    return guion;
}

std::string SalidaDeSesionLarga(std::uint64_t vueltas)
{
    std::string salida = MENU;
    for (int i = 1; i <= 11; ++i)
        salida += DATO + "Dato Apilado\r\n" + MENU;
    std::string lista;
    for (int i = 11; i >= 1; --i)
        lista += "{" + std::to_string(i * 1000) + "}\r\n";
    for (std::uint64_t i = 0; i < vueltas; ++i)
        salida += lista + MENU + "El dato del tope es 11000\r\n" + MENU;
    return salida + "chau\r\n";
}

// The rows of a POSIX system or of WASI.
std::vector<Falla> Fallas()
{
    const Errores errores = ErroresDeLaPlataforma();
    const bool wasi = PlataformaProbada() == Plataforma::Wasi;
    const std::string sesion = "1\n42\n4\n5\n";
    std::vector<Falla> fallas = {
        {"output on /dev/full", Con(Entrada::Tuberia, Salida::Llena), Texto(sesion), "", errores.sinEspacio},
        {"output a pipe with no reader", Con(Entrada::Tuberia, Salida::SinLector), Texto(sesion), "",
         errores.sinLector},
        {"input a directory", Con(Entrada::Directorio, Salida::Tuberia), Texto(""),
         MENU + Informe(errores.directorio), errores.directorio},
        {"input /dev/null", Con(Entrada::Nula, Salida::Tuberia), Texto(""), MENU, 0},
    };
    // Left out under Node, which opens /dev/null in place of a closed standard stream
    // before the program starts.
    if (!wasi) {
        fallas.push_back({"output closed", Con(Entrada::Tuberia, Salida::Cerrada), Texto(sesion), "",
                          errores.descriptorMalo});
        fallas.push_back({"input closed", Con(Entrada::Cerrada, Salida::Tuberia), Texto(""),
                          MENU + Informe(errores.descriptorMalo), errores.descriptorMalo});
    }

    Falla seVa = {"the reader leaves after 100 bytes while input remains",
                  Con(Entrada::Tuberia, Salida::Tuberia), Guion(), std::string(MENU).substr(0, 100),
                  errores.sinLector};
    seVa.montaje.lectorSeVaTras = 100;
    seVa.guion.repetido = "4\n";
    seVa.guion.sinFin = true;
    fallas.push_back(seVa);

    // All the input given and closed, but more output than a pipe holds.
    Falla seVaAlFinal = seVa;
    seVaAlFinal.nombre = "the reader leaves after 100 bytes, all input already given";
    seVaAlFinal.guion.sinFin = false;
    seVaAlFinal.guion.veces = 5000;
    fallas.push_back(seVaAlFinal);

    Falla noBloqueante = {"non-blocking streams, input arriving late, a slow reader",
                          Con(Entrada::Tuberia, Salida::Tuberia), SesionLarga(300), SalidaDeSesionLarga(300), 0};
    noBloqueante.montaje.noBloqueante = true;
    noBloqueante.montaje.pausaEntreLineas = 1;
    noBloqueante.montaje.lectorLento = true;
    fallas.push_back(noBloqueante);

    // All the input there at once and its output read only once the program has filled the
    // pipe and waits for room: the wait for a descriptor to take output, made as it happens.
    Falla tardio = {"non-blocking output read late, after more than its pipe holds",
                    Con(Entrada::Tuberia, Salida::Tuberia), SesionLarga(300), SalidaDeSesionLarga(300), 0};
    tardio.montaje.noBloqueante = true;
    tardio.montaje.lectorTardio = true;
    tardio.montaje.plazo = 20;
    fallas.push_back(tardio);

    // Pipes: the kernel restarts their calls after a stop, so this row shows the dialogue
    // unharmed by stops at any moment, not the retry of an interrupted call.
    Falla detenido = {"stopped and continued at any moment, on pipes",
                      Con(Entrada::Tuberia, Salida::Tuberia), SesionLarga(3000), SalidaDeSesionLarga(3000), 0};
    detenido.montaje.detenciones = true;
    fallas.push_back(detenido);

    // Some sandboxes allow no descriptor at all; the program opens none, so waiting on
    // its own streams must still work. (Left out under Node, whose WASI makes the wait
    // with descriptors of its own, and where prlimit() cannot set another process's limit.)
    if (!wasi && ANFITRION_LINUX) {
        Falla sinDescriptores = noBloqueante;
        sinDescriptores.nombre = "RLIMIT_NOFILE 0, non-blocking streams, input late, a slow reader";
        sinDescriptores.montaje.sinDescriptores = true;
        sinDescriptores.guion = SesionLarga(30);
        sinDescriptores.salida = SalidaDeSesionLarga(30);
        fallas.push_back(sinDescriptores);
    }

    // Output to a file under ulimit -f: the line the limit cuts goes as far as it may,
    // then the next write is refused with EFBIG.
    Falla limite = {"output a file that reaches RLIMIT_FSIZE", Con(Entrada::Tuberia, Salida::Archivo),
                    Texto(sesion), (MENU + DATO + "Dato Apilado\r\n" + MENU).substr(0, 150), errores.tamano};
    limite.montaje.limiteDeArchivo = 150;
    fallas.push_back(limite);
    return fallas;
}

// The console streams failing or misbehaving, on real descriptors.
TEST(Flujos, FallasYCondicionesDelSistema)
{
    if (PlataformaProbada() == Plataforma::Windows)
        GTEST_SKIP() << "Windows has its own rows";
    ComprobarFallas(Fallas());
}

// A read fails while a token is being taken (the peer resets the connection after "-"):
// the report is the read's failure, not 106, since no such token was typed. A bad token
// whose bytes all arrived ("-" then a blank) stays 106 when the read fails later, while
// the rest of its line is discarded; after a good one ("5" then a blank) that later
// failure is the report, and nothing is pushed.
TEST(Flujos, LecturaFallidaDuranteUnToken)
{
    if (PlataformaProbada() == Plataforma::Windows)
        GTEST_SKIP() << "a POSIX socket as standard input is no handle Windows reads from";
    const int reinicio = ErroresDeLaPlataforma().conexionReiniciada;
    const struct {
        const char* enviado;
        int estado;
    } casos[] = {{"1\n-", reinicio}, {"1\n- x", 106}, {"1\n5 ", reinicio}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.enviado);
        Proceso proceso = Lanzar(Con(Entrada::Tcp, Salida::Tuberia));
        ASSERT_TRUE(Enviar(proceso, caso.enviado));
        std::string visto = LeerSalida(proceso, std::string(MENU).size() + DATO.size(), Plazo(10) * 1000);
        ASSERT_EQ(visto, MENU + DATO);
        EsperarDormido(proceso);
        ReiniciarConexion(proceso);
        Resultado resultado = Terminar(proceso, visto);
        EXPECT_EQ(resultado.salida, MENU + DATO + Informe(caso.estado));
        EXPECT_EQ(resultado.estado, caso.estado);
        ExigirErrorVacio(resultado);
    }
}

// A call blocked on a socket with a timeout, stopped and continued, fails with EINTR
// (the kernel cannot restart it); the program makes it again and the dialogue goes on.
TEST(Flujos, LlamadasInterrumpidas)
{
    if (PlataformaProbada() == Plataforma::Windows)
        GTEST_SKIP() << "POSIX sockets and stop signals";
    if (!ANFITRION_LINUX)
        GTEST_SKIP() << "only /proc tells when the program is blocked in a call";
    Falla lectura = {"reads from a socket, input late", Con(Entrada::Enchufe, Salida::Tuberia),
                     SesionLarga(20), SalidaDeSesionLarga(20), 0};
    lectura.montaje.pausaEntreLineas = 5;
    Falla escritura = {"writes to a socket, a slow reader", Con(Entrada::Archivo, Salida::Enchufe),
                       SesionLarga(2000), SalidaDeSesionLarga(2000), 0};
    escritura.montaje.lectorLento = true;
    for (Falla* falla : {&lectura, &escritura}) {
        falla->montaje.interrupciones = true;
        EXPECT_GT(ComprobarFalla(*falla).interrupciones, 0) << falla->nombre << ": never stopped while blocked";
    }
}

// A line of 1 GiB with no line end streams past: memory stays where a short session has it.
TEST(Flujos, UnaLineaDeUnGibibyte)
{
    if (!ANFITRION_LINUX)
        GTEST_SKIP() << "ru_maxrss is counted in KiB on Linux, in other units elsewhere";
    if (BajoEmulador())
        GTEST_SKIP() << "peak memory measured through an emulator is the emulator's, not the program's";
    Resultado corta = Ejecutar("1\n0\n");
    Guion guion;
    guion.inicio = "1\n";
    guion.repetido = std::string(64 * 1024, '0');
    guion.veces = 16 * 1024;
    Montaje montaje = Con(Entrada::Tuberia, Salida::Tuberia);
    montaje.plazo = 120;
    Resultado larga = Ejecutar(montaje, guion);
    EXPECT_EQ(larga.salida, MENU + DATO + "Dato Apilado\r\n" + MENU);
    EXPECT_EQ(larga.estado, 0);
    ExigirErrorVacio(larga);
    EXPECT_LE(larga.memoriaMaxima, corta.memoriaMaxima + 1024) << "KiB";
#ifndef PILA_SANITIZADORES
    EXPECT_LT(larga.memoriaMaxima, 8 * 1024) << "KiB";
#endif
}

// The same faults on Windows, as Wine shows them, with Windows' error codes.
TEST(Windows, FallasDeLosFlujos)
{
    if (PlataformaProbada() != Plataforma::Windows)
        GTEST_SKIP() << "the program under test is not one for Windows (PILA_PLATAFORMA=windows runs these rows)";
    const std::string sesion = "1\n42\n4\n5\n";
    ComprobarFallas({
        {"output on a full device: ERROR_DISK_FULL", Con(Entrada::Tuberia, Salida::Llena), Texto(sesion), "",
         ErroresDeLaPlataforma().sinEspacio},
        {"no output handle: ERROR_INVALID_HANDLE", Con(Entrada::Tuberia, Salida::Cerrada), Texto(sesion), "", 6},
        {"output a pipe with no reader: ERROR_PIPE_NOT_CONNECTED", Con(Entrada::Tuberia, Salida::SinLector), Texto(sesion), "",
         ErroresDeLaPlataforma().sinLector},
        {"the input pipe closed by its writer is end of input", Con(Entrada::Tuberia, Salida::Tuberia),
         Texto("1\n"), MENU + DATO + "Dato Apilado\r\n" + MENU, 0},
        // What Wine makes of a directory, or of no descriptor, as standard input: a handle
        // that ReadFile refuses with ERROR_INVALID_FUNCTION.
        {"input a directory: ERROR_INVALID_FUNCTION", Con(Entrada::Directorio, Salida::Tuberia), Texto(""),
         MENU + Informe(1), 1},
        {"input closed: ERROR_INVALID_FUNCTION", Con(Entrada::Cerrada, Salida::Tuberia), Texto(""),
         MENU + Informe(1), 1},
    });
}

// Any bytes at all: the run ends normally or with the report, never by a signal.
TEST(Flujos, BytesArbitrarios)
{
    std::vector<std::string> entradas;
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos += static_cast<char>(b);
    entradas.push_back(todos);
    entradas.push_back(std::string(todos.rbegin(), todos.rend()));
    // Menu choices and pushes among random bytes, from a fixed seed.
    std::uint32_t semilla = 12345;
    const char* piezas[] = {"1\n", "2\n", "3\n", "4\n", "1 ", "$", "-", "0x", "9", "\r", "\n", " ", "\x1a"};
    for (int i = 0; i < 64; ++i) {
        std::string entrada;
        for (int j = 0; j < 200; ++j) {
            semilla = semilla * 1103515245u + 12345u;
            std::uint32_t azar = semilla >> 8;
            if (azar % 4 == 0)
                entrada += static_cast<char>(azar >> 4);
            else
                entrada += piezas[(azar >> 4) % (sizeof piezas / sizeof piezas[0])];
        }
        entradas.push_back(entrada);
    }
    for (const std::string& entrada : entradas) {
        Resultado resultado = Ejecutar(entrada);
        EXPECT_EQ(resultado.senal, 0);
        EXPECT_TRUE(resultado.estado == 0 || resultado.estado == 106) << "status " << resultado.estado;
        ExigirErrorVacio(resultado);
        EXPECT_EQ(resultado.salida.compare(0, std::string(MENU).size(), MENU), 0);
    }
}

// On a terminal each read returns one typed line; the dialogue must not wait for more.
TEST(Terminal, DialogoHastaChau)
{
    if (PlataformaProbada() == Plataforma::Windows)
        GTEST_SKIP() << "a program for Windows has no POSIX terminal";
    if (std::string porque = SinTerminal(); !porque.empty())
        GTEST_SKIP() << "no pseudo-terminal could be opened (" << porque << ")";
    Proceso proceso = LanzarEnTerminal();
    const std::string pasos[][2] = {
        {MENU, "1\n"},
        {DATO, "42\n"},
        {"Dato Apilado\r\n" + std::string(MENU), "4\n"},
        {"{42}\r\n" + std::string(MENU), "5\n"},
    };
    std::string visto;
    for (const auto& paso : pasos) {
        std::string llegado = LeerSalida(proceso, paso[0].size(), Plazo(10) * 1000);
        visto += llegado;
        ASSERT_EQ(llegado, paso[0]);
        ASSERT_TRUE(Enviar(proceso, paso[1]));
    }
    Resultado resultado = Terminar(proceso, visto);
    EXPECT_EQ(resultado.salida, MENU + DATO + "Dato Apilado\r\n" + MENU + "{42}\r\n" + MENU + "chau\r\n");
    EXPECT_EQ(resultado.estado, 0);
    ExigirErrorVacio(resultado);
}

// Ctrl-D at the menu is end of input: the run ends quietly with status 0.
TEST(Terminal, FinConControlD)
{
    if (PlataformaProbada() == Plataforma::Windows)
        GTEST_SKIP() << "a program for Windows has no POSIX terminal";
    if (std::string porque = SinTerminal(); !porque.empty())
        GTEST_SKIP() << "no pseudo-terminal could be opened (" << porque << ")";
    Proceso proceso = LanzarEnTerminal();
    ASSERT_EQ(LeerSalida(proceso, std::string(MENU).size(), Plazo(10) * 1000), MENU);
    ASSERT_TRUE(Enviar(proceso, "\x04"));
    Resultado resultado = Terminar(proceso, MENU);
    EXPECT_EQ(resultado.salida, MENU);
    EXPECT_EQ(resultado.estado, 0);
    ExigirErrorVacio(resultado);
}

// The terminal goes away (its window closed) while the program waits at the menu: its
// read fails with EIO, which on a terminal is end of input, as a pipe whose writer closed
// it. The terminal is not the program's controlling terminal, so no SIGHUP comes first
// to end it (as none does where SIGHUP is ignored, under nohup).
TEST(Terminal, ColgadoMientrasEspera)
{
    if (PlataformaProbada() == Plataforma::Windows)
        GTEST_SKIP() << "a program for Windows has no POSIX terminal";
    if (std::string porque = SinTerminal(); !porque.empty())
        GTEST_SKIP() << "no pseudo-terminal could be opened (" << porque << ")";
    if (PlataformaProbada() == Plataforma::Wasi)
        GTEST_SKIP() << "Node itself aborts when it finds its terminal hung up at exit";
    Proceso proceso = LanzarEnTerminal(true);
    ASSERT_EQ(LeerSalida(proceso, std::string(MENU).size(), Plazo(10) * 1000), MENU);
    EsperarDormido(proceso);
    close(proceso.salida);
    proceso.entrada = proceso.salida = -1;
    Resultado resultado = Terminar(proceso, MENU);
    EXPECT_EQ(resultado.senal, 0) << "killed by signal " << resultado.senal;
    EXPECT_EQ(resultado.salida, MENU);
    EXPECT_EQ(resultado.estado, 0);
    ExigirErrorVacio(resultado);
}

} // namespace
