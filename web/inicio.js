// A session started: from the address the page was opened at, from one followed later, or
// fresh; and the page started.

// A session of its own: the lines an address holds (none for a fresh run), replayed as if
// typed, and shown at the step it asks for. An address that could not be read, or was cut,
// is said so: the page starts empty, offering what a cut one still held.
function empezar({ lineas: dadas = [], paso = null, fin: cerrada = false, ilegible = null, cortado = null, pasoDelCortado = null,
  pasoMalo = null } = {}) {
  generacion += 1;
  detener();
  lineas = [];
  pasos = [];
  transcripcion = '';
  finDelPaso = [];
  vaciarRegistro();
  terminado = null;
  visto = null;
  enlace = '';
  finesDelEnlace = [];
  restoDelEnlace = '';
  entrada.value = '';
  copiado.textContent = '';
  aMano.hidden = true;
  quitarAlerta();
  if (ilegible !== null) {
    enlaceIlegible = true;
    avisar(`No se pudo leer la sesión del enlace: ${citar(ilegible)} está cortado o mal copiado. La página empezó vacía, con una pila nueva.`);
  } else if (cortado !== null) {
    enlaceIlegible = true;
    loQueSeLeyo = { lineas: cortado, paso: pasoDelCortado };
    const leido = cortado.length === 1 ? 'solo se pudo leer su primera línea'
      : `solo se pudieron leer sus primeras ${cortado.length} líneas`;
    avisar(cortado.length === 0
      ? 'El enlace está cortado: no se pudo leer nada de la sesión. La página empezó vacía, con una pila nueva.'
      : `El enlace está cortado: ${leido}, y quizá falten otras. La página empezó vacía, con una pila nueva.`);
    abrirLoLeido.textContent = cortado.length === 1 ? 'Abrir la línea que se pudo leer' : `Abrir las ${cortado.length} líneas que se pudieron leer`;
    loLeido.hidden = cortado.length === 0;
  } else if (pasoMalo !== null) {
    avisar(pasoMalo);
  }
  for (const una of dadas) {
    // A last piece with no LF stays in the input, as it was typed; before the end of input,
    // it was given (Ctrl-D on a typed line, or "Fin de la entrada").
    if (una.endsWith('\n') || cerrada) {
      lineas.push(una);
      enlace += codificar(una);
      finesDelEnlace.push(enlace.length);
    } else {
      entrada.value = una;
      restoDelEnlace = una;
    }
  }
  if (cerrada) {
    lineas.push(null);
    finesDelEnlace.push(enlace.length);
  }
  // A step the session has not, said so: the address made the last step's.
  if (pasoMalo !== null) anotarEnlace();
  pasoPedido = paso === null ? null : Math.min(paso, lineas.length);
  // Opened at a step, the page stays at its top, where the steps are; with an alert, where
  // the alert is read from its first word.
  const conAlerta = !alerta.hidden;
  alCursor = pasoPedido === null && !conAlerta;
  anunciarSalida = false;
  cargada = location.href;
  correr();
  // Opened at a step (or at one the session has not), the keys are the steps': arrows move
  // through them, and a stray Enter rewrites nothing. Else the input's (as the page's start
  // gave them).
  if (pasoPedido !== null || pasoMalo !== null) rango.focus();
  else if (!entrada.hidden) entrada.focus({ preventScroll: conAlerta });
  if (conAlerta) requestAnimationFrame(() => { alerta.scrollIntoView({ block: 'nearest' }); });
}

function avisar(texto) {
  alertaTexto.textContent = texto;
  loLeido.hidden = true;
  alerta.hidden = false;
}

function quitarAlerta() {
  enlaceIlegible = false;
  loQueSeLeyo = null;
  alerta.hidden = true;
}

// What a cut address still held, made the session by the visitor's choice: a change, which
// Back undoes.
abrirLoLeido.addEventListener('click', () => {
  empezar(loQueSeLeyo ?? {});
  escribirEnlace(true);
});

// "Ejecutar de nuevo": an empty session, on purpose, and a change Back undoes.
otra.addEventListener('click', () => {
  if (!enlaceIlegible) escribirEnlace();
  empezar();
  escribirEnlace(true);
  entrada.focus();
});

if (typeof WebAssembly !== 'object') {
  programa.hidden = true;
  quitarMenuPrevio();
  aviso.textContent = 'Este navegador no ejecuta WebAssembly, y el programa lo necesita: ábrala en otro, o permítalo en este.';
  aviso.hidden = false;
} else {
  ponerDeshacer();
  // Lines typed before this code ran, as if typed now; what was being typed stays in the
  // input (unless the address left a line there).
  tempranas.soltar();
  const aMedias = entrada.value;
  empezar(leerEnlace());
  for (const una of tempranas.lineas) enviar(una, true);
  if (entrada.value === '') entrada.value = aMedias;
}
