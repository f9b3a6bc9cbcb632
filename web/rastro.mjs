// Reads the program's code as the compiler instrumented it for the page (LLVM's textual IR
// with clang's sanitizer coverage: a guard call at the head of every basic block, a call
// before every store) and writes two things:
//
// - the same IR with each block's guard holding a number of its own from the start, so that
//   the guard callback tells the page which block has just begun (the guards are otherwise
//   zero, and numbered only at run time, in an order the link decides);
// - the table of those blocks: for each, its file, its function, whether it is the
//   function's first, and what it does in order, taken from the compiler's own debug
//   locations: each source line it runs, the stores on it (each has a callback) and the
//   calls it makes into instrumented code (each begins with a guard).
//
//   node rastro.mjs <table.json> <root> <shown files, comma-separated> <out dir> <in.ll> ...
//
// Each file's IR is written to <out dir>/<its source's path from root, / as ->.ll.
//
// The page (recorrido.js) replays the callbacks against the table to know which lines ran,
// in what order, and what memory held after each.
import { readFileSync, writeFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';

const [tablaSalida, raiz, mostrados, carpeta, ...entradas] = process.argv.slice(2);
if (!tablaSalida || !raiz || mostrados === undefined || !carpeta || entradas.length === 0) {
  console.error('usage: node rastro.mjs <table.json> <root> <shown files> <out dir> <in.ll> ...');
  process.exit(2);
}

// A point is a number: its line times 4 plus its kind; a call is followed by its callee's
// index plus one (0: a call through a pointer, which may be to any instrumented function).
// A line is code with no callback; a call into code with none (a system call, the number's
// reading) is a line too.
const PUNTO_LINEA = 0;
const PUNTO_GUARDADO = 1;
const PUNTO_LLAMADA = 2;
const PUNTO_RETORNO = 3;

function fallar(mensaje) {
  console.error(`rastro.mjs: ${mensaje}`);
  process.exit(1);
}

const archivos = [];
const funciones = new Map(); // IR name → index
const bloques = [null]; // by guard number; 0 is no block
const textos = [];
for (const entrada of entradas) textos.push(readFileSync(entrada, 'utf8'));

// Every function that holds a guard, in every file, before any call is read: a call from
// one file into another is a call into instrumented code.
for (const texto of textos) {
  for (const [, nombre, cuerpo] of texto.matchAll(/^define [^@]*@("[^"]+"|[\w.$]+)\(.*\n((?:.*\n)*?)\}$/gm)) {
    if (cuerpo.includes('@__sanitizer_cov_trace_pc_guard(') && !funciones.has(nombre)) {
      funciones.set(nombre, funciones.size);
    }
  }
}

// The files, those shown first and in the order given (the page shows them so).
const mostrar = mostrados.split(',');
const fuentes = textos.map((texto, n) => {
  const fuente = /^source_filename = "(.*)"$/m.exec(texto);
  if (!fuente) fallar(`${entradas[n]} names no source file`);
  return fuente[1];
});
const rutas = fuentes.map((fuente) => relative(raiz, fuente));
for (const ruta of mostrar) if (!rutas.includes(ruta)) fallar(`${ruta}, to be shown, is not among the files traced`);
const enOrden = [...mostrar, ...rutas.filter((ruta) => !mostrar.includes(ruta))];
for (const ruta of enOrden) {
  const n = rutas.indexOf(ruta);
  archivos.push({ ruta, ...(mostrar.includes(ruta) ? { texto: readFileSync(fuentes[n], 'utf8') } : {}) });
}

textos.forEach((texto, n) => {
  const fuente = [null, fuentes[n]];
  const ruta = rutas[n];
  const archivo = enOrden.indexOf(ruta);

  // The debug locations: a location's line, and the file of the subprogram it is in.
  const lineas = new Map();
  for (const [, id, linea] of texto.matchAll(/^!(\d+) = !DILocation\(line: (\d+)/gm)) lineas.set(`!${id}`, Number(linea));
  const subprogramas = new Map();
  for (const [, id, file] of texto.matchAll(/^!(\d+) = distinct !DISubprogram\(.*?file: (![0-9]+)/gm)) subprogramas.set(`!${id}`, file);
  const nombresDeArchivo = new Map();
  for (const [, id, nombre, carpetaDelArchivo] of texto.matchAll(/^!(\d+) = !DIFile\(filename: "([^"]*)", directory: "([^"]*)"/gm)) {
    nombresDeArchivo.set(`!${id}`, resolve(carpetaDelArchivo, nombre));
  }

  // Guard arrays by name: each guard is a byte offset into one.
  const guardas = new Map();
  let etiquetado = texto;
  for (const [, nombre, cuantas] of texto.matchAll(/^@(__sancov_gen_[\w.]*) = private global \[(\d+) x i32\] zeroinitializer/gm)) {
    guardas.set(nombre, { primera: bloques.length, cuantas: Number(cuantas) });
    const numeros = Array.from({ length: Number(cuantas) }, (_, j) => `i32 ${bloques.length + j}`);
    for (let j = 0; j < Number(cuantas); j += 1) bloques.push(null);
    etiquetado = etiquetado.replace(
      new RegExp(`^(@${nombre.replace(/\./g, '\\.')} = private global \\[${cuantas} x i32\\]) zeroinitializer`, 'm'),
      `$1 [${numeros.join(', ')}]`,
    );
  }

  for (const [, nombre, dbg, cuerpo] of texto.matchAll(/^define [^@]*@("[^"]+"|[\w.$]+)\(.*!dbg (![0-9]+) \{\n((?:.*\n)*?)\}$/gm)) {
    if (!funciones.has(nombre)) continue;
    const funcion = funciones.get(nombre);
    const deEsteArchivo = nombresDeArchivo.get(subprogramas.get(dbg)) === resolve(fuente[1]);
    cuerpo.split(/\n(?=[\w.]+:)/).forEach((trozo, indice) => {
      let guarda = 0;
      const puntos = [];
      let ultima = 0;
      // Points of one line in a row are one point, but for its stores and calls, which are
      // matched one by one against the callbacks; a point with no line of its own (the
      // compiler's line 0) is on the line before it.
      const poner = (linea, tipo, destino) => {
        const enLinea = linea === 0 ? ultima : linea;
        if (tipo === PUNTO_LINEA && (enLinea === 0 || (enLinea === ultima && puntos.length > 0))) return;
        puntos.push(enLinea * 4 + tipo);
        if (tipo === PUNTO_LLAMADA) puntos.push(destino);
        ultima = enLinea;
      };
      for (const instruccion of trozo.split('\n')) {
        const ubicacion = / !dbg (![0-9]+)/.exec(instruccion);
        const linea = ubicacion ? (lineas.get(ubicacion[1]) ?? 0) : 0;
        const llamada = /\b(?:call|invoke) [^@%]*?(?:@("[^"]+"|[\w.$]+)|(%[\w.]+))\(/.exec(instruccion);
        if (llamada && llamada[1] === '__sanitizer_cov_trace_pc_guard') {
          const g = /@(__sancov_gen_[\w.]*) to i32\)(?:, i32 (\d+)\))?/.exec(instruccion);
          if (!g || !guardas.has(g[1])) fallar(`${ruta}: a guard call names no guard: ${instruccion.trim()}`);
          guarda = guardas.get(g[1]).primera + Number(g[2] ?? 0) / 4;
          poner(linea, PUNTO_LINEA);
        } else if (llamada && /^__sanitizer_cov_store\d+$/.test(llamada[1] ?? '')) {
          poner(linea, PUNTO_GUARDADO);
        } else if (llamada && llamada[1]?.startsWith('llvm.')) {
          // Debug declarations and the like: no code of the program's.
        } else if (llamada && (llamada[2] || funciones.has(llamada[1]))) {
          poner(linea, PUNTO_LLAMADA, llamada[2] ? 0 : funciones.get(llamada[1]) + 1);
        } else if (/^\s*ret\b/.test(instruccion)) {
          poner(linea, PUNTO_RETORNO);
        } else if (linea > 0) {
          poner(linea, PUNTO_LINEA);
        }
      }
      if (guarda === 0) fallar(`${ruta}: block ${indice} of ${nombre} has no guard (is no-prune given?)`);
      bloques[guarda] = [deEsteArchivo ? archivo : -1, funcion, indice === 0 ? 1 : 0, puntos];
    });
  }
  writeFileSync(join(carpeta, `${ruta.replaceAll('/', '-')}.ll`), etiquetado);
});

const sinBloque = bloques.findIndex((b, i) => i > 0 && b === null);
if (sinBloque > 0) fallar(`guard ${sinBloque} is in no block`);
writeFileSync(tablaSalida, `${JSON.stringify({ archivos, bloques })}\n`);
