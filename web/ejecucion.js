// The run: the program fed the session's lines one at a time as it reads them, what it
// writes taken into the session, and a step each time it waits or ends. The compiled
// module, which run is the current one, the lines queued for it and the step an address
// asked for are this module's.
import { enlaceIlegible, quitarAlerta } from './alerta.js';
import { decirSalida, esperarSalida } from './anuncio.js';
import { abrirCodigo, tablaDelPrograma } from './codigo.js';
import { ejecutar } from './ejecutor.mjs';
import { ponerControles, soltarEntrada } from './entrada.js';
import { dichoDelPaso } from './frases.js';
import { anotarEnlace, escribirEnlace, leerLaHistoria, lineaEnPausa } from './historia.js';
import {
  alDia, marcarPasos, pedirCuadro, pedirCursor, ponerEsperando, verLinea, verPaso,
} from './pantalla.js';
import { pasosALaVista } from './pasos.js';
import { nuevoRecorrido } from './recorrido.js';
import { detener } from './reproduccion.js';
import * as sesion from './sesion.js';

// Lines already queued are taken in runs of at most this long (ms), each followed by a
// turn of the browser's, so that a long paste never freezes the page.
const TURNO = 25;

let compilado = null; // the module compiling, or compiled
let bytesDelModulo = null; // its bytes, to compile it again after a failure
let modulo = null; // the compiled program, once it compiled
let generacion = 0; // which run is the current one; an older one is left waiting for ever
let decodificador;
let cola = []; // lines given that the program has not taken yet
let tomadas = 0; // lines the program has taken
let callar = 0; // steps already in the session: the run goes through them unseen
let esperando = null; // the program's read waiting for input
let retorno = ''; // a CR written last, held until what follows it is seen
let inicioDelTurno = 0;
let pasoPedido = null; // the step an address asks for, shown once its lines are replayed
let lineaPedida = null; // and the line of the program's in it
let listo = false; // the program was ready for a line once

// The module as the page's start (arranque.js) began compiling it (or compiled it), and its
// bytes.
export function tomarModulo({ compilado: empezado, modulo: compilada, bytesDelModulo: bytes }) {
  compilado = empezado;
  modulo = compilada;
  bytesDelModulo = bytes;
}

function compilar() {
  compilado ??= WebAssembly.compile(bytesDelModulo());
  return compilado;
}

// The module, compiled by now or compiled here: one this small compiles its functions as they
// are first called, in a millisecond or two, where the compiling begun in the background is
// taken only after a frame the browser paints first (on a slow processor, 20 ms later).
// Where the browser will not compile it on this thread, the background's is waited for.
function elModulo() {
  if (modulo !== null) return modulo;
  try {
    return new WebAssembly.Module(bytesDelModulo());
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
  }
  return compilar();
}

// What the program writes goes into the session, and onto the page when the latest step is
// shown; output while an earlier step is shown brings the latest back.
function mostrar(trozoDeTexto) {
  if (tomadas < callar) return;
  sesion.anotarSalida(trozoDeTexto);
  if (sesion.visto !== null) {
    verPaso(null);
    return;
  }
  pedirCuadro();
}

function escribir(mia, bytes) {
  if (mia !== generacion) return;
  let nuevo = retorno + decodificador.decode(bytes, { stream: true });
  retorno = nuevo.endsWith('\r') ? '\r' : '';
  if (retorno) nuevo = nuevo.slice(0, -1);
  mostrar(nuevo.replaceAll('\r\n', '\n'));
}

// Each time the program waits, and once it has ended, a step: what it wrote since the last
// one, its stack as memory holds it, and the lines of the program it ran.
function mirar(mia, pila, suyo) {
  const lineasDelPaso = suyo.cerrarPaso();
  // With lines queued, the run goes on in this turn, which then holds their replay too (a
  // turn counts its time); waiting for the visitor's, it is left to a task of its own.
  if (cola.length > 0) suyo.repasar();
  else setTimeout(suyo.repasar, 0);
  if (mia !== generacion || tomadas !== sesion.pasos.length) return;
  sesion.anotarPaso(pila, lineasDelPaso);
  marcarPasos();
}

const codificador = new TextEncoder();

// The next line, echoed as the program takes it.
function tomar() {
  const siguiente = cola.shift();
  tomadas += 1;
  if (siguiente === null) return null;
  mostrar(siguiente);
  return codificador.encode(siguiente);
}

function ponerLaEspera(resolver) {
  esperando = resolver;
  ponerEsperando(resolver !== null);
}

