// Reads a golden transcript (tests/transcripciones/*.txt; the format is described in
// tests/transcripcion.h) into turns: what the program must have written before the user
// types each turn's input, as bytes, and the exit status.
import { readFileSync } from 'node:fs';
import { leerEnlace } from '../enlace.js';

export const MENU = 'Escoja una opcion\r\n1:APILAR\r\n2:DESAPILAR\r\n3:MOSTRAR TOPE\r\n'
  + '4;MOSTRAR PILA\r\n5:SALIR\r\n------------------------\r\n';

function decodificar(texto, fin, donde) {
  let bytes = '';
  for (let i = 0; i < texto.length; i += 1) {
    if (texto[i] !== '\\') {
      bytes += texto[i];
      continue;
    }
    i += 1;
    const escape = texto[i];
    if (escape === 'c' && i === texto.length - 1) return bytes;
    if (escape === 'x' && /^[0-9a-fA-F]{2}$/.test(texto.slice(i + 1, i + 3))) {
      bytes += String.fromCharCode(parseInt(texto.slice(i + 1, i + 3), 16));
      i += 2;
    } else if ({ r: 1, n: 1, t: 1, '\\': 1 }[escape]) {
      bytes += { r: '\r', n: '\n', t: '\t', '\\': '\\' }[escape];
    } else {
      throw new Error(`${donde}: unknown escape \\${escape ?? ''}`);
    }
  }
  return bytes + fin;
}

// Texts are byte strings: one character a byte (latin1).
export function leerTranscripcion(ruta) {
  const turnos = [{ salida: '', entrada: '' }];
  let estado = null;
  readFileSync(ruta, 'latin1').split('\n').forEach((linea, i) => {
    const donde = `${ruta}:${i + 1}`;
    if (linea === '' || linea.startsWith('#')) return;
    if (estado !== null) throw new Error(`${donde}: nothing may follow the exit status`);
    const ultimo = () => {
      if (turnos.at(-1).entrada !== '') turnos.push({ salida: '', entrada: '' });
      return turnos.at(-1);
    };
    if (linea === '@menu') ultimo().salida += MENU;
    else if (linea.startsWith('> ') || linea === '>') turnos.at(-1).entrada += decodificar(linea.slice(2), '\n', donde);
    else if (linea.startsWith('= ')) estado = Number(linea.slice(2));
    else ultimo().salida += decodificar(linea, '\r\n', donde);
  });
  if (estado === null) throw new Error(`${ruta}: the exit status (= N) is missing`);
  return { turnos, estado };
}

// The address of a session as the page must write it, from the lines given (a last piece
// with no LF is left in the input): each line's text as encodeURIComponent writes it, a dot
// and ( ) ! * ' escaped too, its LF a dot; then the step shown, the end of input, and last `&c=` and FNV-1a of
// everything before it, in eight hexadecimal digits.
export function enlaceDe(lineas, { paso = null, fin = false, predecir = false } = {}) {
  const piezas = lineas.join('').split('\n');
  const resto = piezas.pop();
  const escribir = (texto) => encodeURIComponent(texto).replace(/[.()!*']/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
  let sesion = `#s=${piezas.map((pieza) => `${escribir(pieza)}.`).join('')}${escribir(resto)}`;
  if (paso !== null) sesion += `&paso=${paso}`;
  if (fin) sesion += '&fin';
  if (predecir) sesion += '&predecir';
  let h = 0x811c9dc5;
  for (const letra of sesion) h = Math.imul(h ^ letra.charCodeAt(0), 0x01000193);
  return `${sesion}&c=${(h >>> 0).toString(16).padStart(8, '0')}`;
}

// A link as what it opens: the page's address and the session its fragment holds (so the
// link's own form and the short one a QR code carries are the same link).
export const loQueAbre = (enlace) => {
  const corte = enlace.indexOf('#');
  return corte < 0 ? { pagina: enlace, sesion: leerEnlace('') }
    : { pagina: enlace.slice(0, corte), sesion: leerEnlace(enlace.slice(corte)) };
};

// The page's first form of it, which still opens: #entrada= and the lines as
// encodeURIComponent writes them.
export const enlaceAntiguo = (lineas) => `#entrada=${encodeURIComponent(lineas.join(''))}`;

// A link as mail and chat clients change it, each change by what it is; the page opens each
// as the link itself.
export const cambiadosPorCorreo = (entero) => ({
  'a "+" for each space': entero.replaceAll('%20', '+'),
  'every "%" encoded again': entero.replaceAll('%', '%25'),
  'escapes in small letters': entero.replace(/%[0-9A-F]{2}/g, (escape) => escape.toLowerCase()),
  'the check in capitals': entero.replace(/&c=([0-9a-f]+)$/, (_, suma) => `&c=${suma.toUpperCase()}`),
  'a full stop after it': `${entero}.`,
  'a parenthesis after it': `${entero})`,
  'a tracking field after it': `${entero}&utm_source=correo`,
  '"&" written "&amp;"': entero.replaceAll('&', '&amp;'),
  '"&" written "&amp;amp;", decoded once too few': entero.replaceAll('&', '&amp;amp;'),
  'quoted-printable left undecoded': entero.replaceAll('=', '=3D'),
  'a soft line break of quoted-printable left': `${entero.slice(0, 9)}=${entero.slice(9)}`,
  'a space left where a mail client wrapped it': `${entero.slice(0, 10)}%20${entero.slice(10)}`,
  'a line break left where it was wrapped': `${entero.slice(0, 12)}%0A${entero.slice(12)}`,
});
