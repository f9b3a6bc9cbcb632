// The page's logic with no page around it, under Node: the number's reading against the
// program's own table of cases, each step's sentence for sessions the real module runs, the
// link's form (written, read back, cut, mangled by carriers), the history's rules, and the
// session keeping its lines, steps and address in step.
//   PILA_MODULO=build/web-build/web/pila.wasm PILA_LINEAS=build/web-build/rastro/lineas.json \
//     node --test web/prueba/logica.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { copiasDeLaRama, COPIAS_MAXIMAS, creditosTras, entradasGuardadas, esCambio, esperaDeLaEscritura, RAFAGA, RECARGA } from '../cambios.js';
import { ejecutar } from '../ejecutor.mjs';
import { codificar, formaDelQr, leerEnlace, LARGO_MAXIMO } from '../enlace.js';
import { dichoDelPaso, fraseDelPaso } from '../frases.js';
import { leerNumero, primerToken } from '../numero.js';
import { loQueHizo, opciones } from '../prediccion.js';
import { CAMPOS_DE_VISITA, nuevoRecorrido } from '../recorrido.js';
import * as sesion from '../sesion.js';
import { FRASES } from './frases.mjs';
import { cambiadosPorCorreo, enlaceAntiguo, enlaceDe } from './transcripcion.mjs';

// tests/numeros.txt: a token (\xHH a byte, "" the empty token) and its value, or "no".
function casosDeNumeros() {
  const ruta = new URL('../../tests/numeros.txt', import.meta.url);
  return readFileSync(ruta, 'latin1').split('\n').flatMap((linea, i) => {
    if (linea === '' || linea.startsWith('#')) return [];
    const [escrito, valor] = linea.split(' ');
    const token = escrito === '""' ? '' : escrito.replace(/\\x([0-9A-Fa-f]{2})/g, (_, hh) => String.fromCharCode(parseInt(hh, 16)));
    assert.ok(valor === 'no' || /^-?\d+$/.test(valor), `numeros.txt:${i + 1}: ${linea}`);
    return [{ token, valor: valor === 'no' ? null : Number(valor), donde: `numeros.txt:${i + 1}` }];
  });
}

describe('a number, as the program reads it', () => {
  test('every case of the program\'s own table', () => {
    const casos = casosDeNumeros();
    assert.ok(casos.length > 60);
    for (const { token, valor, donde } of casos) {
      const leido = leerNumero(token);
      if (valor === null) assert.ok(leido === null || leido.fuera, `${donde}: ${JSON.stringify(token)} read as ${JSON.stringify(leido)}`);
      else assert.equal(leido?.valor, valor, `${donde}: ${JSON.stringify(token)}`);
    }
  });

  test('the first token of a line: past every blank up to 0x20, at most 32 bytes', () => {
    for (const [dada, token] of [
      ['12 y más\n', '12'], ['\t\r\x01 -7\n', '-7'], ['\n', null], ['   ', null], [null, null],
      [`${'0'.repeat(39)}5\n`, '0'.repeat(32)], ['$1F\x00x\n', '$1F'], ['\x7f\n', '\x7f'],
    ]) {
      assert.equal(primerToken(dada), token, JSON.stringify(dada));
    }
  });
});

// A session as the page keeps one, of the real module run on `lineas` (and the end of input
// after them, with `fin`): each line echoed as the program takes it, what it writes CR LF as
// LF, a step each time it waits. Where it waits with no line left, it is left waiting.
const modulo = await WebAssembly.compile(readFileSync(process.env.PILA_MODULO));
const tablaDeLineas = JSON.parse(readFileSync(process.env.PILA_LINEAS, 'utf8'));
async function sesionDe(lineas, fin = false) {
  const recorrido = nuevoRecorrido(() => tablaDeLineas, () => sesion.transcripcion.length);
  sesion.empezarCon(lineas, fin);
  const cola = sesion.lineas.slice();
  let tomadas = 0;
  let retorno = '';
  const decodificador = new TextDecoder();
  const foto = () => ({
    lineas: sesion.lineas,
    pasos: sesion.pasos,
    transcripcion: sesion.transcripcion,
    finDelPaso: sesion.finDelPaso,
    terminado: sesion.terminado,
    recorridos: sesion.recorridos,
  });
  return new Promise((esperando, fallar) => {
    ejecutar(modulo, {
      leer: () => {
        if (cola.length === 0) {
          esperando(foto());
          return new Promise(() => {});
        }
        tomadas += 1;
        const linea = cola.shift();
        if (linea === null) return null;
        sesion.anotarSalida(linea);
        return new TextEncoder().encode(linea);
      },
      escribir: (bytes) => {
        let nuevo = retorno + decodificador.decode(bytes, { stream: true });
        retorno = nuevo.endsWith('\r') ? '\r' : '';
        if (retorno) nuevo = nuevo.slice(0, -1);
        sesion.anotarSalida(nuevo.replaceAll('\r\n', '\n'));
      },
      mirar: (pila) => {
        const suyo = recorrido.cerrarPaso();
        if (tomadas === sesion.pasos.length) sesion.anotarPaso(pila, suyo);
      },
      trazar: recorrido,
    }).then((resultado) => {
      if (retorno) sesion.anotarRetornoFinal();
      sesion.terminar(resultado);
      esperando(foto());
    }, fallar);
  });
}

