// The program's own lines that ran, in the order they ran, with its stack as memory held it
// after each: replayed from the callbacks of the page's module (a block of code has begun, a
// store is about to write) against the table of what each block runs, which the build took
// from the compiler's debug locations (rastro.mjs). No DOM.
//
//   const recorrido = nuevoRecorrido(() => tabla, () => transcripcion.length);
//   ejecutar(modulo, { ..., trazar: recorrido });
//   recorrido.cerrarPaso()  // each time the program waits, and once it has ended
//   recorrido.repasar()     // when the replay is to be done (else when a step is read)
//
// Within a block the code runs straight through: a line with a store or a call is known to
// have run when its callback comes, and a line with neither when the next callback does. So
// each line is taken as run when the next callback comes, and memory then is memory after
// it. A call into a shown function is the one line taken as it begins, so that the line
// that calls comes before the lines called.

const LINEA = 0;
const GUARDADO = 1;
const LLAMADA = 2;
const RETORNO = 3;

const leidas = new WeakMap();

// The table as the replay walks it: each block's points with their line, kind, callee, the
// first point of their line's run (a line is one visit however many points it has) and
// whether they end it.
function leerTabla(tabla) {
  if (leidas.has(tabla)) return leidas.get(tabla);
  const bloques = tabla.bloques.map((b) => {
    if (b === null) return null;
    const [archivo, funcion, entrada, codigo] = b;
    const puntos = [];
    for (let i = 0; i < codigo.length; i += 1) {
      const tipo = codigo[i] % 4;
      const punto = { linea: Math.floor(codigo[i] / 4), tipo, destino: -1, grupo: puntos.length, fin: true };
      if (tipo === LLAMADA) {
        i += 1;
        punto.destino = codigo[i] - 1;
      }
      const antes = puntos[puntos.length - 1];
      if (antes && antes.linea === punto.linea) {
        antes.fin = false;
        punto.grupo = antes.grupo;
      }
      puntos.push(punto);
    }
    const mostrado = archivo >= 0 && typeof tabla.archivos[archivo].texto === 'string';
    return { archivo, mostrado, funcion, entrada: entrada === 1, puntos };
  });
  leidas.set(tabla, bloques);
  return bloques;
}

// A visit: the file and line, the copy of memory after it, how much had been written by
// then. The copies are shared between visits: memory only changes at a store to the stack.
export const CAMPOS_DE_VISITA = 3;

// What a callback noted is, besides a block begun (its number).
const GUARDADO_EN_LA_PILA = -1;
const GUARDADO_FUERA = -2;
const FIN = -3;
const CIERRE = -4;

// A step closed: its visits and copies (`visitas` and `fotos`, null where the replay lost its
// way), replayed when first read.
class PasoPorLeer {
  constructor(ponerAlDia) {
    this.ponerAlDia = ponerAlDia;
    this.hecho = undefined;
  }

  leido() {
    if (this.hecho === undefined) this.ponerAlDia();
    return this.hecho;
  }

  get visitas() {
    return this.leido()?.visitas ?? null;
  }

  get fotos() {
    return this.leido()?.fotos ?? null;
  }
}

