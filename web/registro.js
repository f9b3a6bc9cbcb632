// The transcript: what the program wrote (and the lines echoed) up to the step shown (to the
// line of it shown, walking its lines), laid
// out a block at a time, the unfinished line beside the input. Its elements and what of the
// session they show are this module's.
import { escritoHastaAhora, terminado, transcripcion } from './sesion.js';

const registro = document.getElementById('registro');
const actual = document.getElementById('actual');
const texto = document.createTextNode('');
document.getElementById('linea').append(texto);

// The transcript keeps its latest lines only, as a terminal's scrollback does: blocks of
// LINEAS_POR_TROZO lines, at most TROZOS_GUARDADOS of them (2,560 lines).
const LINEAS_POR_TROZO = 64;
const TROZOS_GUARDADOS = 40;

// The transcript on the page: a stretch of it that ends where the step shown ends, its whole
// lines in blocks of LINEAS_POR_TROZO (so that a new line lays out only its block), the
// unfinished one beside the input.
let bloques = []; // { elemento, desde, hasta, lineas }: the whole lines transcripcion[desde, hasta)
let lineasMostradas = 0;
let mostradoHasta = 0;

const VENTANA = LINEAS_POR_TROZO * TROZOS_GUARDADOS;

// Brings the page to the end of the step shown (or of all there is): a few lines added or
// taken off its end cost what they lay out, however long the session; a jump further than
// the transcript keeps lays out as much as it keeps.
export function volcar() {
  const objetivo = escritoHastaAhora();
  if (menuPrevio !== null) {
    if (objetivo < menuPrevio.textContent.length && terminado === null) return;
    quitarMenuPrevio();
  }
  if (objetivo === mostradoHasta) return;
  const hasta = transcripcion.lastIndexOf('\n', objetivo - 1) + 1;
  if (objetivo < mostradoHasta) recortar(hasta);
  extender(hasta);
  texto.data = transcripcion.slice(hasta, objetivo);
  mostradoHasta = objetivo;
}

// The whole lines shown end at `hasta`, which is before their end.
function recortar(hasta) {
  while (bloques.length > 0 && bloques[bloques.length - 1].desde >= hasta) quitarBloque(bloques.pop());
  const ultimo = bloques[bloques.length - 1];
  if (ultimo && ultimo.hasta > hasta) {
    lineasMostradas -= ultimo.lineas;
    ultimo.elemento.textContent = transcripcion.slice(ultimo.desde, hasta);
    ultimo.hasta = hasta;
    ultimo.lineas = contarLineas(ultimo.desde, hasta);
    lineasMostradas += ultimo.lineas;
  }
  // Too little left to scroll back through, where there is more: laid out anew.
  if (bloques.length > 0 && bloques[0].desde > 0 && lineasMostradas < VENTANA / 4) {
    while (bloques.length > 0) quitarBloque(bloques.pop());
  }
}

// Whole lines up to `hasta` after those shown: the latest VENTANA of them at most.
function extender(hasta) {
  let desde = bloques.length > 0 ? bloques[bloques.length - 1].hasta : null;
  if (desde !== null && desde >= hasta) return;
  if (desde === null || contarLineas(desde, hasta, VENTANA + 1) > VENTANA) {
    while (bloques.length > 0) quitarBloque(bloques.pop());
    desde = inicioDeLaVentana(hasta);
  }
  while (desde < hasta) {
    let bloque = bloques[bloques.length - 1];
    if (!bloque || bloque.lineas === LINEAS_POR_TROZO) bloque = abrirBloque(desde);
    let fin = desde;
    let lineas = 0;
    while (fin < hasta && bloque.lineas + lineas < LINEAS_POR_TROZO) {
      fin = transcripcion.indexOf('\n', fin) + 1;
      lineas += 1;
    }
    bloque.elemento.append(transcripcion.slice(desde, fin));
    bloque.hasta = fin;
    bloque.lineas += lineas;
    lineasMostradas += lineas;
    desde = fin;
  }
}

function abrirBloque(desde) {
  const elemento = document.createElement('div');
  elemento.className = 'trozo';
  registro.insertBefore(elemento, actual);
  const bloque = { elemento, desde, hasta: desde, lineas: 0 };
  bloques.push(bloque);
  if (bloques.length > TROZOS_GUARDADOS) quitarBloque(bloques.shift());
  return bloque;
}

function quitarBloque(bloque) {
  bloque.elemento.remove();
  lineasMostradas -= bloque.lineas;
}

// How many line ends transcripcion[desde, hasta) holds, counting no further than `tope`.
function contarLineas(desde, hasta, tope = Infinity) {
  let cuantas = 0;
  for (let i = transcripcion.indexOf('\n', desde); i !== -1 && i < hasta && cuantas < tope; i = transcripcion.indexOf('\n', i + 1)) {
    cuantas += 1;
  }
  return cuantas;
}

// Where the latest VENTANA whole lines before `hasta` begin.
function inicioDeLaVentana(hasta) {
  let inicio = hasta;
  for (let n = 0; n < VENTANA && inicio > 0; n += 1) inicio = transcripcion.lastIndexOf('\n', inicio - 2) + 1;
  return inicio;
}

// The menu the page came with, until the program's own, the same text, takes its place in
// the same frame; or until the program cannot run.
let menuPrevio = document.getElementById('menu-previo');
export function quitarMenuPrevio() {
  menuPrevio?.remove();
  menuPrevio = null;
}

export function vaciarRegistro() {
  while (bloques.length > 0) quitarBloque(bloques.pop());
  texto.data = '';
  mostradoHasta = 0;
}

// The line the transcript ends in, unfinished, beside the input (a prompt, say).
export const lineaAbierta = () => texto.data;