describe('each step\'s sentence', () => {
  test('says what its line did, for every kind of line', async () => {
    for (const { lineas, paso, fin = false, frase } of FRASES) {
      assert.equal(fraseDelPaso(await sesionDe(lineas, fin), paso), frase, JSON.stringify(lineas));
    }
  });

  test('a slot written or a top moved says its number and slot at every step of a session that fills and empties the stack', async () => {
    const lineas = [...Array.from({ length: 11 }, (_, i) => ['1\n', `${i - 5}\n`]).flat(), '1\n', ...Array(12).fill('2\n')];
    const hecha = await sesionDe(lineas);
    for (let k = 1; k <= lineas.length; k += 1) {
      const antes = hecha.pasos[k - 1].tope;
      const ahora = hecha.pasos[k].tope;
      const frase = fraseDelPaso(hecha, k);
      if (ahora > antes) assert.match(frase, new RegExp(`^Paso ${k}: apilar \\S+ en la casilla ${ahora}\\.`));
      else if (ahora < antes) assert.match(frase, new RegExp(`^Paso ${k}: desapilar\\. Tope \\S+ → \\S+; el \\S+ queda en la casilla ${antes}, fuera de la pila\\.$`));
      else assert.doesNotMatch(frase, /apilar|desapilar/, `step ${k}`);
    }
  });
});

// The program's lines each step ran, as the page marks them: found here in the sources'
// text (the first line of that text after a line that heads the place, a function's say), so
// that the test names code, not line numbers.
const MENU = 'app/menu.cpp';
const PILA = 'stack/pila.cpp';
function lineaDe([ruta, en, texto]) {
  const archivo = tablaDeLineas.archivos.findIndex((uno) => uno.ruta === ruta);
  assert.ok(archivo >= 0 && typeof tablaDeLineas.archivos[archivo].texto === 'string', `${ruta} is not shown`);
  const lineas = tablaDeLineas.archivos[archivo].texto.split('\n');
  const desde = lineas.findIndex((una) => una.trim() === en);
  assert.ok(desde >= 0, `${ruta} has no line ${en}`);
  const n = lineas.findIndex((una, i) => i > desde && una.trim() === texto);
  assert.ok(n >= 0, `${ruta} has no line ${texto} after ${en}`);
  return archivo * 65536 + n + 1;
}
const dichaLinea = (codigo) => {
  const { ruta, texto } = tablaDeLineas.archivos[Math.floor(codigo / 65536)];
  return `${ruta}:${codigo % 65536} ${texto.split('\n')[(codigo % 65536) - 1].trim()}`;
};
// Step k's visits: the line, memory after it, how much was written by then.
function visitasDe(hecha, k) {
  const { visitas, fotos } = hecha.recorridos[k];
  const todas = [];
  for (let i = 0; i < visitas.length; i += CAMPOS_DE_VISITA) {
    todas.push({ codigo: visitas[i], memoria: fotos[visitas[i + 1]], escrito: hecha.transcripcion.slice(0, visitas[i + 2]) });
  }
  return todas;
}

const MENU_PRINCIPAL = 'void MenuPrincipal()';
const APILAR = 'void Apilar()';
const DESAPILAR = 'void Desapilar()';
const TOPE = 'void MostrarTope()';
const LISTAR = 'void MostrarPila()';
const LEER_OPCION = [MENU, MENU_PRINCIPAL, 'opcion = LeerEntero();'];
const LEER_DATO = [PILA, APILAR, 'Numero dato = LeerEntero();'];
const FIN_DEL_MENU = [MENU, '} while (opcion != 5);', '}'];
const VACIA_AL_DESAPILAR = [PILA, DESAPILAR, 'EscribirLinea("La PILA esta vacia");'];
const VACIA_AL_MOSTRAR = [PILA, TOPE, 'EscribirLinea("La PILA esta vacia");'];
const DATO_DEL_TOPE = [PILA, TOPE, 'EscribirLinea("El dato del tope es ", pila[tope]);'];
const LLENA = [PILA, APILAR, 'EscribirLinea("La Pila esta llena");'];
const PREGUNTA = [PILA, APILAR, 'EscribirSinSalto("Que dato? ");'];
const CUERPO_DEL_LISTADO = [PILA, LISTAR, "EscribirLinea('{', pila[i], '}');"];
const once = Array.from({ length: 11 }, (_, i) => ['1\n', `${i}\n`]).flat();

