// The session, with no DOM: the lines given, and for each step (the program waiting after k
// lines, or ended) what it had written by then and a copy of its stack as its memory held it;
// how it ended, the step shown, a teacher's notes, and its address. Everything here is written by this module
// alone, so that the lines, the steps and the address stay in step: the others read these
// bindings (an import is read-only) and change the session through the functions below.
import { codificar, direccionDeLaSesion } from './enlace.js';
import { CAMPOS_DE_VISITA } from './recorrido.js';

export let lineas = []; // every line given, as typed, with its LF (none for Ctrl-D on typed text); null is end of input
export let pasos = []; // pasos[k]: the stack as memory held it when the program waited after k lines (the last one: ended)
export let transcripcion = ''; // all the program wrote, and the lines echoed, CR LF as LF
export let finDelPaso = []; // finDelPaso[k]: how much of it there was at step k
export let terminado = null; // once the run ended: { paso, resultado } or { paso, falla }
export let visto = null; // the step shown, or null: the latest, following the program
export let notas = new Map(); // a teacher's note of a step, by step: shown beside its sentence, never a line
export let recorridos = []; // recorridos[k]: the program's lines step k ran, with memory after each (recorrido.js), or null
export let lineaVista = null; // within the step shown, the line of it shown (an index of its visits), or null: its last
export let prediciendo = false; // the class predicts each step before it sees it (prediccion.js)
export let respuestas = new Map(); // in that mode, the answer given at each step: { clave, texto, acierto }

// The address: every line given, encoded, where each one ends in it, and a last piece with no
// LF, in the input as the address gave it.
let enlace = '';
let finesDelEnlace = [];
export let restoDelEnlace = '';

// A session of its own: the lines an address holds, each a step to be (a last piece with no
// LF, unless the input was ended after it, stays in the input: returned); nothing run yet.
export function empezarCon(dadas = [], cerrada = false, conNotas = new Map(), aPredecir = false) {
  notas = new Map(conNotas);
  prediciendo = aPredecir;
  respuestas = new Map();
  lineas = [];
  pasos = [];
  recorridos = [];
  lineaVista = null;
  transcripcion = '';
  finDelPaso = [];
  terminado = null;
  visto = null;
  enlace = '';
  finesDelEnlace = [];
  restoDelEnlace = '';
  for (const una of dadas) {
    // Before the end of input, a piece with no LF was given (Ctrl-D on a typed line, or "Fin
    // de la entrada").
    if (una.endsWith('\n') || cerrada) darLinea(una);
    else restoDelEnlace = una;
  }
  if (cerrada) darLinea(null);
  return restoDelEnlace;
}

// A line given (null: the end of input), kept with its place in the address.
export function darLinea(una) {
  lineas.push(una);
  if (una !== null) {
    enlace += codificar(una);
    restoDelEnlace = '';
  }
  finesDelEnlace.push(enlace.length);
}

// What the address left in the input, once the visitor changes it: no longer the address's.
// Whether there was any.
export function olvidarResto() {
  if (restoDelEnlace === '') return false;
  restoDelEnlace = '';
  return true;
}

// The session from step k on is dropped: its lines, their steps and what the program wrote
// after step k, and how it ended.
export function cortarEn(k) {
  lineas = lineas.slice(0, k);
  finesDelEnlace = finesDelEnlace.slice(0, k);
  enlace = enlace.slice(0, k > 0 ? finesDelEnlace[k - 1] : 0);
  pasos = pasos.slice(0, k + 1);
  recorridos = recorridos.slice(0, k + 1);
  lineaVista = null;
  finDelPaso = finDelPaso.slice(0, k + 1);
  transcripcion = transcripcion.slice(0, finDelPaso[finDelPaso.length - 1] ?? 0);
  terminado = null;
  visto = null;
  notas = new Map([...notas].filter(([paso]) => paso <= k));
  respuestas = new Map([...respuestas].filter(([paso]) => paso <= k));
}

