// The session in the browser's history: the address written as the session changes, an
// entry a change, and Back, Forward, "Deshacer" and "Rehacer" through them. A change is a
// line typed at an earlier step, the end of input, a fresh run, or lines typed at the end
// after a pause: undo takes back a line, or a run typed without pause, never a lesson at
// once. Typing after an undo keeps what was undone: its entries are given again, then the
// one the new line starts from, before the new one, so that "Deshacer" walks back through
// them all (an undo tree, laid out in time). The rules are cambios.js's; the entries, the
// writes of the address and the buttons "Deshacer" and "Rehacer" are this module's, and so is
// the notice of a session too long for an address.
import { enlaceIlegible } from './alerta.js';
import { anunciarConLaSalida } from './anuncio.js';
import { copiasDeLaRama, creditosTras, entradasGuardadas, esCambio, esperaDeLaEscritura, RAFAGA } from './cambios.js';
import { ponerAtributo } from './dom.js';
import * as sesion from './sesion.js';

const deshacer = document.getElementById('deshacer');
const rehacer = document.getElementById('rehacer');
const noCabe = document.getElementById('no-cabe');

let creditos = RAFAGA;
let recargadoEn = performance.now();
let ultimaLineaEn = -Infinity;
let enlacePendiente = null; // a write of the address waiting for its turn
let cargada = null; // the address of the session shown, as it was last written or opened
// Which entry of the history this is: how many changes of the session came before it.
let cambiosAntes = history.state?.cambios ?? 0;
// Each entry's address by its place in the history (history.state.cambios), kept in the
// tab's sessionStorage where it can be, so that a reload keeps "Rehacer" and the branches.
// Read when first needed, or once the program is ready (the storage's first read is slow).
let entradas = null;
function lasEntradas() {
  entradas ??= leerEntradas();
  return entradas;
}

// `hacer`, as a function that does it once at the end of the task it is called in, however
// many times it is called there.
function alFinDeLaTarea(hacer) {
  let pedido = false;
  return () => {
    if (pedido) return;
    pedido = true;
    queueMicrotask(() => {
      pedido = false;
      hacer();
    });
  };
}

// The address holds every line given, the step shown if it is not the latest, and whether
// the input was ended; it replays them when opened. A step moved through, or a line added,
// changes this entry of the history; a change of the session (`escribirEnlace(true)`) makes
// a new one.
// (Once at the end of the task that changed it, however many lines the task gave: lines
// pasted at once take one write of the history's few, not one each, and the address holds
// them all before a reload can come.)
const anotarAlFinal = alFinDeLaTarea(() => {
  if (enlaceIlegible) return;
  const ahora = performance.now();
  creditos = creditosTras(creditos, ahora - recargadoEn);
  recargadoEn = ahora;
  const espera = esperaDeLaEscritura(creditos);
  if (espera === 0) {
    escribirEnlace();
  } else {
    enlacePendiente = setTimeout(escribirEnlace, espera);
    pedirGuardado();
  }
});
export function anotarEnlace() {
  if (enlaceIlegible) return;
  if (enlacePendiente !== null) pedirGuardado();
  else anotarAlFinal();
}

// While the address waits for its turn, a reload or a closed tab would take it as it was:
// the session's whole address is kept in the browser's storage at the end of each task that
// changed it (no reload comes between), beside the address as it stands, and taken at the
// next start from that address, which then catches up (recuperarAlDia).
const AL_DIA = 'pila:al-dia';
const VIGENCIA_AL_DIA = 60 * 60 * 1000;
const sinFragmento = (direccion) => direccion.split('#')[0];
let guardado = false;
const pedirGuardado = alFinDeLaTarea(() => {
  if (enlacePendiente === null) return;
  const entera = sinFragmento(location.href) + sesion.direccion().fragmento;
  try {
    localStorage.setItem(AL_DIA, JSON.stringify({ desde: location.href, hasta: entera, cuando: Date.now() }));
    guardado = true;
  } catch { /* no storage: the address alone keeps the session */ }
});
function olvidarAlDia() {
  if (!guardado) return;
  guardado = false;
  borrarAlDia();
}
function borrarAlDia() {
  try {
    localStorage.removeItem(AL_DIA);
  } catch { /* no storage */ }
}

// At the start: where the page was left with its address behind its session, at this very
// address and not long ago, the address made the session's whole one.
export function recuperarAlDia() {
  let alDia = null;
  try {
    alDia = JSON.parse(localStorage.getItem(AL_DIA) ?? 'null');
  } catch { /* none kept */ }
  if (alDia === null || alDia.desde !== location.href || typeof alDia.hasta !== 'string'
    || !(Date.now() - alDia.cuando < VIGENCIA_AL_DIA)) return;
  borrarAlDia();
  const hasta = new URL(alDia.hasta, location.href);
  if (sinFragmento(hasta.href) !== sinFragmento(location.href)) return;
  history.replaceState(history.state, '', hasta.hash);
}

// A line given at the end of the session: whether it is a change of its own (after a pause,
// or where something undone is still ahead: a branch).
export function lineaEnPausa() {
  const ahora = performance.now();
  const pausa = ahora - ultimaLineaEn;
  ultimaLineaEn = ahora;
  return esCambio(pausa, cambiosAntes, lasEntradas().length);
}

