// A number as the program reads it (console/numero.cpp), for the page's sentences: no DOM.
// The program's own reading decides what it does; this one only says, in a sentence, how a
// token read, and is held to the same table of cases as the program (tests/numeros.txt).

// A token's value, or `fuera` where it is a number beyond 32 bits, or null where it is none.
// `patron` marks a hexadecimal one whose pattern is read in two's complement (its value
// negative).
export function leerNumero(token) {
  const forma = /^([+-]?)(?:(\$|0[xX]|[xX])([0-9A-Fa-f]+)|([0-9]+))$/.exec(token);
  if (forma === null) return null;
  const [, signo, prefijo, cifras, decimales] = forma;
  if (prefijo === undefined) {
    const valor = BigInt(`${signo}${decimales}`);
    return valor < -(2n ** 31n) || valor > 2n ** 31n - 1n ? { fuera: true } : { valor: Number(valor) };
  }
  const significativas = cifras.replace(/^0+/, '');
  if (significativas.length > 8) return { fuera: true };
  let patron = Number.parseInt(significativas || '0', 16);
  if (signo === '-') patron = (2 ** 32 - patron) % 2 ** 32;
  return { valor: patron >= 2 ** 31 ? patron - 2 ** 32 : patron, patron: patron >= 2 ** 31 && signo !== '-' };
}

// The first token of a line given, as the program takes it: past the blanks (every byte up
// to 0x20), at most 32 bytes; null where the line has none.
export const primerToken = (dada) => /^[\x00-\x20]*([^\x00-\x20]{1,32})/.exec(dada ?? '')?.[1] ?? null;

// A number as the page writes it, in the picture and in sentences: with a minus sign, which is
// read as one (the transcript keeps the program's own hyphen).
export const numero = (valor) => String(valor).replace('-', '\u2212');