// For each kind of step: lines it runs in this order (others may come between), lines it
// never runs, the line it ends at, and how often a line runs. (The tests of a branch are not
// named, but what each side runs: a test turned round still fails here.)
const RECORRIDOS = [
  {
    que: 'the push\'s choice', lineas: ['1\n', '7\n'], paso: 1,
    corren: [[MENU, MENU_PRINCIPAL, 'switch (opcion) {'], [MENU, MENU_PRINCIPAL, 'Apilar();'], [PILA, 'bool PilaLlena()', '{'], PREGUNTA],
    nunca: [LLENA], ultima: LEER_DATO,
  },
  {
    que: 'a push', lineas: ['1\n', '7\n'], paso: 2,
    corren: [LEER_DATO, [PILA, APILAR, '++tope;'], [PILA, APILAR, 'pila[tope] = dato;'], [PILA, APILAR, '++cantidad;'],
      [PILA, APILAR, 'EscribirLinea("Dato Apilado");'], [MENU, MENU_PRINCIPAL, 'break;'], [MENU, MENU_PRINCIPAL, 'EscribirMenu();'], LEER_OPCION],
    nunca: [LLENA, PREGUNTA], ultima: LEER_OPCION,
  },
  {
    que: 'a push on a full stack', lineas: [...once, '1\n'], paso: 23,
    corren: [[PILA, 'bool PilaLlena()', '{'], LLENA, [PILA, APILAR, 'return;'], LEER_OPCION],
    nunca: [PREGUNTA, [PILA, APILAR, '++tope;']], ultima: LEER_OPCION,
  },
  {
    que: 'a pop', lineas: ['1\n', '7\n', '2\n'], paso: 3,
    corren: [[MENU, MENU_PRINCIPAL, 'Desapilar();'], [PILA, DESAPILAR, 'if (cantidad < 1) {'], [PILA, DESAPILAR, '--cantidad;'], [PILA, DESAPILAR, '--tope;']],
    nunca: [VACIA_AL_DESAPILAR], ultima: LEER_OPCION,
  },
  {
    que: 'a pop on an empty stack', lineas: ['2\n'], paso: 1,
    corren: [[PILA, DESAPILAR, 'if (cantidad < 1) {'], VACIA_AL_DESAPILAR, [PILA, DESAPILAR, 'return;']],
    nunca: [[PILA, DESAPILAR, '--cantidad;'], [PILA, DESAPILAR, '--tope;']], ultima: LEER_OPCION,
  },
  { que: 'the top', lineas: ['1\n', '7\n', '3\n'], paso: 3, corren: [[MENU, MENU_PRINCIPAL, 'MostrarTope();'], DATO_DEL_TOPE], nunca: [VACIA_AL_MOSTRAR] },
  { que: 'the top of an empty stack', lineas: ['3\n'], paso: 1, corren: [VACIA_AL_MOSTRAR, [PILA, TOPE, 'return;']], nunca: [DATO_DEL_TOPE] },
  {
    que: 'a listing', lineas: ['1\n', '7\n', '1\n', '8\n', '4\n'], paso: 5,
    corren: [[MENU, MENU_PRINCIPAL, 'MostrarPila();'], [PILA, LISTAR, 'for (Numero i = tope; i >= 0; --i)'], CUERPO_DEL_LISTADO], veces: [[CUERPO_DEL_LISTADO, 2]],
  },
  { que: 'an empty listing', lineas: ['4\n'], paso: 1, corren: [[PILA, LISTAR, 'for (Numero i = tope; i >= 0; --i)']], nunca: [CUERPO_DEL_LISTADO] },
  {
    que: 'a choice not on the menu', lineas: ['9\n'], paso: 1,
    corren: [[MENU, MENU_PRINCIPAL, 'switch (opcion) {'], [MENU, 'default:', 'break;'], [MENU, MENU_PRINCIPAL, '} while (opcion != 5);']],
    nunca: [[MENU, MENU_PRINCIPAL, 'Apilar();'], [MENU, MENU_PRINCIPAL, 'Desapilar();'], [MENU, MENU_PRINCIPAL, 'MostrarTope();'],
      [MENU, MENU_PRINCIPAL, 'MostrarPila();'], [MENU, MENU_PRINCIPAL, 'EscribirLinea("chau");']],
    ultima: LEER_OPCION,
  },
  { que: 'the choice to leave', lineas: ['5\n'], paso: 1, corren: [[MENU, MENU_PRINCIPAL, 'EscribirLinea("chau");'], FIN_DEL_MENU], ultima: FIN_DEL_MENU },
  // Still reading the same number: nothing else runs.
  { que: 'a blank line', lineas: ['\n'], paso: 1, corren: [LEER_OPCION], solo: LEER_OPCION },
  { que: 'a bad character at the menu', lineas: ['7x\n'], paso: 1, corren: [LEER_OPCION], solo: LEER_OPCION },
  { que: 'a bad character at "Que dato?"', lineas: ['1\n', '$G\n'], paso: 2, corren: [LEER_DATO], solo: LEER_DATO },
  {
    que: 'the end of input at the menu', lineas: [], fin: true, paso: 1,
    corren: [LEER_OPCION, [MENU, MENU_PRINCIPAL, 'if (EntradaAgotada())'], [MENU, MENU_PRINCIPAL, 'return;'], FIN_DEL_MENU],
    nunca: [[MENU, MENU_PRINCIPAL, 'switch (opcion) {']], ultima: FIN_DEL_MENU,
  },
  {
    que: 'the end of input at "Que dato?"', lineas: ['1\n'], fin: true, paso: 2,
    corren: [LEER_DATO, [PILA, APILAR, '++tope;'], [PILA, APILAR, 'EscribirLinea("Dato Apilado");'], LEER_OPCION,
      [MENU, MENU_PRINCIPAL, 'return;'], FIN_DEL_MENU],
    ultima: FIN_DEL_MENU,
  },
];

