// Predict, then see: "Predecir", and the question a step asks in that mode before it is
// shown (its line, and the choices that fit it); an answer shows the step, told right or not
// beside its sentence (dibujo.js). Its elements, and the step asked about, are this module's.
import { anunciar } from './anuncio.js';
import { fraseMostrada } from './dibujo.js';
import { ponerAtributo, ponerTexto } from './dom.js';
import { citar } from './frases.js';
import { anotarEnlace } from './historia.js';
import { verPaso } from './pantalla.js';
import { loQueHizo, opciones } from './prediccion.js';
import * as sesion from './sesion.js';

const boton = document.getElementById('predecir');
const caja = document.getElementById('pregunta');
const texto = document.getElementById('pregunta-texto');
const lista = document.getElementById('opciones');

let preguntado = null; // the step whose question is shown

function ocultar() {
  preguntado = null;
  caja.hidden = true;
  lista.replaceChildren();
}

// The button as the session has it.
export function ponerPrediccion() {
  ponerAtributo(boton, 'aria-pressed', String(sesion.prediciendo));
  if (!sesion.prediciendo && preguntado !== null) ocultar();
}

// Step k asked for: in the mode, the next step not yet answered is a question first (true);
// else it is shown (false), and a question left open is put away.
export function preguntar(k) {
  const antes = sesion.pasoMostrado();
  if (!sesion.prediciendo || k !== antes + 1 || k < 1 || k > sesion.ultimoPaso() || sesion.respuestas.has(k)
      || k >= sesion.pasos.length) {
    if (preguntado !== null) ocultar();
    return false;
  }
  preguntado = k;
  const linea = sesion.lineas[k - 1];
  const dicha = linea === null ? 'el fin de la entrada' : `la línea ${citar(linea.replace(/\n$/, ''))}`;
  ponerTexto(texto, `Paso ${k}: ${dicha}. ¿Qué hará el programa?`);
  lista.replaceChildren(...opciones(sesion, k).map(({ clave, texto: frase }) => {
    const opcion = document.createElement('button');
    opcion.type = 'button';
    opcion.className = 'opcion';
    opcion.dataset.clave = clave;
    opcion.textContent = frase;
    return opcion;
  }));
  caja.hidden = false;
  caja.scrollIntoView({ block: 'nearest' });
  lista.firstChild.focus({ preventScroll: true });
  anunciar(`${texto.textContent} ${[...lista.children].map((o, i) => `${i + 1}: ${o.textContent}`).join(' ')}`);
  return true;
}

function responder(opcion) {
  const k = preguntado;
  const acierto = opcion.dataset.clave === loQueHizo(sesion, k);
  sesion.responder(k, opcion.dataset.clave, opcion.textContent, acierto);
  ocultar();
  verPaso(k);
  anunciar(`${acierto ? 'Acertó.' : `No: se eligió ${citar(opcion.textContent)}.`} ${fraseMostrada()}`);
  document.getElementById('siguiente').focus({ preventScroll: true });
}

// "Predecir" turns the mode on (from the first step) or off; a choice answers the question.
export function escucharPrediccion() {
  boton.addEventListener('click', () => {
    sesion.predecir(!sesion.prediciendo);
    ponerPrediccion();
    if (sesion.prediciendo) verPaso(0, true);
    else verPaso(sesion.visto);
    anotarEnlace();
  });
  lista.addEventListener('click', (evento) => {
    const opcion = evento.target.closest('.opcion');
    if (opcion && preguntado !== null) responder(opcion);
  });
}
