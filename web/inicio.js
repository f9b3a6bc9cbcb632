// A session started: from the address the page was opened at, from one followed later, or
// fresh; and the page started, the one call (`iniciar`) that sets everything going.
import {
  avisar, avisarCortado, avisarIlegible, avisarSinPrograma, enlaceIlegible, escucharAlerta, hayAlerta, alertaALaVista, quitarAlerta,
} from './alerta.js';
import { olvidarSalida } from './anuncio.js';
import { escucharCodigo } from './codigo.js';
import { dibujar, escucharDibujo } from './dibujo.js';
import { escucharFolleto } from './folleto.js';
import { escucharCompartir, olvidarElEnlace } from './compartir.js';
import { correr, dar, parar, tomarModulo } from './ejecucion.js';
import { leerEnlace } from './enlace.js';
import {
  enfocarEntrada, entradaVisible, escucharEntrada, ponerTextoDeLaEntrada, textoDeLaEntrada,
} from './entrada.js';
import { citar } from './frases.js';
import {
  anotarEnlace, escribirEnlace, escucharHistoria, ponerDeshacer, recuperarAlDia, tomarDireccion,
} from './historia.js';
import { pedirCursor, verLinea, verPaso } from './pantalla.js';
import { escucharPrediccion, ponerPrediccion, preguntar } from './pregunta.js';
import { enfocarPasos, escucharPasos } from './pasos.js';
import { quitarMenuPrevio, vaciarRegistro } from './registro.js';
import { detener, escucharReproduccion } from './reproduccion.js';
import * as sesion from './sesion.js';

// A session of its own: the lines an address holds (none for a fresh run), replayed as if
// typed, and shown at the step it asks for. An address that could not be read, or was cut,
// is said so: the page starts empty, offering what a cut one still held.
function empezar({ lineas: dadas = [], paso = null, linea = null, fin: cerrada = false, notas = new Map(), prediciendo = false,
  ilegible = null, cortado = null, pasoDelCortado = null, pasoMalo = null } = {}) {
  parar();
  detener();
  vaciarRegistro();
  // A last piece with no LF stays in the input, as it was typed.
  ponerTextoDeLaEntrada(sesion.empezarCon(dadas, cerrada, notas, prediciendo));
  ponerPrediccion();
  olvidarElEnlace();
  quitarAlerta();
  if (ilegible !== null) avisarIlegible(citar(ilegible));
  else if (cortado !== null) avisarCortado(cortado, pasoDelCortado);
  else if (pasoMalo !== null) avisar(pasoMalo);
  // A step the session has not, said so: the address made the last step's.
  if (pasoMalo !== null) anotarEnlace();
  // (A session to predict opens at its first step, unless it names one.)
  const pedido = paso === null ? (prediciendo && sesion.lineas.length > 0 ? 0 : null) : Math.min(paso, sesion.lineas.length);
  // Opened at a step, the page stays at its top, where the steps are; with an alert, where
  // the alert is read from its first word.
  const conAlerta = hayAlerta();
  pedirCursor(pedido === null && !conAlerta);
  olvidarSalida();
  tomarDireccion();
  correr(pedido, linea);
  // Opened at a step (or at one the session has not), the keys are the steps'. Else the
  // input's (as the page's start gave them).
  if (pedido !== null || pasoMalo !== null) enfocarPasos();
  else if (entradaVisible()) enfocarEntrada({ preventScroll: conAlerta });
  if (conAlerta) requestAnimationFrame(alertaALaVista);
}

// The page's code starts here, given by the page's start (arranque.js) the lines typed
// before it ran, the module compiling and its bytes, and what takes its listener off.
export function iniciar(tempranas) {
  if (typeof WebAssembly !== 'object') {
    quitarMenuPrevio();
    avisarSinPrograma('Este navegador no ejecuta WebAssembly, y el programa lo necesita: ábrala en otro, o permítalo en este.');
    return;
  }
  tomarModulo(tempranas);
  ponerDeshacer();
  // The session first, so that a program compiled already is ready for a line at once; then
  // the listeners, in the same task. Lines typed before this code ran are given as if typed
  // now; what was being typed stays in the input (unless the address left a line there).
  const aMedias = textoDeLaEntrada();
  recuperarAlDia();
  empezar(leerEnlace(location.hash));
  escucharEntrada({
    dar,
    // "Ejecutar de nuevo": an empty session, on purpose, and a change Back undoes.
    otraVez: () => {
      if (!enlaceIlegible) escribirEnlace();
      empezar();
      escribirEnlace(true);
    },
  });
  escucharPasos((k) => { if (!preguntar(k)) verPaso(k, true); }, (k, nota) => {
    sesion.anotar(k, nota);
    dibujar();
    anotarEnlace();
  });
  escucharCodigo((j) => { verLinea(j, true); });
  escucharPrediccion();
  escucharReproduccion();
  escucharDibujo();
  escucharFolleto();
  escucharCompartir();
  escucharHistoria((fragmento) => { empezar(leerEnlace(fragmento)); });
  // What a cut address still held, made the session by the visitor's choice: a change, which
  // Back undoes.
  escucharAlerta((loQueSeLeyo) => {
    empezar(loQueSeLeyo);
    escribirEnlace(true);
  });
  tempranas.soltar();
  for (const una of tempranas.lineas) dar(`${una}\n`);
  if (textoDeLaEntrada() === '') ponerTextoDeLaEntrada(aMedias);
}