describe('the program\'s lines each step ran', () => {
  test('are the lines its path runs, in order, for every kind of step', async () => {
    for (const { que, lineas, fin = false, paso, corren, nunca = [], ultima, solo, veces = [] } of RECORRIDOS) {
      const hecha = await sesionDe(lineas, fin);
      assert.ok(hecha.recorridos[paso]?.visitas, `${que}: the replay lost its way`);
      const corridas = visitasDe(hecha, paso).map((visita) => visita.codigo);
      const dichas = corridas.map(dichaLinea).join('\n  ');
      let desde = 0;
      for (const una of corren) {
        const i = corridas.indexOf(lineaDe(una), desde);
        assert.ok(i >= 0, `${que}: ${una[2]} does not run (after what ran before it) in\n  ${dichas}`);
        desde = i + 1;
      }
      for (const una of nunca) assert.ok(!corridas.includes(lineaDe(una)), `${que}: ${una[2]} runs in\n  ${dichas}`);
      if (ultima) assert.equal(dichaLinea(corridas.at(-1)), dichaLinea(lineaDe(ultima)), que);
      if (solo) assert.deepEqual(corridas.map(dichaLinea), [dichaLinea(lineaDe(solo))], que);
      for (const [una, cuantas] of veces) assert.equal(corridas.filter((c) => c === lineaDe(una)).length, cuantas, `${que}: ${una[2]}`);
    }
  });

  test('each line shows memory and the transcript as they were after it', async () => {
    const hecha = await sesionDe(['1\n', '5\n', '1\n', '7\n']);
    const visitas = visitasDe(hecha, 4);
    const en = (texto) => visitas.find((visita) => visita.codigo === lineaDe([PILA, APILAR, texto]));
    // The top moves first, then the slot above the old top is written, then the count.
    assert.deepEqual([en('Numero dato = LeerEntero();').memoria.tope, en('Numero dato = LeerEntero();').memoria.valores[1]], [0, 0]);
    assert.deepEqual([en('++tope;').memoria.tope, en('++tope;').memoria.valores[1], en('++tope;').memoria.cantidad], [1, 0, 1]);
    assert.deepEqual([en('pila[tope] = dato;').memoria.valores[1], en('pila[tope] = dato;').memoria.cantidad], [7, 1]);
    assert.equal(en('++cantidad;').memoria.cantidad, 2);
    assert.ok(!en('++cantidad;').escrito.endsWith('Dato Apilado\n'));
    assert.ok(en('EscribirLinea("Dato Apilado");').escrito.endsWith('7\nDato Apilado\n'));
    // Where the step ends, memory is the step's.
    assert.deepEqual(visitas.at(-1).memoria, hecha.pasos[4]);
    assert.equal(visitas.at(-1).escrito, hecha.transcripcion.slice(0, hecha.finDelPaso[4]));
  });

  test('the lines of a long session are all known, each step\'s own', async () => {
    const lineas = [...once, '1\n', '4\n', ...Array(12).fill('2\n'), '3\n', 'x\n'];
    const hecha = await sesionDe(lineas);
    for (let k = 0; k < hecha.pasos.length; k += 1) assert.ok(hecha.recorridos[k]?.visitas.length > 0, `step ${k}`);
  });
});

