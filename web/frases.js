// The sentence of each step: what its line did, told from memory before and after it and
// from what the program wrote on taking it, never from a model of the program (but for how
// the line's first token reads as a number, numero.js). No DOM: it reads a session as
// sesion.js keeps one (its lines, steps, transcript, the end of each step and how it ended).
import { leerNumero, numero, primerToken } from './numero.js';

// What the program wrote on taking the line of step k (k > 0), its echo left out.
export function escritoEnElPaso(sesion, k) {
  const dada = sesion.lineas[k - 1];
  const escrito = sesion.transcripcion.slice(sesion.finDelPaso[k - 1], sesion.finDelPaso[k]);
  return dada !== null && escrito.startsWith(dada) ? escrito.slice(dada.length) : escrito;
}

// A line's text as a sentence quotes it: isolated from the sentence's direction (between
// U+2068 and U+2069), its control characters shown by their symbols (␀, ␛, ...) and its marks
// of direction named, so that nothing in it hides, or turns round, the rest of the sentence.
export function citar(texto) {
  const visible = texto
    .replace(/[\x00-\x1f\x7f]/g, (c) => String.fromCharCode(c === '\x7f' ? 0x2421 : 0x2400 + c.charCodeAt(0)))
    .replace(/[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g,
      (c) => `[U+${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0')}]`);
  return `«\u2068${visible}\u2069»`;
}

const conMayuscula = (frase) => frase.charAt(0).toUpperCase() + frase.slice(1);

// What step k did, in a sentence, read from what the session keeps of the run: memory before
// and after its line, what the program wrote on taking it, and what it waits for then. The
// end of input right after a line typed without Enter ends that line: what the program then
// writes is that line's, and the sentence says both.
export function fraseDelPaso(sesion, k) {
  const { lineas, pasos, transcripcion, finDelPaso, terminado } = sesion;
  const ahora = pasos[k];
  const final = terminado !== null && !terminado.falla && k === terminado.paso;
  const resultado = final ? `el programa terminó con estado ${terminado.resultado}.` : '';
  if (k === 0) return `Paso 0: el programa escribe su menú${final ? `; ${resultado}` : ' y espera una opción.'}`;
  const antes = pasos[k - 1];
  const dada = lineas[k - 1];
  const escrito = escritoEnElPaso(sesion, k);
  const cerrada = dada === null && k >= 2 && lineas[k - 2] !== null && !lineas[k - 2].endsWith('\n');
  // The line the program acted on, and the prompt it answered.
  const i = cerrada ? k - 2 : k - 1;
  const leida = lineas[i];
  const pedia = transcripcion.slice(0, finDelPaso[i]).endsWith('Que dato? ') ? 'dato' : 'opcion';
  const delTope = /El dato del tope es (\S+)/.exec(escrito);
  const dicha = leida === null ? '' : citar(leida.replace(/\n$/, ''));
  const token = primerToken(leida);
  const leido = token === null ? null : leerNumero(token);
  let que;
  if (ahora.tope > antes.tope) {
    const valor = ahora.valores[ahora.tope];
    // The number as it was typed, where it was typed otherwise; or the end of input, which the
    // program reads as a 0.
    let como = '';
    if (leida === null || pedia !== 'dato') {
      como = ' (el fin de la entrada, que el programa lee como un 0)';
    } else if (token !== String(valor)) {
      const base = /[$xX]/.test(token) ? ' en base 16' : '';
      como = leido?.patron
        ? ` (escrito ${citar(token)}${base}: con 32 bits, en complemento a dos, vale ${numero(valor)})`
        : ` (escrito ${citar(token)}${base})`;
    }
    que = `apilar ${numero(valor)}${como} en la casilla ${ahora.tope}. Cantidad ${antes.cantidad} → ${ahora.cantidad}.`;
  } else if (ahora.tope < antes.tope) {
    que = `desapilar. Tope ${numero(antes.tope)} → ${numero(ahora.tope)}; el ${numero(ahora.valores[antes.tope])} queda en la casilla ${antes.tope}, fuera de la pila.`;
  } else if (leida === null) {
    que = 'fin de la entrada.';
  } else if (!final && !leida.endsWith('\n') && escrito === '') {
    que = `${dicha}, sin Enter: el programa espera el resto de la línea; nada cambia.`;
  } else if (escrito.includes('La Pila esta llena')) {
    que = 'la pila está llena: nada cambia.';
  } else if (escrito.includes('La PILA esta vacia')) {
    que = 'la pila está vacía: nada cambia.';
  } else if (delTope !== null) {
    que = `el dato del tope es ${numero(delTope[1])}: nada cambia.`;
  } else if (/^\{/m.test(escrito)) {
    const listados = escrito.match(/^\{[^}\n]*\}$/gm) ?? [];
    que = `la pila listada, del tope al fondo: ${listados.length === 1 ? 'un número' : `${listados.length} números`}; nada cambia.`;
  } else if (final && escrito.includes('chau')) {
    que = 'salir: el programa escribe «chau»';
  } else if (final && terminado.resultado === 106) {
    que = leido?.fuera ? `${dicha} es un número que no cabe en 32 bits (de \u22122147483648 a 2147483647)` : `${dicha} no es un número`;
  } else if (final) {
    que = dicha;
  } else if (escrito.endsWith('Que dato? ')) {
    que = 'el programa pide el número que se apila.';
  } else if (token === null) {
    que = 'una línea en blanco: el programa la pasa por alto y sigue esperando.';
  } else if (leido?.valor === 4) {
    que = 'la pila está vacía: listarla no escribe nada; nada cambia.';
  } else if (leido !== null && leido.valor !== undefined && !(leido.valor >= 1 && leido.valor <= 5)) {
    que = `${dicha} no es una opción del menú: el programa vuelve a escribirlo; nada cambia.`;
  } else {
    que = `${dicha}: nada cambia.`;
  }
  if (cerrada) que = `fin de la entrada, que termina la línea ${dicha}. ${conMayuscula(que)}`;
  return final ? `Paso ${k}: ${que.replace(/[.:]$/, '')}; ${resultado}` : `Paso ${k}: ${que}`;
}

// The menu as the program wrote it first (step 0's output), and its options: its lines but
// the row of hyphens.
const menuDe = (sesion) => sesion.transcripcion.slice(0, sesion.finDelPaso[0] ?? 0);
export const opcionesDelMenu = (sesion) => menuDe(sesion).split('\n').filter((linea) => /[0-9A-Za-z]/.test(linea));

// What a screen reader is told of step k once the program has taken its line: the step's
// sentence, then what the program wrote on taking it but its menu; and, where `conMenu`,
// the menu itself once, its row of hyphens left out.
export function dichoDelPaso(sesion, k, conMenu) {
  const menu = menuDe(sesion);
  const escrito = menu === '' ? escritoEnElPaso(sesion, k) : escritoEnElPaso(sesion, k).split(menu).join('\n');
  const salida = escrito.split('\n').map((linea) => linea.trim()).filter(Boolean);
  const partes = [fraseDelPaso(sesion, k)];
  if (salida.length > 0) partes.push(`El programa escribe: ${salida.join(' ')}`);
  if (conMenu && menu !== '') partes.push(`El menú: ${opcionesDelMenu(sesion).join(', ')}.`);
  return partes.join(' ');
}