// (`alSalir`: written as the page is hidden or left, where a reload may still take the address
// as it stood: what was kept for that stays kept.)
export function escribirEnlace(nueva = false, alSalir = false) {
  clearTimeout(enlacePendiente);
  enlacePendiente = null;
  creditos -= 1;
  if (enlaceIlegible && !nueva) return;
  const { fragmento, caben } = sesion.direccion();
  lasEntradas();
  const url = fragmento === '' ? location.pathname + location.search : fragmento;
  if (nueva && fragmento !== location.hash) {
    conservarLoDeshecho();
    cambiosAntes += 1;
    history.pushState({ cambios: cambiosAntes }, '', url);
    entradas.length = cambiosAntes;
  } else if (fragmento !== location.hash || history.state?.cambios !== cambiosAntes) {
    history.replaceState({ cambios: cambiosAntes }, '', url);
  }
  cargada = location.href;
  entradas[cambiosAntes] = location.href;
  guardarEntradas();
  if (!alSalir) olvidarAlDia();
  ponerNoCabe(caben);
  ponerDeshacer();
}

// Typing after an undo: the entries undone, and the one the branch starts from, given again.
function conservarLoDeshecho() {
  const copias = copiasDeLaRama(lasEntradas(), cambiosAntes);
  if (copias.length === 0) return;
  entradas.length = cambiosAntes + 1;
  for (const copia of copias) {
    cambiosAntes += 1;
    history.pushState({ cambios: cambiosAntes }, '', copia);
    entradas[cambiosAntes] = copia;
  }
}

function leerEntradas() {
  let guardadas = [];
  try {
    guardadas = JSON.parse(sessionStorage.getItem('pila:entradas') ?? '[]');
  } catch { /* none kept: this entry alone is known */ }
  return entradasGuardadas(guardadas, cambiosAntes, location.href);
}

// (A history too large for sessionStorage is kept in memory only, for this page's life.)
function guardarEntradas() {
  try {
    sessionStorage.setItem('pila:entradas', JSON.stringify(entradas));
  } catch {
    try { sessionStorage.removeItem('pila:entradas'); } catch { /* no storage at all */ }
  }
}

// A session too long for an address, said the moment it stops fitting (with what the line's
// output is, where a line is being taken).
function ponerNoCabe(caben) {
  const fuera = caben < sesion.lineas.length;
  const dicho = caben === 1 ? 'su primera línea' : `sus primeras ${caben} líneas`;
  const texto = fuera ? `La sesión ya no cabe en una dirección: el enlace guarda solo ${caben === 0 ? 'el comienzo, sin líneas' : dicho},`
    + ' y «Copiar enlace» no puede llevar las demás. La página sigue funcionando.' : '';
  if (noCabe.textContent === texto) return;
  const antes = !noCabe.hidden;
  noCabe.textContent = texto;
  noCabe.hidden = !fuera;
  if (fuera && !antes) anunciarConLaSalida(texto);
}

// "Deshacer" has something to undo past this history entry's first; "Rehacer", an entry
// after it.
export function ponerDeshacer() {
  ponerAtributo(deshacer, 'aria-disabled', String(cambiosAntes === 0));
  ponerAtributo(rehacer, 'aria-disabled', String(entradas === null || cambiosAntes >= entradas.length - 1));
}

// Once the program is ready: the entries the tab kept read, for "Rehacer".
export function leerLaHistoria() {
  lasEntradas();
  ponerDeshacer();
}

// The address of the session now shown, as opened: not one to follow as a navigation.
export function tomarDireccion() {
  cargada = location.href;
}

// "Deshacer" and Ctrl+Z, "Rehacer" and Ctrl+Shift+Z or Ctrl+Y, outside the input (where they
// are the input's own): the session before the last change, or after it, as Back and
// Forward bring them.
function deshacerCambio() {
  if (cambiosAntes === 0) return;
  escribirEnlace();
  history.back();
}
function rehacerCambio() {
  if (cambiosAntes >= lasEntradas().length - 1) return;
  escribirEnlace();
  history.forward();
}

// Back and Forward, and a link followed in a tab that already has the page (which changes
// only the fragment): the session of that address, which `empezar` is given (location.hash).
// The page's own changes of the address are not followed. A page hidden or left takes its
// address as it is now, not as it was a pause ago.
export function escucharHistoria(empezar) {
  const alNavegar = () => {
    if (location.href === cargada) return;
    cambiosAntes = history.state?.cambios ?? 0;
    lasEntradas();
    if (entradas[cambiosAntes] !== location.href) {
      entradas.length = cambiosAntes;
      entradas[cambiosAntes] = location.href;
    }
    ponerDeshacer();
    empezar(location.hash);
  };
  window.addEventListener('popstate', alNavegar);
  window.addEventListener('hashchange', alNavegar);
  const escribirLoPendiente = () => {
    if (enlacePendiente !== null) escribirEnlace(false, true);
  };
  window.addEventListener('pagehide', escribirLoPendiente);
  document.addEventListener('visibilitychange', escribirLoPendiente);
  deshacer.addEventListener('click', deshacerCambio);
  rehacer.addEventListener('click', rehacerCambio);
  document.addEventListener('keydown', (evento) => {
    if (!(evento.ctrlKey || evento.metaKey) || evento.altKey) return;
    if (evento.target instanceof HTMLInputElement && evento.target.type === 'text') return;
    const tecla = evento.key.toLowerCase();
    if (tecla === 'z' && !evento.shiftKey) {
      evento.preventDefault();
      deshacerCambio();
    } else if ((tecla === 'z' && evento.shiftKey) || (tecla === 'y' && !evento.shiftKey)) {
      evento.preventDefault();
      rehacerCambio();
    }
  });
}