const turno = () => new Promise((seguir) => { setTimeout(seguir, 0); });

// The program waits, or has ended: the page up to date, at the step an address asked for
// once its lines are replayed.
function alEsperar() {
  // (For the benchmark: when the program is first ready for a line.) Then the history's
  // entries kept by the tab are read, for "Rehacer".
  if (!listo) {
    listo = true;
    performance.mark('pila-lista');
    setTimeout(leerLaHistoria, 0);
  }
  if (pasoPedido === null) {
    alDia();
    // After a line typed: what it did and what the program wrote on taking it (and what
    // the address could not hold, where the line made it too long).
    if (sesion.visto === null) {
      decirSalida((conMenu) => {
        const k = sesion.pasos.length - 1;
        return k > 0 ? dichoDelPaso(sesion, k, conMenu) : '';
      });
    }
    return;
  }
  const k = pasoPedido;
  const j = lineaPedida;
  pasoPedido = null;
  lineaPedida = null;
  verPaso(k);
  if (j !== null) {
    abrirCodigo();
    verLinea(j);
  }
  requestAnimationFrame(pasosALaVista);
}

function leer(mia) {
  if (mia !== generacion) return new Promise(() => {});
  if (cola.length === 0) {
    alEsperar();
    return new Promise((resolver) => { ponerLaEspera(resolver); });
  }
  if (performance.now() - inicioDelTurno < TURNO) return tomar();
  return turno().then(() => {
    if (mia !== generacion) return new Promise(() => {});
    inicioDelTurno = performance.now();
    return tomar();
  });
}

// A line given by the visitor (null: the end of input): at an earlier step, the later ones
// go first.
export function dar(siguiente) {
  detener();
  // A line at an earlier step, or the end of input, changes the session: the one before it
  // stays in the history.
  const nueva = lineaEnPausa() || sesion.visto !== null || siguiente === null || enlaceIlegible;
  if (nueva && !enlaceIlegible) escribirEnlace();
  quitarAlerta();
  if (sesion.visto !== null) seguirDesde(sesion.visto);
  sesion.darLinea(siguiente);
  cola.push(siguiente);
  marcarPasos();
  pedirCursor(true);
  esperarSalida();
  if (nueva) escribirEnlace(true);
  else anotarEnlace();
  if (esperando) {
    const resolver = esperando;
    ponerLaEspera(null);
    inicioDelTurno = performance.now();
    resolver(tomar());
  } else {
    pedirCuadro();
  }
}

// The session from step k on is dropped, and the program run again on the lines kept, unseen,
// to wait there for the next one.
function seguirDesde(k) {
  sesion.cortarEn(k);
  correr();
}

// The current run, if any, is left waiting for ever.
export function parar() {
  generacion += 1;
}

// A run of the program over the session's lines; the steps already in the session are gone
// through unseen. Given a step (an address's), it is shown once the lines are replayed.
export async function correr(pedido = pasoPedido, linea = lineaPedida) {
  pasoPedido = pedido;
  lineaPedida = pedido === null ? null : linea;
  generacion += 1;
  const mia = generacion;
  cola = sesion.lineas.slice();
  tomadas = 0;
  callar = sesion.pasos.length;
  ponerLaEspera(null);
  retorno = '';
  decodificador = new TextDecoder();
  inicioDelTurno = performance.now();
  // The controls of a run under way at once (what follows the start of a run, focusing the
  // input, finds them); the rest of the session drawn at the next frame, as everything is,
  // or once the program waits if sooner: a run that reaches its first read at once draws it
  // once.
  ponerControles(false);
  marcarPasos();
  pedirCuadro();
  let resultado = null;
  let falla = null;
  try {
    // (The program runs to its first read at once.)
    if (modulo === null) modulo = await elModulo();
    const suyo = nuevoRecorrido(tablaDelPrograma, () => sesion.transcripcion.length);
    resultado = await ejecutar(modulo, {
      leer: () => leer(mia),
      escribir: (bytes) => escribir(mia, bytes),
      mirar: (pila) => mirar(mia, pila, suyo),
      trazar: suyo,
    });
  } catch (error) {
    falla = error;
    // A module that did not compile is compiled again by the next run.
    if (modulo === null) compilado = null;
  }
  if (mia !== generacion) return;
  if (retorno) sesion.anotarRetornoFinal();
  sesion.terminar(resultado, falla);
  marcarPasos();
  alEsperar();
  if (sesion.visto === null) soltarEntrada();
}
