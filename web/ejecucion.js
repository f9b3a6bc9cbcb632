// The run: the program fed the session's lines one at a time as it reads them, what it
// writes taken into the session, and a step each time it waits or ends.

// Lines already queued are taken in runs of at most this long (ms), each followed by a
// turn of the browser's, so that a long paste never freezes the page.
const TURNO = 25;

// What the program writes goes into the session, and onto the page when the latest step is
// shown; output while an earlier step is shown brings the latest back.
function mostrar(trozoDeTexto) {
  if (tomadas < callar) return;
  transcripcion += trozoDeTexto;
  if (visto !== null) {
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
// one, and its stack as memory holds it.
function mirar(mia, pila) {
  if (mia !== generacion || tomadas !== pasos.length) return;
  pasos.push(pila);
  finDelPaso.push(transcripcion.length);
  pasosPorDibujar = true;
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

const turno = () => new Promise((seguir) => { setTimeout(seguir, 0); });

// The program waits, or has ended: the page up to date, at the step an address asked for
// once its lines are replayed.
let listo = false;
function alEsperar() {
  // (For the benchmark: when the program is first ready for a line.) Then the history's
  // entries kept by the tab are read, for "Rehacer".
  if (!listo) {
    listo = true;
    performance.mark('pila-lista');
    setTimeout(() => {
      lasEntradas();
      ponerDeshacer();
    }, 0);
  }
  if (pasoPedido === null) {
    alDia();
    // After a line typed: what the program wrote on taking it (and what the address
    // could not hold, where the line made it too long).
    if (anunciarSalida && visto === null) {
      anunciarSalida = false;
      const k = pasos.length - 1;
      anunciar([k > 0 ? escritoEnElPaso(k).trim() : '', noCabePorDecir].filter(Boolean).join(' '));
      noCabePorDecir = '';
    }
    return;
  }
  const k = pasoPedido;
  pasoPedido = null;
  verPaso(k);
  // Opened at a step: the steps in sight (below the picture held at the top, on a phone).
  requestAnimationFrame(() => { document.querySelector('.mando').scrollIntoView({ block: 'nearest' }); });
}

function leer(mia) {
  if (mia !== generacion) return new Promise(() => {});
  if (cola.length === 0) {
    alEsperar();
    return new Promise((resolver) => { esperando = resolver; });
  }
  if (performance.now() - inicioDelTurno < TURNO) return tomar();
  return turno().then(() => {
    if (mia !== generacion) return new Promise(() => {});
    inicioDelTurno = performance.now();
    return tomar();
  });
}

// A line given by the visitor: at an earlier step, the later ones go first.
function dar(siguiente) {
  detener();
  // A line at an earlier step, or the end of input, changes the session: the one before it
  // stays in the history.
  const nueva = lineaEnPausa() || visto !== null || siguiente === null || enlaceIlegible;
  if (nueva && !enlaceIlegible) escribirEnlace();
  quitarAlerta();
  if (visto !== null) seguirDesde(visto);
  lineas.push(siguiente);
  if (siguiente !== null) {
    enlace += codificar(siguiente);
    restoDelEnlace = '';
  }
  finesDelEnlace.push(enlace.length);
  cola.push(siguiente);
  pasosPorDibujar = true;
  alCursor = true;
  anunciarSalida = true;
  if (nueva) escribirEnlace(true);
  else anotarEnlace();
  if (esperando) {
    const resolver = esperando;
    esperando = null;
    inicioDelTurno = performance.now();
    resolver(tomar());
  } else {
    pedirCuadro();
  }
}

// The session from step k on is dropped, and the program run again on the lines kept, unseen,
// to wait there for the next one.
function seguirDesde(k) {
  lineas = lineas.slice(0, k);
  finesDelEnlace = finesDelEnlace.slice(0, k);
  enlace = enlace.slice(0, k > 0 ? finesDelEnlace[k - 1] : 0);
  pasos = pasos.slice(0, k + 1);
  finDelPaso = finDelPaso.slice(0, k + 1);
  transcripcion = transcripcion.slice(0, finDelPaso[finDelPaso.length - 1] ?? 0);
  terminado = null;
  visto = null;
  correr();
}

// A run of the program over the session's lines; the steps already in the session are gone
// through unseen. An older run still waiting is left waiting, for ever.
async function correr() {
  generacion += 1;
  const mia = generacion;
  cola = lineas.slice();
  tomadas = 0;
  callar = pasos.length;
  esperando = null;
  retorno = '';
  decodificador = new TextDecoder();
  inicioDelTurno = performance.now();
  volcar();
  dibujar();
  ponerPasos();
  let resultado = null;
  let falla = null;
  try {
    modulo ??= await compilar();
    resultado = await ejecutar(modulo, {
      leer: () => leer(mia),
      escribir: (bytes) => escribir(mia, bytes),
      mirar: (pila) => mirar(mia, pila),
    });
  } catch (error) {
    falla = error;
    // A module that did not compile is compiled again by the next run.
    if (modulo === null) compilado = null;
  }
  if (mia !== generacion) return;
  if (retorno && finDelPaso.length > 0) {
    transcripcion += '\r';
    finDelPaso[finDelPaso.length - 1] += 1;
  }
  terminado = falla === null ? { paso: pasos.length - 1, resultado } : { paso: -1, falla };
  pasosPorDibujar = true;
  alEsperar();
  // The focus leaves the input, which is gone, for the transcript: no key typed after the
  // end starts a new session by itself (that is "Ejecutar de nuevo"'s, on purpose).
  if (visto === null && (document.activeElement === entrada || document.activeElement === document.body)) terminal.focus();
}

// Compiled in the background from the page's start (arranque.js), while the first frame is
// laid out and painted; compiled here again after a failure.
let compilado = tempranas.compilado;
function compilar() {
  compilado ??= WebAssembly.compile(tempranas.bytesDelModulo());
  return compilado;
}
