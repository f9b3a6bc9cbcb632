// The session in the browser's history: the address written as the session changes, an
// entry a change, and Back, Forward and "Deshacer" through them.

// The address is brought up to date at most this often (ms): browsers refuse a flood of
// history changes.
const PAUSA_DEL_ENLACE = 250;
// The address holds every line given, the step shown if it is not the latest, and whether
// the input was ended; it replays them when opened. A step moved through, or a line added,
// changes this entry of the history; a change of the session (`nueva`) makes a new one.
// At once where the last write is a pause old (a line typed, then a reload, keeps the line),
// else when the pause is over.
let escritoEn = -Infinity;
function anotarEnlace() {
  if (enlaceIlegible || enlacePendiente !== null) return;
  const falta = escritoEn + PAUSA_DEL_ENLACE - performance.now();
  if (falta <= 0) escribirEnlace();
  else enlacePendiente = setTimeout(escribirEnlace, falta);
}

function escribirEnlace(nueva = false) {
  clearTimeout(enlacePendiente);
  enlacePendiente = null;
  escritoEn = performance.now();
  if (enlaceIlegible && !nueva) return;
  const fragmento = direccionDeLaSesion();
  const url = fragmento === '' ? location.pathname + location.search : fragmento;
  if (nueva && fragmento !== location.hash) {
    cambiosAntes += 1;
    history.pushState({ cambios: cambiosAntes }, '', url);
  } else if (fragmento !== location.hash || history.state?.cambios !== cambiosAntes) {
    history.replaceState({ cambios: cambiosAntes }, '', url);
  }
  cargada = location.href;
  ponerDeshacer();
}

// "Deshacer" has something to undo past this history entry's first.
function ponerDeshacer() {
  ponerAtributo(deshacer, 'aria-disabled', String(cambiosAntes === 0));
}

// Back and Forward, and a link followed in a tab that already has the page (which changes
// only the fragment): the session of that address. The page's own changes of the address
// are not followed.
function alNavegar() {
  if (location.href === cargada) return;
  cambiosAntes = history.state?.cambios ?? 0;
  ponerDeshacer();
  empezar(leerEnlace());
}
window.addEventListener('popstate', alNavegar);
window.addEventListener('hashchange', alNavegar);

// "Deshacer", and Ctrl+Z outside the input (where it is the input's own): the session before
// the last change, as Back brings it.
function deshacerCambio() {
  if (cambiosAntes === 0) return;
  escribirEnlace();
  history.back();
}
deshacer.addEventListener('click', deshacerCambio);
document.addEventListener('keydown', (evento) => {
  if ((evento.ctrlKey || evento.metaKey) && !evento.shiftKey && !evento.altKey && evento.key.toLowerCase() === 'z'
      && !(evento.target instanceof HTMLInputElement && evento.target.type === 'text')) {
    evento.preventDefault();
    deshacerCambio();
  }
});
