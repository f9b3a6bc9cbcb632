// The handout: a lesson printed a step to an entry, each step once (its line, its sentence
// and the program's words but the menu, its note, and memory drawn small), several to a
// page, in place of the transcript with its menu after every line. Made from the session when
// the page is printed, and only then; its elements are this module's.
import { citar, dichoDelPaso, opcionesDelMenu } from './frases.js';
import { numero } from './numero.js';
import * as sesion from './sesion.js';

const folleto = document.getElementById('folleto');
const lista = document.getElementById('pasos-del-folleto');

function entrada(k, ultimo) {
  const item = document.createElement('li');
  const titulo = document.createElement('h3');
  const dada = k > 0 ? sesion.lineas[k - 1] : undefined;
  titulo.textContent = `Paso ${k} de ${ultimo}${dada === undefined ? '' : `: ${dada === null ? 'fin de la entrada' : citar(dada.replace(/\n$/, ''))}`}`;
  const frase = document.createElement('p');
  frase.textContent = k > 0 ? dichoDelPaso(sesion, k, false) : opcionesDelMenu(sesion).join(' · ');
  item.append(titulo, frase);
  const nota = sesion.notas.get(k);
  if (nota !== undefined) {
    const parrafo = document.createElement('p');
    parrafo.className = 'nota';
    parrafo.textContent = `Nota: ${nota}`;
    item.append(parrafo);
  }
  // Memory drawn small: slot 0 first, the stack's values and then, faded, what the slots
  // above the top still keep.
  const { valores, tope, cantidad } = sesion.pasos[k];
  const memoria = document.createElement('p');
  memoria.className = 'memoria-del-paso';
  valores.forEach((valor, i) => {
    const casilla = document.createElement('span');
    casilla.textContent = numero(valor);
    if (i > tope) casilla.className = 'resto';
    if (i === tope) casilla.className = 'tope';
    memoria.append(casilla);
  });
  const cuentas = document.createElement('p');
  cuentas.className = 'cuentas-del-paso';
  cuentas.textContent = `tope = ${numero(tope)} · cantidad = ${cantidad}`;
  item.append(memoria, cuentas);
  return item;
}

function armar() {
  if (!folleto.hidden) return;
  const ultimo = sesion.ultimoPaso();
  const items = [];
  for (let k = 0; k <= ultimo && k < sesion.pasos.length; k += 1) items.push(entrada(k, ultimo));
  lista.replaceChildren(...items);
  folleto.hidden = false;
}

function desarmar() {
  folleto.hidden = true;
  lista.replaceChildren();
}

// Printing, however it is asked for: the browser's print, or the print medium (a print from
// the browser brings both; the handout is made once).
export function escucharFolleto() {
  window.addEventListener('beforeprint', armar);
  window.addEventListener('afterprint', desarmar);
  matchMedia('print').addEventListener('change', (cambio) => { if (cambio.matches) armar(); else desarmar(); });
}