// `dameTabla()` gives the table, read when the first callbacks are replayed.
export function nuevoRecorrido(dameTabla, largo) {
  let bloques = null;
  let foto = () => null;
  let marcos = []; // { bloque, pos, dentro, emitido }: the calls under way, innermost last
  let visitas = [];
  let fotos = [];
  let sucia = true;
  let perdido = false; // a callback the table did not foresee: the steps from it on are not shown
  // The callbacks are noted as they come and replayed later, when told to (`repasar`) or when a
  // step's lines are first asked for: the program runs on, and is ready for a line, without
  // waiting for the replay. Three numbers each: what came, how much
  // had been written, and which copy of memory is memory then. A copy is taken at the first
  // callback after a store to the stack (every store of the code that writes it is called
  // back).
  let notas = new Int32Array(3 * 1024);
  let cuantas = 0;
  let copias = [];
  let copiar = true;
  let memoriaEntonces = null;
  let escritoEntonces = 0;
  const pendientes = []; // the steps closed and not replayed yet, in order

  function visitar(bloque, linea) {
    if (!bloque.mostrado || linea === 0) return;
    if (sucia || fotos.length === 0) {
      fotos.push(memoriaEntonces);
      sucia = false;
    }
    const n = visitas.length;
    // The same line again at once (a loop's test and its step on one line): one visit.
    if (n > 0 && visitas[n - CAMPOS_DE_VISITA] === bloque.archivo * 65536 + linea) {
      visitas[n - 2] = fotos.length - 1;
      visitas[n - 1] = escritoEntonces;
      return;
    }
    visitas.push(bloque.archivo * 65536 + linea, fotos.length - 1, escritoEntonces);
  }

  // The point the frame is at has run: its line is visited if it ends it and was not
  // visited as a call began.
  function pasar(marco) {
    const punto = marco.bloque.puntos[marco.pos];
    marco.pos += 1;
    marco.dentro = false;
    if (punto.fin && marco.emitido !== punto.grupo) visitar(marco.bloque, punto.linea);
  }

  // Up to the next point of a kind (a store, a call of the function): those before it ran;
  // it is under way. False where the block has none ahead.
  function hasta(marco, cumple) {
    if (marco.dentro) pasar(marco);
    let i = marco.pos;
    const { puntos } = marco.bloque;
    while (i < puntos.length && !cumple(puntos[i])) i += 1;
    if (i === puntos.length) return false;
    while (marco.pos < i) pasar(marco);
    marco.dentro = true;
    return true;
  }

  // The rest of the block ran (the next block has begun, or the function returned).
  function acabar(marco) {
    while (marco.pos < marco.bloque.puntos.length) pasar(marco);
  }

  // Whether the frame can have returned unseen: nothing but lines left before its return.
  function puedeHaberVuelto(marco) {
    const { puntos } = marco.bloque;
    for (let i = marco.dentro ? marco.pos + 1 : marco.pos; i < puntos.length; i += 1) {
      if (puntos[i].tipo === RETORNO) return true;
      if (puntos[i].tipo !== LINEA) return false;
    }
    return false;
  }

  function volver() {
    acabar(marcos.pop());
    const llamador = marcos[marcos.length - 1];
    if (llamador && llamador.dentro) pasar(llamador);
  }

  // Whether the frame has a point of a kind ahead of it (past the one under way, which
  // `hasta` passes first).
  function tieneAdelante(marco, cumple) {
    const { puntos } = marco.bloque;
    for (let i = marco.dentro ? marco.pos + 1 : marco.pos; i < puntos.length; i += 1) if (cumple(puntos[i])) return true;
    return false;
  }

  // The frames on top that returned unseen (none of the kind a callback needs ahead, nothing
  // but lines before their return) let go, down to `minimo` of them.
  function soltarLosVueltos(cumple, minimo) {
    while (marcos.length > minimo && !tieneAdelante(marcos[marcos.length - 1], cumple)
           && puedeHaberVuelto(marcos[marcos.length - 1])) volver();
  }

  function entrarEnBloque(numero) {
    if (perdido) return;
    const nuevo = bloques[numero];
    if (!nuevo) {
      perdido = true;
      return;
    }
    if (nuevo.entrada) {
      // A call: from the frame on top, if it calls this function next; else from code with
      // no callbacks, once the frames that have returned unseen are let go.
      const llama = (p) => p.tipo === LLAMADA && (p.destino === nuevo.funcion || p.destino === -1);
      soltarLosVueltos(llama, 0);
      const llamador = marcos[marcos.length - 1];
      if (llamador && hasta(llamador, llama)) {
        const punto = llamador.bloque.puntos[llamador.pos];
        if (nuevo.mostrado && llamador.emitido !== punto.grupo) {
          visitar(llamador.bloque, punto.linea);
          llamador.emitido = punto.grupo;
        }
      }
      marcos.push({ bloque: nuevo, pos: 0, dentro: false, emitido: -1 });
      return;
    }
    // The next block of a function under way: the calls above it have returned.
    let i = marcos.length - 1;
    while (i >= 0 && marcos[i].bloque.funcion !== nuevo.funcion) i -= 1;
    if (i < 0) {
      perdido = true;
      return;
    }
    while (marcos.length - 1 > i) volver();
    const marco = marcos[i];
    acabar(marco);
    marco.bloque = nuevo;
    marco.pos = 0;
    marco.dentro = false;
    marco.emitido = -1;
  }

  function antesDeGuardar(dePila) {
    if (perdido) return;
    // A store of the frame on top, or of its caller once it has returned unseen (its last
    // block held no more than its return).
    const guarda = (p) => p.tipo === GUARDADO;
    soltarLosVueltos(guarda, 1);
    const marco = marcos[marcos.length - 1];
    if (!marco || !hasta(marco, guarda)) {
      perdido = true;
      return;
    }
    if (dePila) sucia = true;
  }

  // The innermost shown line under way (a call the program is in: waiting for a line, or
  // ended inside it) is the last one visited.
  function alFinal() {
    for (let i = marcos.length - 1; i >= 0; i -= 1) {
      const marco = marcos[i];
      if (!marco.bloque.mostrado) continue;
      if (marco.dentro) visitar(marco.bloque, marco.bloque.puntos[marco.pos].linea);
      return;
    }
  }

  // The program ended: what ran up to its end, the frames that returned (nothing but lines
  // up to their return) let go.
  function alTerminar() {
    if (perdido) return;
    while (marcos.length > 0) {
      const marco = marcos[marcos.length - 1];
      if (marco.dentro || !puedeHaberVuelto(marco)) {
        while (marco.pos < marco.bloque.puntos.length && marco.bloque.puntos[marco.pos].tipo === LINEA
               && !marco.dentro) pasar(marco);
        break;
      }
      volver();
    }
  }

  // The step ends: its visits, flat (CAMPOS_DE_VISITA numbers each: file × 65536 + line, the
  // copy of memory, how much was written), and the copies; null where the replay lost its way.
  function cerrar() {
    if (perdido) return null;
    alFinal();
    const paso = { visitas: Int32Array.from(visitas), fotos };
    visitas = [];
    fotos = [];
    sucia = true;
    return paso;
  }

  function anotar(que) {
    if (copiar) {
      copias.push(foto());
      copiar = false;
    }
    if (cuantas + 3 > notas.length) {
      const mas = new Int32Array(notas.length * 2);
      mas.set(notas);
      notas = mas;
    }
    notas[cuantas] = que;
    notas[cuantas + 1] = largo();
    notas[cuantas + 2] = copias.length - 1;
    cuantas += 3;
  }

  // Every callback noted so far replayed; the last copy is still memory now.
  function ponerAlDia() {
    bloques ??= leerTabla(dameTabla());
    for (let i = 0; i < cuantas; i += 3) {
      const que = notas[i];
      escritoEntonces = notas[i + 1];
      memoriaEntonces = copias[notas[i + 2]];
      if (que >= 0) entrarEnBloque(que);
      else if (que === GUARDADO_EN_LA_PILA || que === GUARDADO_FUERA) antesDeGuardar(que === GUARDADO_EN_LA_PILA);
      else if (que === FIN) alTerminar();
      else pendientes.shift().hecho = cerrar();
    }
    cuantas = 0;
    copias = copias.slice(-1);
  }

  return {
    iniciar(leerPila) {
      foto = leerPila;
    },
    bloque(numero) {
      anotar(numero);
    },
    guardado(dePila) {
      anotar(dePila ? GUARDADO_EN_LA_PILA : GUARDADO_FUERA);
      if (dePila) copiar = true;
    },
    terminado() {
      anotar(FIN);
    },
    // What was noted replayed now.
    repasar: ponerAlDia,
    // The step ends: its lines, as `cerrar` makes them, once they are replayed.
    cerrarPaso() {
      anotar(CIERRE);
      const paso = new PasoPorLeer(ponerAlDia);
      pendientes.push(paso);
      return paso;
    },
  };
}
