// Predict, then see: the choices a step's line is offered before its result is shown, and
// which of them the program's own run bears out. The choices fit the line (what the program
// was waiting for, the number its line reads as, memory before it); the right one is told
// from memory before and after the step and from what the program wrote, as the step's
// sentence is, never from a model of the program. No DOM: it reads a session as sesion.js
// keeps one.
import { escritoEnElPaso } from './frases.js';
import { leerNumero, numero, primerToken } from './numero.js';

// What step k did, as one of the choices' keys.
export function loQueHizo(sesion, k) {
  const { lineas, pasos, terminado } = sesion;
  const antes = pasos[k - 1];
  const ahora = pasos[k];
  const escrito = escritoEnElPaso(sesion, k);
  const final = terminado !== null && !terminado.falla && k === terminado.paso;
  if (ahora.tope > antes.tope) return ahora.tope === antes.tope + 1 ? 'apila' : 'otro';
  if (ahora.tope < antes.tope) return 'desapila';
  if (escrito.includes('La Pila esta llena')) return 'llena';
  if (escrito.includes('La PILA esta vacia')) return 'vacia';
  if (/El dato del tope es /.test(escrito)) return 'tope';
  if (/^\{/m.test(escrito)) return 'lista';
  if (final && escrito.includes('chau')) return 'sale';
  if (final && terminado.resultado === 106) return 'error';
  if (final) return 'termina';
  if (escrito.endsWith('Que dato? ')) return 'pide';
  if (lineas[k - 1] !== null && primerToken(lineas[k - 1]) === null) return 'espera';
  return 'nada';
}

// The choices for step k's line: { clave, texto }, the right one among them.
export function opciones(sesion, k) {
  const { lineas, pasos, transcripcion, finDelPaso } = sesion;
  const antes = pasos[k - 1];
  const linea = lineas[k - 1];
  const pedia = transcripcion.slice(0, finDelPaso[k - 1]).endsWith('Que dato? ') ? 'dato' : 'opcion';
  const token = primerToken(linea);
  const leido = token === null ? null : leerNumero(token);
  const valor = leido !== null && !leido.fuera ? leido.valor : null;
  const tope = antes.tope;
  const arriba = tope + 1;
  const hay = [];
  const poner = (clave, texto) => { if (!hay.some((una) => una.clave === clave)) hay.push({ clave, texto }); };
  if (linea === null) {
    poner('termina', 'El programa termina en silencio, con estado 0.');
    poner(pedia === 'dato' ? 'apila' : 'nada', pedia === 'dato'
      ? `Lee un 0 y lo apila en la casilla ${arriba}: tope ${numero(tope)} → ${arriba}.`
      : 'Vuelve a escribir el menú y espera otra opción.');
  } else if (token === null) {
    poner('espera', 'Pasa por alto la línea en blanco y sigue esperando.');
    poner('nada', 'Vuelve a escribir el menú.');
    poner('error', 'Termina con el error 106.');
  } else if (valor === null) {
    poner('error', `Termina con el error 106: «${token}» no es un número que lea.`);
    poner('nada', 'Lo pasa por alto y sigue esperando.');
  } else if (pedia === 'dato') {
    poner('apila', `Apila ${numero(valor)} en la casilla ${arriba}: tope ${numero(tope)} → ${arriba}.`);
    if (tope >= 0) poner('otro', `Escribe ${numero(valor)} en la casilla ${tope}, la del tope: el tope no se mueve.`);
    poner('error', 'Termina con el error 106.');
  } else if (valor === 1) {
    poner('pide', 'Pregunta «Que dato?» y espera el número.');
    poner('llena', 'Escribe «La Pila esta llena»: nada cambia.');
  } else if (valor === 2) {
    poner('desapila', `Desapila: tope ${numero(tope)} → ${numero(tope - 1)}; lo que había sigue en la memoria.`);
    poner('vacia', 'Escribe «La PILA esta vacia»: nada cambia.');
  } else if (valor === 3) {
    poner('tope', tope >= 0 ? `Escribe «El dato del tope es ${numero(antes.valores[tope])}».` : 'Escribe «El dato del tope es» y un número.');
    poner('vacia', 'Escribe «La PILA esta vacia»: nada cambia.');
    poner('desapila', 'Desapila el tope y lo muestra.');
  } else if (valor === 4) {
    poner('lista', 'Lista la pila, del tope al fondo, un número por línea.');
    poner('nada', 'No escribe nada: vuelve a escribir el menú.');
  } else if (valor === 5) {
    poner('sale', 'Escribe «chau» y termina.');
    poner('nada', 'Vuelve a escribir el menú.');
  } else {
    poner('nada', `${numero(valor)} no es una opción: vuelve a escribir el menú; nada cambia.`);
    poner('error', 'Termina con el error 106.');
  }
  // What the run did is always among them.
  const hecho = loQueHizo(sesion, k);
  if (!hay.some((una) => una.clave === hecho)) poner(hecho, TEXTOS_DE_RESPALDO[hecho] ?? 'Otra cosa.');
  return hay;
}

const TEXTOS_DE_RESPALDO = {
  apila: 'Apila un número: el tope sube uno.',
  otro: 'Mueve el tope de otro modo.',
  desapila: 'Desapila: el tope baja uno.',
  llena: 'Escribe «La Pila esta llena»: nada cambia.',
  vacia: 'Escribe «La PILA esta vacia»: nada cambia.',
  tope: 'Escribe el dato del tope.',
  lista: 'Lista la pila.',
  sale: 'Escribe «chau» y termina.',
  error: 'Termina con el error 106.',
  termina: 'El programa termina.',
  pide: 'Pregunta «Que dato?» y espera el número.',
  espera: 'Sigue esperando.',
  nada: 'Nada cambia: vuelve a escribir el menú.',
};
