// The steps' controls: the range, the four buttons that move through the steps, the step in
// words, the note that a line typed here goes on from this step, and the lines given after
// the end that the program never read. Its elements are this module's; moving to a step is
// the screen's (the `verPaso` it is given).
import { ponerAtributo, ponerTexto } from './dom.js';
import { ponerControles } from './entrada.js';
import { citar } from './frases.js';
import * as sesion from './sesion.js';

const rango = document.getElementById('paso');
const enPalabras = document.getElementById('en-palabras');
const notaDelPaso = document.getElementById('nota-del-paso');
const noLeidas = document.getElementById('no-leidas');
const escribirNota = document.getElementById('escribir-nota');
const mando = document.querySelector('.mando');
const bloque = document.querySelector('.pasos');
// Where the picture stands beside the transcript, the steps' whole block is brought into
// view, the step in words and "Reproducir" with the controls; on a phone, the controls.
const aLoAncho = window.matchMedia('(min-width: 40.01rem) and (min-height: 35rem)');
const saltos = {
  primero: document.getElementById('primero'),
  anterior: document.getElementById('anterior'),
  siguiente: document.getElementById('siguiente'),
  ultimo: document.getElementById('ultimo'),
};

// The range, the step in words and what the input and the buttons show, for the step shown.
export function ponerPasos() {
  const ultimo = sesion.ultimoPaso();
  const k = sesion.visto ?? ultimo;
  if (rango.max !== String(ultimo)) rango.max = String(ultimo);
  if (rango.value !== String(k)) rango.value = String(k);
  const palabras = `Paso ${k} de ${ultimo}`;
  ponerAtributo(rango, 'aria-valuetext', palabras);
  ponerTexto(enPalabras, palabras);
  ponerAtributo(saltos.primero, 'aria-disabled', String(k === 0));
  ponerAtributo(saltos.anterior, 'aria-disabled', String(k === 0));
  ponerAtributo(saltos.siguiente, 'aria-disabled', String(k === ultimo));
  ponerAtributo(saltos.ultimo, 'aria-disabled', String(k === ultimo));
  const acabado = sesion.terminado !== null && sesion.pasoMostrado() >= sesion.terminado.paso;
  notaDelPaso.hidden = sesion.visto === null || acabado;
  ponerNoLeidas(sesion.lineas.slice(ultimo));
  // The note being written is the teacher's to change: the step's own shows once they leave it.
  if (document.activeElement !== escribirNota) escribirNota.value = sesion.notas.get(k) ?? '';
  ponerControles(acabado);
}

// The lines given after the program ended, which it never read, each as typed.
const NO_LEIDAS_MOSTRADAS = 5;
function ponerNoLeidas(sobrantes) {
  noLeidas.hidden = sobrantes.length === 0;
  if (sobrantes.length === 0) return;
  const dichas = sobrantes.slice(0, NO_LEIDAS_MOSTRADAS)
    .map((una) => (una === null ? 'el fin de la entrada' : citar(una.replace(/\n$/, ''))));
  const mas = sobrantes.length > NO_LEIDAS_MOSTRADAS ? ` y ${sobrantes.length - NO_LEIDAS_MOSTRADAS} más` : '';
  const cuantas = sobrantes.length === 1 ? 'Una línea dada después del final no se leyó' : `${sobrantes.length} líneas dadas después del final no se leyeron`;
  ponerTexto(noLeidas, `${cuantas}: ${dichas.join(', ')}${mas}. Siguen en el enlace.`);
}

// Opened at a step: the keys are the steps' (arrows move through them, and a stray Enter
// rewrites nothing), and they are in sight (below the picture held at the top, on a phone).
export function enfocarPasos() {
  rango.focus();
}
export function pasosALaVista() {
  (aLoAncho.matches ? bloque : mando).scrollIntoView({ block: 'nearest' });
}

// The range's own keys and the four buttons: `verPaso(k)` shows step k, announcing it; a
// note written, `anotar(k, texto)`.
export function escucharPasos(verPaso, anotar) {
  escribirNota.addEventListener('input', () => {
    anotar(sesion.visto ?? sesion.ultimoPaso(), escribirNota.value.trim());
  });
  rango.addEventListener('input', () => {
    verPaso(Number(rango.value));
  });
  const destinos = {
    primero: () => 0,
    anterior: () => (sesion.visto ?? sesion.ultimoPaso()) - 1,
    siguiente: () => (sesion.visto ?? sesion.ultimoPaso()) + 1,
    ultimo: () => null,
  };
  for (const [nombre, boton] of Object.entries(saltos)) {
    boton.addEventListener('click', () => {
      if (boton.getAttribute('aria-disabled') === 'true') return;
      verPaso(destinos[nombre]());
    });
  }
}