describe('predict, then see', () => {
  test('each kind of step is offered the choices that fit its line, what the run did among them and told right', async () => {
    const lleno = Array.from({ length: 11 }, (_, i) => ['1\n', `${i}\n`]).flat();
    for (const [lineas, paso, hecho, fin = false] of [
      [['1\n'], 1, 'pide'], [['1\n', '7\n'], 2, 'apila'], [[...lleno, '1\n'], 23, 'llena'],
      [['1\n', '7\n', '2\n'], 3, 'desapila'], [['2\n'], 1, 'vacia'], [['1\n', '7\n', '3\n'], 3, 'tope'], [['3\n'], 1, 'vacia'],
      [['1\n', '7\n', '4\n'], 3, 'lista'], [['4\n'], 1, 'nada'], [['9\n'], 1, 'nada'], [['\n'], 1, 'espera'],
      [['x\n'], 1, 'error'], [['1\n', '$G\n'], 2, 'error'], [['99999999999\n'], 1, 'error'], [['5\n'], 1, 'sale'],
      [[], 1, 'termina', true], [['1\n'], 2, 'apila', true],
    ]) {
      const hecha = await sesionDe(lineas, fin);
      const donde = `${JSON.stringify(lineas)}${fin ? ' and the end' : ''}, step ${paso}`;
      assert.equal(loQueHizo(hecha, paso), hecho, donde);
      const ofrecidas = opciones(hecha, paso);
      assert.ok(ofrecidas.length >= 2, `${donde}: ${JSON.stringify(ofrecidas)}`);
      assert.equal(ofrecidas.filter((una) => una.clave === hecho).length, 1, `${donde}: ${JSON.stringify(ofrecidas)}`);
      assert.equal(new Set(ofrecidas.map((una) => una.texto)).size, ofrecidas.length, donde);
    }
  });

  test('the choices are the line\'s, not the result\'s: the same line at the same state offers the same, whatever follows', async () => {
    // A push's number: the slot above the top and the top's move are offered, the result unseen.
    const hecha = await sesionDe(['1\n', '5\n', '1\n', '7\n']);
    assert.deepEqual(opciones(hecha, 4).map((una) => una.clave), ['apila', 'otro', 'error']);
    assert.match(opciones(hecha, 4)[0].texto, /^Apila 7 en la casilla 1: tope 0 → 1\.$/);
    assert.deepEqual(opciones(await sesionDe(['2\n']), 1), opciones(await sesionDe(['1\n', '4\n', '2\n', '2\n']), 4));
  });
});

// A line's text as the page quotes it in a sentence: isolated from the sentence's direction.
const citado = (texto) => `«\u2068${texto}\u2069»`;

describe('what a screen reader is told after a line', () => {
  test('the step\'s sentence and the program\'s words but its menu, the menu once and never its row of hyphens', async () => {
    const menu = 'El menú: Escoja una opcion, 1:APILAR, 2:DESAPILAR, 3:MOSTRAR TOPE, 4;MOSTRAR PILA, 5:SALIR.';
    for (const [lineas, conMenu, dicho] of [
      [['1\n', '5\n', '2\n'], false, 'Paso 3: desapilar. Tope 0 → \u22121; el 5 queda en la casilla 0, fuera de la pila.'],
      [['9\n'], false, `Paso 1: ${citado('9')} no es una opción del menú: el programa vuelve a escribirlo; nada cambia.`],
      [['2\n'], false, 'Paso 1: la pila está vacía: nada cambia. El programa escribe: La PILA esta vacia'],
      [['1\n', '7\n', '1\n', '8\n', '4\n'], false,
        'Paso 5: la pila listada, del tope al fondo: 2 números; nada cambia. El programa escribe: {8} {7}'],
      [['1\n'], true, `Paso 1: el programa pide el número que se apila. El programa escribe: Que dato? ${menu}`],
      [['5\n'], false, 'Paso 1: salir: el programa escribe «chau»; el programa terminó con estado 0. El programa escribe: chau'],
    ]) {
      const hecha = await sesionDe(lineas);
      assert.equal(dichoDelPaso(hecha, lineas.length, conMenu), dicho, JSON.stringify(lineas));
    }
    const pop = dichoDelPaso(await sesionDe(['1\n', '5\n', '2\n']), 3, false);
    const fuera = dichoDelPaso(await sesionDe(['1\n', '5\n', '9\n']), 3, false);
    assert.notEqual(pop, fuera, 'a pop and a choice not on the menu sound different');
    assert.doesNotMatch(dichoDelPaso(await sesionDe(['4\n']), 1, true), /-{3}/);
  });
});

