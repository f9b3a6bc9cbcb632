// The session in the browser's history: the address written as the session changes, an
// entry a change, and Back, Forward, "Deshacer" and "Rehacer" through them. A change is a
// line typed at an earlier step, the end of input, a fresh run, or lines typed at the end
// after a pause: undo takes back a line, or a run typed without pause, never a lesson at
// once. Typing after an undo keeps what was undone: its entries are given again, then the
// one the new line starts from, before the new one, so that "Deshacer" walks back through
// them all (an undo tree, laid out in time).

// A line typed this long (ms) after the one before starts a change of its own.
const PAUSA_DE_TECLEO = 1000;
// Browsers refuse a flood of history changes (Safari: 100 in 30 s): the address is written
// at once up to RAFAGA times in a row, and after that once every RECARGA ms.
const RAFAGA = 8;
const RECARGA = 350;
// At most this many undone entries are given again when a branch starts.
const COPIAS_MAXIMAS = 40;

let creditos = RAFAGA;
let recargadoEn = performance.now();
let ultimaLineaEn = -Infinity;
// Each entry's address by its place in the history (history.state.cambios), kept in the
// tab's sessionStorage where it can be, so that a reload keeps "Rehacer" and the branches.
// Read when first needed, or once the program is ready (the storage's first read is slow).
let entradas = null;
function lasEntradas() {
  entradas ??= leerEntradas();
  return entradas;
}

// The address holds every line given, the step shown if it is not the latest, and whether
// the input was ended; it replays them when opened. A step moved through, or a line added,
// changes this entry of the history; a change of the session (`nueva`) makes a new one.
function anotarEnlace() {
  if (enlaceIlegible || enlacePendiente !== null) return;
  const ahora = performance.now();
  creditos = Math.min(RAFAGA, creditos + (ahora - recargadoEn) / RECARGA);
  recargadoEn = ahora;
  if (creditos >= 1) escribirEnlace();
  else enlacePendiente = setTimeout(escribirEnlace, (1 - creditos) * RECARGA);
}

// A line given at the end of the session: a change of its own after a pause, or where
// something undone is still ahead (a branch).
function lineaEnPausa() {
  const ahora = performance.now();
  const pausa = ahora - ultimaLineaEn > PAUSA_DE_TECLEO;
  ultimaLineaEn = ahora;
  return pausa || cambiosAntes < lasEntradas().length - 1;
}

function escribirEnlace(nueva = false) {
  clearTimeout(enlacePendiente);
  enlacePendiente = null;
  creditos -= 1;
  if (enlaceIlegible && !nueva) return;
  const { fragmento, caben } = direccionDeLaSesion();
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
  ponerNoCabe(caben);
  ponerDeshacer();
}

// Typing after an undo: the entries undone, and the one the branch starts from, given again.
function conservarLoDeshecho() {
  if (cambiosAntes >= lasEntradas().length - 1) return;
  const copias = [...entradas.slice(cambiosAntes + 1), entradas[cambiosAntes]].slice(-COPIAS_MAXIMAS);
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
  return Array.isArray(guardadas) && guardadas[cambiosAntes] === location.href ? guardadas : [];
}

// (A history too large for sessionStorage is kept in memory only, for this page's life.)
function guardarEntradas() {
  try {
    sessionStorage.setItem('pila:entradas', JSON.stringify(entradas));
  } catch {
    try { sessionStorage.removeItem('pila:entradas'); } catch { /* no storage at all */ }
  }
}

// A session too long for an address, said the moment it stops fitting.
let noCabePorDecir = '';
function ponerNoCabe(caben) {
  const fuera = caben < lineas.length;
  const dicho = caben === 1 ? 'su primera línea' : `sus primeras ${caben} líneas`;
  const texto = fuera ? `La sesión ya no cabe en una dirección: el enlace guarda solo ${caben === 0 ? 'el comienzo, sin líneas' : dicho},`
    + ' y «Copiar enlace» no puede llevar las demás. La página sigue funcionando.' : '';
  if (noCabe.textContent === texto) return;
  const antes = !noCabe.hidden;
  noCabe.textContent = texto;
  noCabe.hidden = !fuera;
  if (!fuera || antes) return;
  // Said with what the line's output is, where a line is being taken; else at once.
  if (anunciarSalida) noCabePorDecir = texto;
  else anunciar(texto);
}

// "Deshacer" has something to undo past this history entry's first; "Rehacer", an entry
// after it.
function ponerDeshacer() {
  ponerAtributo(deshacer, 'aria-disabled', String(cambiosAntes === 0));
  ponerAtributo(rehacer, 'aria-disabled', String(entradas === null || cambiosAntes >= entradas.length - 1));
}

// Back and Forward, and a link followed in a tab that already has the page (which changes
// only the fragment): the session of that address. The page's own changes of the address
// are not followed.
function alNavegar() {
  if (location.href === cargada) return;
  cambiosAntes = history.state?.cambios ?? 0;
  lasEntradas();
  if (entradas[cambiosAntes] !== location.href) {
    entradas.length = cambiosAntes;
    entradas[cambiosAntes] = location.href;
  }
  ponerDeshacer();
  empezar(leerEnlace());
}
window.addEventListener('popstate', alNavegar);
window.addEventListener('hashchange', alNavegar);

// A page hidden or left takes its address as it is now, not as it was a pause ago.
function escribirLoPendiente() {
  if (enlacePendiente !== null) escribirEnlace();
}
window.addEventListener('pagehide', escribirLoPendiente);
document.addEventListener('visibilitychange', escribirLoPendiente);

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
