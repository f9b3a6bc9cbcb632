// Play: the steps shown one after another at a pace (with the program's code shown, each
// step's lines one after another). "Reproducir": from the one shown (from the first if the
// last is shown), at the pace chosen, which can change as it plays; any
// other key or click stops it, as the last step does. While it plays the button says
// "Pausa", and stops it. At a pace quicker than a sentence is read, only the step it stopped
// at is announced. Its button and pace are this module's.
import { anunciar } from './anuncio.js';
import { codigoAbierto, lineaEnPalabras } from './codigo.js';
import { fraseMostrada } from './dibujo.js';
import { verLinea, verPaso } from './pantalla.js';
import { preguntar } from './pregunta.js';
import * as sesion from './sesion.js';

const reproducir = document.getElementById('reproducir');
const velocidad = document.getElementById('velocidad');

const PAUSA_LEIBLE = 1000;
let reproduccion = null;

// A step, from its first line where the code is shown.
function empezarPaso(k, decir) {
  verPaso(k);
  if (codigoAbierto() && sesion.lineasDelPaso(sesion.pasoMostrado()) > 1) verLinea(0);
  if (decir) anunciar(loMostrado());
}

const loMostrado = () => (codigoAbierto() ? `${fraseMostrada()} ${lineaEnPalabras()}` : fraseMostrada());

function pasoSiguiente() {
  const leible = Number(velocidad.value) >= PAUSA_LEIBLE;
  if (codigoAbierto() && sesion.lineaMostrada() < sesion.lineasDelPaso(sesion.pasoMostrado()) - 1) {
    verLinea(sesion.lineaMostrada() + 1, leible);
  } else if (preguntar((sesion.visto ?? sesion.ultimoPaso()) + 1)) {
    // Predicting: play stops where the class is to answer.
    detener();
    return;
  } else {
    empezarPaso((sesion.visto ?? sesion.ultimoPaso()) + 1, leible);
  }
  if (sesion.visto === null && sesion.lineaVista === null) detener();
}

export function detener() {
  if (reproduccion === null) return;
  clearInterval(reproduccion);
  reproduccion = null;
  reproducir.textContent = 'Reproducir';
  reproducir.classList.remove('en-marcha');
  if (Number(velocidad.value) < PAUSA_LEIBLE) {
    anunciar(`Reproducción detenida. ${loMostrado()}`);
  }
}

// (Enter and Space on the button are its click; the pace's keys and clicks change the pace.)
function deLaVelocidad(objetivo) {
  return objetivo === velocidad || objetivo?.htmlFor === 'velocidad';
}

export function escucharReproduccion() {
  reproducir.addEventListener('click', () => {
    if (reproduccion !== null) {
      detener();
      return;
    }
    if (sesion.lineas.length === 0) return;
    if (sesion.visto === null && sesion.lineaVista === null) empezarPaso(0, false);
    reproducir.textContent = 'Pausa';
    reproducir.classList.add('en-marcha');
    reproduccion = setInterval(pasoSiguiente, Number(velocidad.value));
  });
  velocidad.addEventListener('change', () => {
    if (reproduccion === null) return;
    clearInterval(reproduccion);
    reproduccion = setInterval(pasoSiguiente, Number(velocidad.value));
  });
  document.addEventListener('keydown', (evento) => {
    if (reproduccion === null || deLaVelocidad(evento.target)) return;
    if (!(evento.target === reproducir && (evento.key === 'Enter' || evento.key === ' '))) detener();
  }, true);
  document.addEventListener('pointerdown', (evento) => {
    if (reproduccion !== null && evento.target !== reproducir && !deLaVelocidad(evento.target)) detener();
  }, true);
}