describe('the link\'s form', () => {
  // Lines that need every escape: a dot, a space, a letter beyond ASCII, "%", "&", "#", a
  // control character and a line with no LF left in the input.
  const lineas = ['1\n', '3.5 y más\n', 'ñ%25&c=1#\n', '\x1b\n', '4'];

  test('read back, an address gives the lines, the step and the end of input it was made of, in either form', () => {
    for (const [fragmento, esperado] of [
      [enlaceDe(lineas), { lineas }],
      [enlaceDe(lineas, { paso: 2 }), { lineas, paso: 2 }],
      [enlaceDe(lineas.slice(0, 4), { fin: true }), { lineas: lineas.slice(0, 4), fin: true }],
      [enlaceAntiguo(lineas), { lineas }],
      [`#paso=1&${enlaceAntiguo(lineas).slice(1)}`, { lineas, paso: 1 }],
      ['', { lineas: [] }],
      ['#otra=cosa', { lineas: [] }],
    ]) {
      const { lineas: leidas, paso = null, fin = false } = leerEnlace(fragmento);
      assert.deepEqual({ lineas: leidas, paso, fin }, { paso: null, fin: false, ...esperado }, fragmento);
    }
  });

  test('in a QR code\'s short form of digits, an address opens as itself, and cut anywhere opens no line', () => {
    const numeros = ['1\n', '7\n', '1\n', '-2147483648\n', '1\n', '2147483647\n', '0\n', '9\n', '99\n', '999\n', '1000\n', '-0\n', '0X1f\n', '6\n', '007\n', '2\n', '5'];
    for (const fragmento of [
      enlaceDe(lineas), enlaceDe(lineas, { paso: 2 }), enlaceDe(lineas.slice(0, 4), { paso: '3.2', fin: true }),
      enlaceDe(numeros, { predecir: true }), enlaceDe(numeros.slice(0, -1), { paso: 16, fin: true, predecir: true }), enlaceDe([]),
    ]) {
      const cifras = formaDelQr(fragmento);
      assert.match(cifras ?? '', /^\d+$/, fragmento);
      assert.deepEqual(leerEnlace(`#${cifras}`), leerEnlace(fragmento), fragmento);
      for (let largo = 0; largo < cifras.length; largo += 1) {
        assert.deepEqual(leerEnlace(`#${cifras.slice(0, largo)}`), { cortado: [] }, `${fragmento} as ${cifras}, cut at ${largo}`);
      }
    }
    // Shorter than the address for a class's session; none for one it cannot say, whose code
    // keeps the address.
    const clase = enlaceDe(Array.from({ length: 100 }, (_, i) => ['1\n', `${(i * 37) % 1000}\n`, '4\n'][i % 3]), { paso: 40 });
    assert.ok(formaDelQr(clase).length < clase.length * 0.75, formaDelQr(clase));
    assert.equal(formaDelQr(enlaceDe([`${'x'.repeat(100)}\n`])), null);
    assert.equal(formaDelQr(`${enlaceDe(['1\n']).replace(/&c=.*/, '&notas=1.hola')}&c=00000000`), null);
  });

  test('cut anywhere, an address is the whole session or said cut, with the whole lines before the cut', () => {
    const entero = enlaceDe(lineas.slice(0, 4), { paso: 3 });
    for (let largo = 1; largo < entero.length; largo += 1) {
      const cortado = entero.slice(0, largo);
      const leido = leerEnlace(cortado);
      const antesDelCorte = (cortado.slice(3).split('&')[0].match(/\./g) ?? []).length;
      assert.deepEqual(leido.cortado, lineas.slice(0, antesDelCorte), cortado);
    }
  });

  test('changed by a mail or chat client, an address opens whole; a step that is none is said so', () => {
    const entero = enlaceDe(['1\n', '$1F y más\n', '4\n', '3 %24\n'], { paso: 2 });
    const esperado = leerEnlace(entero);
    assert.equal(esperado.paso, 2);
    for (const [como, cambiado] of Object.entries(cambiadosPorCorreo(entero))) {
      assert.deepEqual(leerEnlace(cambiado), esperado, como);
    }
    assert.deepEqual(leerEnlace(entero.replace(/&c=\w+$/, '&c=00000000')).cortado, ['1\n', '$1F y más\n', '4\n', '3 %24\n'],
      'one whose check does not hold is said cut');
    for (const pedido of ['abc', '-1', '12.5', '1e1', '5']) {
      const leido = leerEnlace(`${enlaceAntiguo(['1\n', '7\n'])}&paso=${pedido}`);
      assert.match(leido.pasoMalo, /no es un paso de esta sesión \(de 0 a 2\): se muestra el último\.$/, pedido);
    }
  });

  test('a line is written as encodeURIComponent writes it, a dot and ( ) ! * \' escaped, and its LF as a dot', () => {
    for (const [una, escrita] of [['1\n', '1.'], ['3.5\n', '3%2E5.'], ['a b', 'a%20b'], ['\n', '.'], ['é.\n', '%C3%A9%2E.'],
      ["(1)!*'\n", '%281%29%21%2A%27.'], ['~-_\n', '~-_.']]) {
      assert.equal(codificar(una), escrita);
    }
  });

  test('a link made before ( ) ! * \' were escaped opens as it did, whole or cut', () => {
    const lineas = ['1\n', '(7)\n', "4!*'\n"];
    let sesion = `#s=${lineas.map((una) => `${encodeURIComponent(una.slice(0, -1)).replaceAll('.', '%2E')}.`).join('')}`;
    assert.match(sesion, /\(7\)/);
    let h = 0x811c9dc5;
    for (const letra of sesion) h = Math.imul(h ^ letra.charCodeAt(0), 0x01000193);
    const enlace = `${sesion}&c=${(h >>> 0).toString(16).padStart(8, '0')}`;
    assert.deepEqual(leerEnlace(enlace).lineas, lineas);
    sesion = enlace.slice(0, enlace.indexOf('&c='));
    assert.deepEqual(leerEnlace(sesion).cortado, lineas);
  });

  test('&paso=K is honoured wherever it stands among the fields, written in or changed', () => {
    const lineas = ['1\n', '42\n', '4\n', '5\n'];
    const sin = enlaceDe(lineas);
    const con = enlaceDe(lineas, { paso: 3 });
    for (const [como, enlace] of [
      ['after the check', `${sin}&paso=2`],
      ['before the check, written in', sin.replace('&c=', '&paso=2&c=')],
      ['changed in place', con.replace('&paso=3', '&paso=2')],
      ['after the check of a link at another step', `${con}&paso=2`],
      ['after the check, with a tracking field after it', `${sin}&utm_source=correo&paso=2`],
    ]) {
      const leido = leerEnlace(enlace);
      assert.deepEqual(leido.lineas, lineas, como);
      assert.equal(leido.paso, 2, como);
    }
    assert.equal(leerEnlace(con).paso, 3, 'its own step, where none is written in');
    assert.equal(leerEnlace(`${sin.slice(0, sin.indexOf('&c='))}&paso=1`).pasoDelCortado, 1, 'cut, at the step it asked for');
  });

  test('a teacher\'s notes travel inside the link\'s check, whatever they hold, and as carriers change the link', () => {
    const lineas = ['1\n', '42\n', '4\n'];
    const notas = new Map([[1, 'Mirá el tope. ¿Qué pasa?'], [3, 'Línea 5\n&c=1 (y más) 100%']]);
    sesion.empezarCon(lineas, false, notas);
    const { fragmento } = sesion.direccion();
    assert.match(fragmento, /&notas=1\.[^&]*&c=[0-9a-f]{8}$/);
    const leido = leerEnlace(fragmento);
    assert.deepEqual(leido.lineas, lineas, 'the notes are no lines');
    assert.deepEqual([...leido.notas], [...notas]);
    for (const [como, cambiado] of Object.entries(cambiadosPorCorreo(fragmento))) {
      assert.deepEqual([...(leerEnlace(cambiado).notas ?? [])], [...notas], como);
    }
    assert.ok(leerEnlace(fragmento.replace('tope', 'TOPE')).cortado, 'a note changed breaks the check');
    sesion.cortarEn(2);
    assert.deepEqual([...sesion.notas], [[1, notas.get(1)]], 'the notes of steps dropped go with them');
  });

  test('said cut, a link offers only the lines its own form vouches for, as carriers left them mended', () => {
    for (const [como, cortado, ofrecidas] of [
      ['quoted-printable left undecoded', '#s=3D1.42.1.5.', ['1\n', '42\n', '1\n', '5\n']],
      ['a soft line break left', '#s=1.4=2.1.', ['1\n', '42\n', '1\n']],
      ['a piece not written as the page writes one', '#s=1.4%32.1.', ['1\n']],
      ['"&amp;amp;" and a step', '#s=1.42.&amp;amp;paso=1', ['1\n', '42\n']],
    ]) {
      assert.deepEqual(leerEnlace(cortado).cortado, ofrecidas, como);
    }
  });
});

