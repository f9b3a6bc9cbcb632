// The picture of memory: the stack's slots at the step shown, the top marked, tope and
// cantidad with what they were before the step, and, faded, what a slot above the top still
// holds. Read from the copy of the program's memory the runner takes at each step. Its
// elements are this module's.
import { ponerAtributo, ponerTexto } from './dom.js';
import { fraseDelPaso } from './frases.js';
import { numero } from './numero.js';
import * as sesion from './sesion.js';

const lista = document.getElementById('pila');
const casillas = [...lista.children].reverse(); // slot 0 first
// Each count in two parts: "tope = 3", kept on one line, and " (antes 4)", which may wrap.
const [topeEscrito, topeAntes] = document.getElementById('tope').children;
const [cantidadEscrita, cantidadAntes] = document.getElementById('cantidad').children;
const queHizo = document.getElementById('que-hizo');
const nota = document.getElementById('nota');
const veredicto = document.getElementById('veredicto');
const aciertos = document.getElementById('aciertos');
const grande = document.getElementById('grande');

export function dibujar() {
  const k = sesion.pasoMostrado();
  if (k < 0) {
    // No program yet, or none that ran: no memory to show.
    for (const casilla of casillas) {
      ponerTexto(casilla, '');
      for (const atributo of ['data-resto', 'aria-current', 'data-cambiada', 'aria-label']) ponerAtributo(casilla, atributo, null);
    }
    ponerAtributo(lista, 'data-tope', null);
    ponerAtributo(lista, 'aria-owns', null);
    for (const parte of [topeEscrito, topeAntes, cantidadEscrita, cantidadAntes]) ponerTexto(parte, '');
    ponerTexto(queHizo, '');
    ponerNota(null);
    ponerRespuesta(null);
    return;
  }
  // (At a line of the step walked to, memory as it was after that line.)
  const { ahora: { valores, tope, cantidad }, antes } = sesion.memoriaMostrada();
  // The slot the line wrote (a push: the new top) or took off the stack (a pop: the old top).
  let cambiada = -1;
  if (antes !== null && tope > antes.tope) cambiada = tope;
  else if (antes !== null && tope < antes.tope) cambiada = antes.tope;
  casillas.forEach((casilla, i) => {
    const enLaPila = i <= tope;
    ponerTexto(casilla, enLaPila ? numero(valores[i]) : '');
    // What memory still holds above the top: shown faded, and not as part of the stack.
    ponerAtributo(casilla, 'data-resto', enLaPila ? null : numero(valores[i]));
    ponerAtributo(casilla, 'aria-current', i === tope ? 'true' : null);
    ponerAtributo(casilla, 'data-cambiada', i === cambiada ? 'true' : null);
    ponerAtributo(casilla, 'aria-label', enLaPila
      ? `casilla ${i}: ${numero(valores[i])}${i === tope ? ', el tope' : ''}`
      : `casilla ${i}, fuera de la pila: guarda ${numero(valores[i])}`);
  });
  ponerTexto(queHizo, fraseDelPaso(sesion, k));
  ponerNota(sesion.notas.get(k) ?? null);
  ponerRespuesta(sesion.respuestas.get(k) ?? null);
  ponerAtributo(lista, 'data-tope', String(tope));
  // Read as the stack is: from its top down to slot 0, and only then the slots above the top.
  const orden = [...casillas.slice(0, tope + 1).reverse(), ...casillas.slice(tope + 1).reverse()];
  ponerAtributo(lista, 'aria-owns', orden.map((casilla) => casilla.id).join(' '));
  const movido = (previo, ahora) => (antes !== null && previo !== ahora ? ` (antes ${numero(previo)})` : '');
  ponerTexto(topeEscrito, `tope = ${numero(tope)}`);
  ponerTexto(topeAntes, movido(antes?.tope, tope));
  ponerTexto(cantidadEscrita, `cantidad = ${cantidad}`);
  ponerTexto(cantidadAntes, movido(antes?.cantidad, cantidad));
  ponerAtributo(topeEscrito.parentElement, 'data-movido', antes !== null && antes.tope !== tope ? '' : null);
}

// A teacher's note beside the sentence, as text: never a line of the program's.
function ponerNota(texto) {
  nota.hidden = texto === null;
  ponerTexto(nota, texto === null ? '' : `Nota: ${texto}`);
}

// Predicting: whether the answer given at the step drawn was right, before its sentence
// (which says why), and the right answers so far.
function ponerRespuesta(respuesta) {
  veredicto.hidden = respuesta === null;
  ponerTexto(veredicto, respuesta === null ? '' : (respuesta.acierto ? 'Acertó.' : `No: se eligió «${respuesta.texto}».`));
  ponerAtributo(veredicto, 'data-acierto', respuesta === null ? null : String(respuesta.acierto));
  aciertos.hidden = !sesion.prediciendo;
  const bien = [...sesion.respuestas.values()].filter((una) => una.acierto).length;
  ponerTexto(aciertos, sesion.prediciendo ? `Aciertos: ${bien} de ${sesion.respuestas.size}` : '');
}

// The sentence of the step drawn, and its note.
export const fraseMostrada = () => (nota.hidden ? queHizo.textContent : `${queHizo.textContent} ${nota.textContent}`);

// "Letra grande": the picture and the sentence made larger, or back, for the back row.
export function escucharDibujo() {
  grande.addEventListener('click', () => {
    const ahora = grande.getAttribute('aria-pressed') !== 'true';
    grande.setAttribute('aria-pressed', String(ahora));
    ponerAtributo(document.querySelector('main'), 'data-grande', ahora ? '' : null);
  });
}
