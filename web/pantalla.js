// The screen: everything shown brought up to the session, once a frame while the program
// runs on, and at once when it waits or ends; and the step shown, moved to. What is to be
// done at the next frame is this module's to know.
import { anunciar } from './anuncio.js';
import { decirLinea, lineaALaVista, ponerCodigo } from './codigo.js';
import { dibujar, fraseMostrada } from './dibujo.js';
import { entradaALaVista, entradaEnfocada, terminalAlFinal } from './entrada.js';
import { anotarEnlace } from './historia.js';
import { ponerPasos } from './pasos.js';
import { volcar } from './registro.js';
import * as sesion from './sesion.js';

let cuadroPedido = false;
let pasosPorDibujar = false; // a step was added: the picture and the range are to be brought up to date
let alCursor = true; // a line was given: once the program waits, the input is brought into view
let esperandoLinea = false; // the program waits for a line the visitor has not given yet

// A step was added, or the session changed: the picture and the range are redrawn.
export function marcarPasos() {
  pasosPorDibujar = true;
}

// Whether the input is to be brought into view once the program waits for a line.
export function pedirCursor(si) {
  alCursor = si;
}

// Told by the run: whether the program is waiting for a line.
export function ponerEsperando(si) {
  esperandoLinea = si;
}

function ponerEnLaPagina() {
  volcar();
  if (pasosPorDibujar) {
    pasosPorDibujar = false;
    dibujar();
    ponerPasos();
    ponerCodigo();
  }
}

// At once, and again at the next frame, which lays the page out: the one place that does.
export function alDia() {
  ponerEnLaPagina();
  pedirCuadro();
}

export function pedirCuadro() {
  if (cuadroPedido) return;
  cuadroPedido = true;
  requestAnimationFrame(() => {
    cuadroPedido = false;
    ponerEnLaPagina();
    terminalAlFinal();
    if (alCursor && esperandoLinea && entradaEnfocada()) {
      alCursor = false;
      entradaALaVista();
    }
  });
}

// Shows step k (null or the last: the latest, following the program); stepped to by the
// visitor (`decir`), its sentence is announced.
export function verPaso(k, decir = false) {
  sesion.ver(k);
  mostrarLoVisto();
  anotarEnlace();
  if (decir) anunciar(fraseMostrada());
}

// What the session now has shown (a step, a line of one), at once.
function mostrarLoVisto() {
  volcar();
  pasosPorDibujar = true;
  alDia();
}

// Shows line j of the program's that the step shown ran (null: its last), memory and the
// transcript as they were after it; walked to by the visitor (`decir`), the line is
// announced.
export function verLinea(j, decir = false) {
  sesion.verLinea(j);
  mostrarLoVisto();
  lineaALaVista();
  anotarEnlace();
  if (decir) decirLinea();
}