describe('the history\'s rules', () => {
  test('a line typed after a pause, or with an entry undone ahead, starts a change', () => {
    for (const [pausa, cambiosAntes, entradas, cambio] of [
      [1001, 0, 1, true], [1000, 0, 1, false], [10, 0, 1, false], [10, 2, 5, true], [10, 4, 5, false], [Infinity, 0, 0, true],
    ]) {
      assert.equal(esCambio(pausa, cambiosAntes, entradas), cambio, `${pausa} ms, entry ${cambiosAntes} of ${entradas}`);
    }
  });

  test('the address is written at once RAFAGA times in a row, then once every RECARGA ms', () => {
    let creditos = RAFAGA;
    let seguidas = 0;
    while (esperaDeLaEscritura(creditos) === 0) {
      creditos -= 1;
      seguidas += 1;
    }
    assert.equal(seguidas, RAFAGA);
    assert.equal(esperaDeLaEscritura(creditos), RECARGA);
    assert.equal(esperaDeLaEscritura(creditosTras(creditos, RECARGA / 2)), RECARGA / 2);
    assert.equal(esperaDeLaEscritura(creditosTras(creditos, RECARGA)), 0);
    assert.equal(creditosTras(creditos, 100 * RECARGA), RAFAGA, 'never more than a burst');
  });

  test('typing after an undo gives the undone entries again, then the one the branch starts from', () => {
    for (const [entradas, cambiosAntes, copias] of [
      [['a', 'b', 'c', 'd'], 1, ['c', 'd', 'b']],
      [['a', 'b', 'c', 'd'], 0, ['b', 'c', 'd', 'a']],
      [['a', 'b', 'c', 'd'], 3, []],
      [['a'], 0, []],
    ]) {
      assert.deepEqual(copiasDeLaRama(entradas, cambiosAntes), copias, `${entradas} at ${cambiosAntes}`);
    }
    const muchas = Array.from({ length: 100 }, (_, i) => `#${i}`);
    const copias = copiasDeLaRama(muchas, 10);
    assert.equal(copias.length, COPIAS_MAXIMAS);
    assert.deepEqual(copias.slice(-2), ['#99', '#10'], 'the latest undone, and last the one the branch starts from');
  });

  test('the entries a tab kept are taken only where this entry is the one they hold at its place', () => {
    assert.deepEqual(entradasGuardadas(['x', 'y'], 1, 'y'), ['x', 'y']);
    assert.deepEqual(entradasGuardadas(['x', 'y'], 1, 'z'), []);
    assert.deepEqual(entradasGuardadas(['x'], 1, 'x'), []);
    assert.deepEqual(entradasGuardadas({ 1: 'y' }, 1, 'y'), []);
  });
});

