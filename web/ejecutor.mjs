// Runs pila.wasm, the program built for WASI (preview 1) and transformed by binaryen's
// Asyncify, with standard streams of the caller's: a read that finds no input waiting
// unwinds the program, waits for the next bytes, and rewinds it into the same read, so the
// program blocks as it does on a terminal while the page stays live. No page around it:
// the page, and the tests under Node, use the same module.
//
//   const estado = await ejecutar(modulo, { leer, escribir, argumentos, mirar });
//
// `modulo` is the compiled WebAssembly.Module; `leer()` returns (or promises) the next bytes
// of standard input as a Uint8Array, or null at end of input; `escribir(bytes, fd)` takes
// each write to standard output (1) or standard error (2) the moment it is made. The result
// is the program's exit status.
//
// `mirar({ valores, tope, cantidad })`, where the module tells where its stack lives (the
// page's build does), is shown the stack each time the program waits for input and once it
// has ended: the 11 slots as the program's memory holds them (slot 0 the bottom; those above
// the top keep what they last held), the index of the top (-1 when it is empty) and the
// count of values. It is a copy: nothing here writes the program's memory but its reads.
//
// `trazar`, for the page's build, whose code calls back as it runs (recorrido.js), is told
// `iniciar(leerPila)` once, with what reads the stack as `mirar` is shown it, then each
// block of code begun (`bloque(numero)`) and each store about to be made (`guardado(dePila)`:
// whether to the stack), in the order the program makes them, and `terminado()` once it has
// ended, before `mirar` is.

const EXITO = 0;
const ERROR_BADF = 8;
const ERROR_INVAL = 28;
const TIPO_DISPOSITIVO_DE_CARACTERES = 2;

// Where Asyncify keeps the unwound call stack: a page of memory of its own, grown past
// everything the program has (it allocates nothing on the heap).
const PILA_DE_ASYNCIFY = 64 * 1024;

const DESENROLLANDO = 1;
const REENROLLANDO = 2;

class Salida {
  constructor(estado) {
    this.estado = estado;
  }
}

