// Reads a golden transcript (tests/transcripciones/*.txt; the format is described in
// tests/transcripcion.h) into turns: what the program must have written before the user
// types each turn's input, as bytes, and the exit status.
import { readFileSync } from 'node:fs';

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