describe('the session', () => {
  test('its address is the one its lines make, after lines given, a step shown, and the session cut at an earlier step', () => {
    const lineas = ['1\n', '42\n', '1\n', '-7\n', '2\n', '4\n'];
    sesion.empezarCon([]);
    for (const una of lineas) sesion.darLinea(una);
    assert.equal(sesion.direccion().fragmento, enlaceDe(lineas));
    for (let k = 0; k < lineas.length; k += 1) sesion.anotarPaso({ valores: [], tope: -1, cantidad: 0 });
    sesion.ver(2);
    assert.equal(sesion.direccion().fragmento, enlaceDe(lineas, { paso: 2 }));
    sesion.cortarEn(3);
    assert.deepEqual(sesion.lineas, lineas.slice(0, 3));
    assert.equal(sesion.visto, null);
    sesion.darLinea('5\n');
    assert.equal(sesion.direccion().fragmento, enlaceDe([...lineas.slice(0, 3), '5\n']));
    sesion.darLinea(null);
    assert.equal(sesion.direccion().fragmento, enlaceDe([...lineas.slice(0, 3), '5\n'], { fin: true }));
  });

  test('a last piece with no LF stays in the input and in the address, until the visitor changes it; before the end of input it was given', () => {
    assert.equal(sesion.empezarCon(['1\n', '4']), '4');
    assert.deepEqual(sesion.lineas, ['1\n']);
    assert.equal(sesion.direccion().fragmento, enlaceDe(['1\n', '4']));
    assert.equal(sesion.olvidarResto(), true);
    assert.equal(sesion.direccion().fragmento, enlaceDe(['1\n']));
    assert.equal(sesion.empezarCon(['1\n', '4'], true), '');
    assert.deepEqual(sesion.lineas, ['1\n', '4', null]);
  });

  test('a session too long for an address keeps its first whole lines that fit', () => {
    const larga = `${'9'.repeat(1000)}\n`;
    sesion.empezarCon([]);
    const cuantas = Math.ceil(LARGO_MAXIMO / 1001) + 5;
    for (let i = 0; i < cuantas; i += 1) sesion.darLinea(larga);
    const { fragmento, caben } = sesion.direccion();
    assert.ok(caben < cuantas && caben > 0);
    assert.ok(fragmento.length <= LARGO_MAXIMO);
    assert.deepEqual(leerEnlace(fragmento).lineas, Array(caben).fill(larga));
  });
});