export async function ejecutar(modulo, { leer, escribir, argumentos = [], mirar, trazar }) {
  const args = ['pila', ...argumentos].map((a) => new TextEncoder().encode(`${a}\0`));
  let instancia;
  let memoria;
  let datos = 0; // the Asyncify data structure, once the memory is grown
  let espera = null; // the promise of input a read is waiting for
  let pendiente = null; // bytes read but not yet taken by the program
  let agotada = false;
  // Callbacks are taken from the program's start; not while Asyncify rewinds into a read
  // (that runs no code of the program's again), nor from the calls made here to find the
  // stack.
  let siguiendo = false;

  const vista = () => new DataView(memoria.buffer);
  const bytes = () => new Uint8Array(memoria.buffer);

  // The buffers of an iovec array.
  function* trozos(iovs, cuantos) {
    const v = vista();
    for (let i = 0; i < cuantos; i += 1) {
      yield [v.getUint32(iovs + 8 * i, true), v.getUint32(iovs + 8 * i + 4, true)];
    }
  }

  function desenrollar(promesa) {
    espera = promesa;
    vista().setInt32(datos, datos + 8, true);
    vista().setInt32(datos + 4, datos + PILA_DE_ASYNCIFY, true);
    instancia.exports.asyncify_start_unwind(datos);
  }

  const wasi = {
    args_sizes_get(cuantos, tamano) {
      vista().setUint32(cuantos, args.length, true);
      vista().setUint32(tamano, args.reduce((n, a) => n + a.length, 0), true);
      return EXITO;
    },
    args_get(punteros, texto) {
      let destino = texto;
      args.forEach((a, i) => {
        vista().setUint32(punteros + 4 * i, destino, true);
        bytes().set(a, destino);
        destino += a.length;
      });
      return EXITO;
    },
    // Each standard stream is a character device with no seeking: a terminal.
    fd_fdstat_get(fd, estado) {
      if (fd > 2) return ERROR_BADF;
      const v = vista();
      for (let i = 0; i < 24; i += 1) v.setUint8(estado + i, 0);
      v.setUint8(estado, TIPO_DISPOSITIVO_DE_CARACTERES);
      return EXITO;
    },
    fd_write(fd, iovs, cuantos, escritos) {
      if (fd !== 1 && fd !== 2) return ERROR_BADF;
      let total = 0;
      for (const [desde, largo] of trozos(iovs, cuantos)) {
        escribir(bytes().slice(desde, desde + largo), fd);
        total += largo;
      }
      vista().setUint32(escritos, total, true);
      return EXITO;
    },
    fd_read(fd, iovs, cuantos, leidos) {
      if (instancia.exports.asyncify_get_state() === REENROLLANDO) {
        instancia.exports.asyncify_stop_rewind();
        siguiendo = trazar !== undefined;
      } else if (fd !== 0) {
        return ERROR_BADF;
      } else if (pendiente === null && !agotada) {
        // Nothing waiting: unwind now, and come back into this call once bytes arrive.
        mostrarPila();
        desenrollar(Promise.resolve(leer()).then((llegado) => {
          if (llegado === null || llegado === undefined) agotada = true;
          else pendiente = llegado;
        }));
        return EXITO;
      }
      let total = 0;
      for (const [desde, largo] of trozos(iovs, cuantos)) {
        if (pendiente === null) break;
        const parte = pendiente.subarray(0, largo);
        bytes().set(parte, desde);
        total += parte.length;
        pendiente = parte.length < pendiente.length ? pendiente.subarray(parte.length) : null;
      }
      vista().setUint32(leidos, total, true);
      return EXITO;
    },
    // Only a non-blocking stream is waited on, and these streams always block: every
    // subscription is reported ready at once.
    poll_oneoff(entradas, eventos, cuantas, hechos) {
      if (cuantas === 0) return ERROR_INVAL;
      const v = vista();
      for (let i = 0; i < cuantas; i += 1) {
        const evento = eventos + 32 * i;
        for (let j = 0; j < 32; j += 1) v.setUint8(evento + j, 0);
        v.setBigUint64(evento, v.getBigUint64(entradas + 48 * i, true), true);
        v.setUint8(evento + 10, v.getUint8(entradas + 48 * i + 8));
      }
      v.setUint32(hechos, cuantas, true);
      return EXITO;
    },
    proc_exit(estado) {
      throw new Salida(estado);
    },
  };

  // Made at once, not awaited: the program then runs to its first read in this same task,
  // and a page shows the first menu in its first frame.
  const enLaPila = (donde) => lugar !== null && (donde === lugar.tope || donde === lugar.cantidad
    || (donde >= lugar.valores && donde < lugar.valores + 4 * lugar.casillas));
  const delRastro = {
    bloque(numero) {
      if (siguiendo) trazar.bloque(numero);
    },
    guardado(donde) {
      if (siguiendo) trazar.guardado(enLaPila(donde));
    },
  };
  instancia = new WebAssembly.Instance(modulo, { wasi_snapshot_preview1: wasi, pila: delRastro });
  memoria = instancia.exports.memory;
  datos = memoria.grow(PILA_DE_ASYNCIFY / 65536 + 1) * 65536;
  // Where the store, its top and its count are, and how many slots it has: fixed for the
  // whole run.
  const {
    direccion_de_pila: pila, direccion_de_tope: tope, direccion_de_cantidad: cantidad, casillas_de_pila: casillas,
  } = instancia.exports;
  const lugar = mirar && pila && tope && cantidad && casillas
    ? { valores: pila(), tope: tope(), cantidad: cantidad(), casillas: casillas() }
    : null;

  function leerPila() {
    const v = vista();
    const valores = [];
    for (let i = 0; i < lugar.casillas; i += 1) valores.push(v.getInt32(lugar.valores + 4 * i, true));
    return { valores, tope: v.getInt32(lugar.tope, true), cantidad: v.getInt32(lugar.cantidad, true) };
  }
  function mostrarPila() {
    if (lugar) mirar(leerPila());
  }
  if (trazar) trazar.iniciar(lugar ? leerPila : () => null);

  let estado = 0;
  try {
    siguiendo = trazar !== undefined;
    for (;;) {
      instancia.exports._start();
      if (instancia.exports.asyncify_get_state() !== DESENROLLANDO) break;
      instancia.exports.asyncify_stop_unwind();
      await espera;
      espera = null;
      siguiendo = false;
      instancia.exports.asyncify_start_rewind(datos);
    }
  } catch (error) {
    if (!(error instanceof Salida)) throw error;
    estado = error.estado;
  }
  siguiendo = false;
  if (trazar) trazar.terminado();
  mostrarPila();
  return estado;
}
