// What a step's sentence says, for sessions that show each kind of line: the lines given
// (with `fin`, the input ended after them), the step, and its sentence. The page's logic is
// held to it under Node (logica.test.mjs), and the page itself in the browsers.

// A line's text as the page quotes it in a sentence: isolated from the sentence's direction.
const citado = (texto) => `«\u2068${texto}\u2069»`;

const lleno = Array.from({ length: 11 }, (_, i) => ['1\n', `${i}\n`]).flat();

export const FRASES = [
  { lineas: ['1\n'], paso: 1, frase: 'Paso 1: el programa pide el número que se apila.' },
  { lineas: ['1\n', '7\n', '3\n'], paso: 3, frase: 'Paso 3: el dato del tope es 7: nada cambia.' },
  { lineas: ['3\n'], paso: 1, frase: 'Paso 1: la pila está vacía: nada cambia.' },
  { lineas: ['2\n'], paso: 1, frase: 'Paso 1: la pila está vacía: nada cambia.' },
  { lineas: ['1\n', '7\n', '1\n', '-8\n', '4\n'], paso: 5, frase: 'Paso 5: la pila listada, del tope al fondo: 2 números; nada cambia.' },
  { lineas: [...lleno, '1\n'], paso: 23, frase: 'Paso 23: la pila está llena: nada cambia.' },
  { lineas: ['5\n'], paso: 1, frase: 'Paso 1: salir: el programa escribe «chau»; el programa terminó con estado 0.' },
  { lineas: ['abc\n'], paso: 1, frase: `Paso 1: ${citado('abc')} no es un número; el programa terminó con estado 106.` },
  { lineas: ['\n'], paso: 1, frase: 'Paso 1: una línea en blanco: el programa la pasa por alto y sigue esperando.' },
  { lineas: ['9\n'], paso: 1, frase: `Paso 1: ${citado('9')} no es una opción del menú: el programa vuelve a escribirlo; nada cambia.` },
  { lineas: ['4\n'], paso: 1, frase: 'Paso 1: la pila está vacía: listarla no escribe nada; nada cambia.' },
  { lineas: ['1\n', '$FF\n'], paso: 2, frase: `Paso 2: apilar 255 (escrito ${citado('$FF')} en base 16) en la casilla 0. Cantidad 0 → 1.` },
  { lineas: ['1\n', '$FFFFFFFF\n'], paso: 2,
    frase: `Paso 2: apilar \u22121 (escrito ${citado('$FFFFFFFF')} en base 16: con 32 bits, en complemento a dos, vale \u22121) en la casilla 0. Cantidad 0 → 1.` },
  { lineas: ['1\n', '5\n', '2\n'], paso: 3, frase: 'Paso 3: desapilar. Tope 0 → \u22121; el 5 queda en la casilla 0, fuera de la pila.' },
  { lineas: ['1\n'], fin: true, paso: 2,
    frase: 'Paso 2: apilar 0 (el fin de la entrada, que el programa lee como un 0) en la casilla 0. Cantidad 0 → 1; el programa terminó con estado 0.' },
  { lineas: ['1\n', '99999999999\n'], paso: 2,
    frase: `Paso 2: ${citado('99999999999')} es un número que no cabe en 32 bits (de \u22122147483648 a 2147483647); el programa terminó con estado 106.` },
  // A line typed without Enter, then the end of input: the line's step waits, the end's
  // says what the line did.
  { lineas: ['5'], fin: true, paso: 2,
    frase: `Paso 2: fin de la entrada, que termina la línea ${citado('5')}. Salir: el programa escribe «chau»; el programa terminó con estado 0.` },
  { lineas: ['1\n', '42\n', '3'], fin: true, paso: 3, frase: `Paso 3: ${citado('3')}, sin Enter: el programa espera el resto de la línea; nada cambia.` },
  { lineas: ['1\n', '42\n', '3'], fin: true, paso: 4,
    frase: `Paso 4: fin de la entrada, que termina la línea ${citado('3')}. El dato del tope es 42: nada cambia; el programa terminó con estado 0.` },
  { lineas: ['1\n', '42'], fin: true, paso: 3,
    frase: `Paso 3: fin de la entrada, que termina la línea ${citado('42')}. Apilar 42 en la casilla 0. Cantidad 0 → 1; el programa terminó con estado 0.` },
  // Control characters shown by their symbols, a mark of direction named, and a line
  // written right to left kept inside its quotes.
  { lineas: ['1\n', '\x00\x1b\u202eabc\x7f\n'], paso: 2,
    frase: `Paso 2: ${citado('\u2400\u241b[U+202E]abc\u2421')} no es un número; el programa terminó con estado 106.` },
  { lineas: ['\u05e9\u05dc\u05d5\u05dd\n'], paso: 1,
    frase: `Paso 1: ${citado('\u05e9\u05dc\u05d5\u05dd')} no es un número; el programa terminó con estado 106.` },
];
