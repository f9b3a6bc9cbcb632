// The page: wires the program (ejecutor.mjs, whose code comes first) to the transcript, the
// input line, its controls, the steps and the picture of the stack. What the program writes
// is shown as it writes it, CR LF as a line break. What is typed is handed to the program a
// line at a time, as a terminal in canonical mode does, and echoed into the transcript when
// the program takes it: lines pasted together are taken one after another, each after the
// prompt it answers.
//
// A session is the lines given and, for each step (the program waiting after k lines, or
// ended), what it had written by then and a copy of its stack as its memory held it. Any
// step can be shown again; a line typed at an earlier step drops the later ones, and the
// program is run again, unseen, on the lines kept, to wait where the step shows it. Every
// line is kept in the address (#s=...&paso=K&c=...), so that the address replays the session.
//
// The page's code, which arranque.js (the page's start) runs after the first frame, is this
// file (its elements and the session's state) and, after it, in one scope, as armar.mjs puts
// them together: registro.js (the transcript), dibujo.js (the
// picture), frases.js (each step's sentence), pasos.js (the steps), enlace.js (the address's
// form), historia.js (the history), ejecucion.js (the run), entrada.js (the input line),
// reproduccion.js (play), compartir.js (the link and its QR code) and inicio.js (a session
// started, and the page).

const programa = document.getElementById('programa');
const aviso = document.getElementById('aviso');
const alerta = document.getElementById('alerta');
const alertaTexto = document.getElementById('alerta-texto');
const loLeido = document.getElementById('lo-leido');
const abrirLoLeido = document.getElementById('abrir-lo-leido');
const instruccion = document.getElementById('instruccion');
const terminal = document.getElementById('terminal');
const registro = document.getElementById('registro');
const actual = document.getElementById('actual');
const linea = document.getElementById('linea');
const entrada = document.getElementById('entrada');
const enviarBoton = document.getElementById('enviar');
const fin = document.getElementById('fin');
const estado = document.getElementById('estado');
const significado = document.getElementById('significado');
const otra = document.getElementById('otra');
const deshacer = document.getElementById('deshacer');
const rehacer = document.getElementById('rehacer');
const noCabe = document.getElementById('no-cabe');
const reproducir = document.getElementById('reproducir');
const velocidad = document.getElementById('velocidad');
const queHizo = document.getElementById('que-hizo');
const anuncio = document.getElementById('anuncio');
const rango = document.getElementById('paso');
const enPalabras = document.getElementById('en-palabras');
const notaDelPaso = document.getElementById('nota-del-paso');
const noLeidas = document.getElementById('no-leidas');
const saltos = {
  primero: document.getElementById('primero'),
  anterior: document.getElementById('anterior'),
  siguiente: document.getElementById('siguiente'),
  ultimo: document.getElementById('ultimo'),
};
const copiar = document.getElementById('copiar');
const mostrarQrBoton = document.getElementById('mostrar-qr');
const qrDialogo = document.getElementById('qr');
const qrDibujo = document.getElementById('qr-dibujo');
const qrTexto = document.getElementById('qr-texto');
const qrCerrar = document.getElementById('qr-cerrar');
const copiado = document.getElementById('copiado');
const aMano = document.getElementById('a-mano');
const direccion = document.getElementById('direccion');
const lista = document.getElementById('pila');
const casillas = [...lista.children].reverse(); // slot 0 first
// Each count in two parts: "tope = 3", kept on one line, and " (antes 4)", which may wrap.
const [topeEscrito, topeAntes] = document.getElementById('tope').children;
const [cantidadEscrita, cantidadAntes] = document.getElementById('cantidad').children;

const SIGNIFICADOS = {
  0: 'La ejecución terminó.',
  106: 'Lo escrito no es un número.',
};
const FALLA = 'Falló la entrada o la salida del programa.';
const PIDE_OPCION = 'Escriba el número de una opción del menú y pulse Enter o «Enviar».';
const PIDE_DATO = 'Escriba el número que se apila y pulse Enter o «Enviar».';

// Given by the page's start (arranque.js), which runs this code: the lines typed before it.
const { tempranas } = document.currentScript;
const texto = document.createTextNode('');
linea.append(texto);

// The session.
let lineas = []; // every line given, as typed, with its LF (none for Ctrl-D on typed text); null is end of input
let pasos = []; // pasos[k]: the stack as memory held it when the program waited after k lines (the last one: ended)
let transcripcion = ''; // all the program wrote, and the lines echoed, CR LF as LF
let finDelPaso = []; // finDelPaso[k]: how much of it there was at step k
let terminado = null; // once the run ended: { paso, resultado } or { paso, falla }
let visto = null; // the step shown, or null: the latest, following the program
let pasoPedido = null; // the step an address asks for, shown once its lines are replayed

// The address: every line given, encoded, and where each one ends in it.
let enlace = '';
let finesDelEnlace = [];
let restoDelEnlace = ''; // a last piece with no LF, in the input as the address gave it
let enlaceIlegible = false; // an address that could not be read stays until the visitor types
let enlacePendiente = null;
let loQueSeLeyo = null; // what a cut address still held, offered in the alert: its whole lines and the step it asked for
let cargada = null; // the address of the session shown, as it was last written or opened
// Which entry of the history this is: how many changes of the session came before it.
let cambiosAntes = history.state?.cambios ?? 0;

// The run: the program, working through the session's lines.
let modulo = null; // the compiled program, once it compiled
let generacion = 0; // which run is the current one; an older one is left waiting for ever
let decodificador;
let cola = []; // lines given that the program has not taken yet
let tomadas = 0; // lines the program has taken
let callar = 0; // steps already in the session: the run goes through them unseen
let esperando = null; // the program's read waiting for input
let retorno = ''; // a CR written last, held until what follows it is seen
let inicioDelTurno = 0;

// What is to be done once the program waits, or at the next frame.
let cuadroPedido = false;
let pasosPorDibujar = false; // a step was added: the picture and the range are to be brought up to date
let alCursor = true; // a line was given: once the program waits, the input is brought into view
let anunciarSalida = false; // a line was given: once the program waits, what it wrote is announced

// Attributes and texts are set only where they change: a step, like an answer, then lays out
// no more than what it changed.
function ponerAtributo(elemento, nombre, valor) {
  if (valor === null) {
    if (elemento.hasAttribute(nombre)) elemento.removeAttribute(nombre);
  } else if (elemento.getAttribute(nombre) !== valor) {
    elemento.setAttribute(nombre, valor);
  }
}

function ponerTexto(elemento, valor) {
  if (elemento.textContent !== valor) elemento.textContent = valor;
}

// A number as the page writes it, in the picture and in sentences: with a minus sign, which is
// read as one (the transcript keeps the program's own hyphen).
const numero = (valor) => String(valor).replace('-', '\u2212');