// Predicting, or not; the answers so far are dropped either way.
export function predecir(si) {
  prediciendo = si;
  respuestas = new Map();
}

// The answer given at step k (its choice's key and words), and whether the run bore it out.
export function responder(k, clave, texto, acierto) {
  respuestas.set(k, { clave, texto, acierto });
}

// A teacher's note at step k (empty: none).
export function anotar(k, nota) {
  if (nota === '') notas.delete(k);
  else notas.set(k, nota);
}

// What the program wrote (and the lines echoed), CR LF as LF.
export function anotarSalida(texto) {
  transcripcion += texto;
}

// The program waits, or has ended: a step, with its stack and the lines it ran.
export function anotarPaso(pila, recorrido = null) {
  pasos.push(pila);
  recorridos.push(recorrido);
  finDelPaso.push(transcripcion.length);
  if (visto === null) lineaVista = null;
}

// A CR the program wrote last, held to see whether an LF followed it: it ended there.
export function anotarRetornoFinal() {
  if (finDelPaso.length === 0) return;
  transcripcion += '\r';
  finDelPaso[finDelPaso.length - 1] += 1;
}

// The run ended: with the program's exit status at its last step, or failing to run.
export function terminar(resultado, falla = null) {
  terminado = falla === null ? { paso: pasos.length - 1, resultado } : { paso: -1, falla };
}

// The last step: one a line the program read. Lines given after it ended were never read:
// they are no steps (they stay in the address, and are shown as not read).
export function ultimoPaso() {
  return terminado !== null && !terminado.falla ? Math.min(terminado.paso, lineas.length) : lineas.length;
}

// Step k shown (null, or the last: the latest, following the program).
export function ver(k) {
  visto = k === null || k >= ultimoPaso() ? null : Math.max(0, k);
  lineaVista = null;
}

// How many of the program's lines step k ran (0: not known).
export function lineasDelPaso(k) {
  const visitas = recorridos[k]?.visitas;
  return visitas ? visitas.length / CAMPOS_DE_VISITA : 0;
}

// Line j of the step shown shown (null, or its last: the step as it ended).
export function verLinea(j) {
  const cuantas = lineasDelPaso(pasoMostrado());
  lineaVista = j === null || j >= cuantas - 1 ? null : Math.max(0, j);
}

// The line of the step shown that is shown: an index of its visits (-1: none known).
export const lineaMostrada = () => lineaVista ?? lineasDelPaso(pasoMostrado()) - 1;

// The memory drawn, and what it was before: at the line shown, where one is, else as the step
// ended; before the step in either case.
export function memoriaMostrada() {
  const k = pasoMostrado();
  const antes = k > 0 ? pasos[k - 1] : null;
  if (lineaVista === null) return { ahora: pasos[k], antes };
  const { visitas, fotos } = recorridos[k];
  return { ahora: fotos[visitas[lineaVista * CAMPOS_DE_VISITA + 1]], antes };
}

// How much of the transcript there was at the line shown (or at the end of the step shown).
export function escritoHastaAhora() {
  const k = visto === null ? null : Math.min(visto, finDelPaso.length - 1);
  if (lineaVista !== null) return recorridos[pasoMostrado()].visitas[lineaVista * CAMPOS_DE_VISITA + 2];
  return k === null ? transcripcion.length : finDelPaso[k] ?? 0;
}

// The step whose state is shown: the one asked for, or the latest there is (-1: none yet).
export function pasoMostrado() {
  return Math.min(visto ?? lineas.length, pasos.length - 1);
}

// Whether the input was ended (the last line given is the end of input).
export const entradaCerrada = () => lineas.length > 0 && lineas[lineas.length - 1] === null;

// The session's address, and how many of its lines it holds (enlace.js).
export const direccion = () => direccionDeLaSesion({
  lineas, enlace, finesDelEnlace, restoDelEnlace, visto: lineaVista !== null ? pasoMostrado() : visto, linea: lineaVista, notas, prediciendo,
});
