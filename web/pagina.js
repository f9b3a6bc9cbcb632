// The page: wires the program (ejecutor.mjs, whose code comes before this one in the page)
// to the transcript, the input line, its controls, the steps and the picture of the stack.
// What the program writes is shown as it writes it, CR LF as a line break. What is typed is
// handed to the program a line at a time, as a terminal in canonical mode does, and echoed
// into the transcript when the program takes it: lines pasted together are taken one after
// another, each after the prompt it answers.
//
// A session is the lines given and, for each step (the program waiting after k lines, or
// ended), what it had written by then and a copy of its stack as its memory held it. Any
// step can be shown again; a line typed at an earlier step drops the later ones, and the
// program is run again, unseen, on the lines kept, to wait where the step shows it. Every
// line is kept in the address (#s=...&paso=K&c=...), so that the address replays the session,
// and each change of it (a line typed at an earlier step, the end of input, a fresh run) is an
// entry of the browser's history, so that Back, and "Deshacer", bring the one before it back.

const programa = document.getElementById('programa');
const aviso = document.getElementById('aviso');
const alerta = document.getElementById('alerta');
const alertaTexto = document.getElementById('alerta-texto');
const loLeido = document.getElementById('lo-leido');
const abrirLoLeido = document.getElementById('abrir-lo-leido');
const instruccion = document.getElementById('instruccion');
const terminal = document.getElementById('terminal');
const registro = document.getElementById('registro');
const actual = document.getElementById('actual');
const linea = document.getElementById('linea');
const entrada = document.getElementById('entrada');
const enviarBoton = document.getElementById('enviar');
const fin = document.getElementById('fin');
const estado = document.getElementById('estado');
const significado = document.getElementById('significado');
const otra = document.getElementById('otra');
const deshacer = document.getElementById('deshacer');
const reproducir = document.getElementById('reproducir');
const velocidad = document.getElementById('velocidad');
const queHizo = document.getElementById('que-hizo');
const anuncio = document.getElementById('anuncio');
const rango = document.getElementById('paso');
const enPalabras = document.getElementById('en-palabras');
const notaDelPaso = document.getElementById('nota-del-paso');
const noLeidas = document.getElementById('no-leidas');
const saltos = {
  primero: document.getElementById('primero'),
  anterior: document.getElementById('anterior'),
  siguiente: document.getElementById('siguiente'),
  ultimo: document.getElementById('ultimo'),
};
const copiar = document.getElementById('copiar');
const copiado = document.getElementById('copiado');
const aMano = document.getElementById('a-mano');
const direccion = document.getElementById('direccion');
const lista = document.getElementById('pila');
const casillas = [...lista.children].reverse(); // slot 0 first
// Each count in two parts: "tope = 3", kept on one line, and " (antes 4)", which may wrap.
const [topeEscrito, topeAntes] = document.getElementById('tope').children;
const [cantidadEscrita, cantidadAntes] = document.getElementById('cantidad').children;

// The transcript keeps its latest lines only, as a terminal's scrollback does: blocks of
// LINEAS_POR_TROZO lines, at most TROZOS_GUARDADOS of them (2,560 lines).
const LINEAS_POR_TROZO = 64;
const TROZOS_GUARDADOS = 40;
// Lines already queued are taken in runs of at most this long (ms), each followed by a
// turn of the browser's, so that a long paste never freezes the page.
const TURNO = 25;
// The address is brought up to date at most this often (ms): browsers refuse a flood of
// history changes.
const PAUSA_DEL_ENLACE = 250;
// A session's address: its lines, each ended by a dot (a dot typed is %2E), then the step
// shown, the end of input, and last a check of all before it, so that an address cut
// anywhere is told from a whole one. The page's first addresses (#entrada=, each line end
// %0A) still open as they did.
const PREFIJO_DEL_ENLACE = '#s=';
const PREFIJO_ANTIGUO = '#entrada=';

const SIGNIFICADOS = {
  0: 'La ejecución terminó.',
  106: 'Lo escrito no es un número.',
};
const FALLA = 'Falló la entrada o la salida del programa.';
const PIDE_OPCION = 'Escriba el número de una opción del menú y pulse Enter o «Enviar».';
const PIDE_DATO = 'Escriba el número que se apila y pulse Enter o «Enviar».';

programa.hidden = false;
// At once, not by autofocus (which Chromium applies only at the next frame): keys typed
// from the moment the page starts go to the input.
entrada.focus();
const texto = document.createTextNode('');
linea.append(texto);

// The session.
let lineas = []; // every line given, as typed, with its LF (none for Ctrl-D on typed text); null is end of input
let pasos = []; // pasos[k]: the stack as memory held it when the program waited after k lines (the last one: ended)
let transcripcion = ''; // all the program wrote, and the lines echoed, CR LF as LF
let finDelPaso = []; // finDelPaso[k]: how much of it there was at step k
let terminado = null; // once the run ended: { paso, resultado } or { paso, falla }
let visto = null; // the step shown, or null: the latest, following the program
let pasoPedido = null; // the step an address asks for, shown once its lines are replayed

// The address: every line given, encoded, and where each one ends in it.
let enlace = '';
let finesDelEnlace = [];
let restoDelEnlace = ''; // a last piece with no LF, in the input as the address gave it
let enlaceIlegible = false; // an address that could not be read stays until the visitor types
let enlacePendiente = null;
let loQueSeLeyo = null; // what a cut address still held, offered in the alert: its whole lines and the step it asked for
let cargada = null; // the address of the session shown, as it was last written or opened
// Which entry of the history this is: how many changes of the session came before it.
let cambiosAntes = history.state?.cambios ?? 0;

// The run: the program, working through the session's lines.
let modulo = null; // the compiled program, once it compiled
let generacion = 0; // which run is the current one; an older one is left waiting for ever
let decodificador;
let cola = []; // lines given that the program has not taken yet
let tomadas = 0; // lines the program has taken
let callar = 0; // steps already in the session: the run goes through them unseen
let esperando = null; // the program's read waiting for input
let retorno = ''; // a CR written last, held until what follows it is seen
let inicioDelTurno = 0;

// The transcript on the page: a stretch of it that ends where the step shown ends, its whole
// lines in blocks of LINEAS_POR_TROZO (so that a new line lays out only its block), the
// unfinished one beside the input.
let bloques = []; // { elemento, desde, hasta, lineas }: the whole lines transcripcion[desde, hasta)
let lineasMostradas = 0;
let mostradoHasta = 0;
let cuadroPedido = false;
let pasosPorDibujar = false; // a step was added: the picture and the range are to be brought up to date
let alCursor = true; // a line was given: once the program waits, the input is brought into view
let anunciarSalida = false; // a line was given: once the program waits, what it wrote is announced

const VENTANA = LINEAS_POR_TROZO * TROZOS_GUARDADOS;

// Brings the page to the end of the step shown (or of all there is): a few lines added or
// taken off its end cost what they lay out, however long the session; a jump further than
// the transcript keeps lays out as much as it keeps.
function volcar() {
  const objetivo = visto === null ? transcripcion.length : finDelPaso[Math.min(visto, finDelPaso.length - 1)] ?? 0;
  if (objetivo === mostradoHasta) return;
  const hasta = transcripcion.lastIndexOf('\n', objetivo - 1) + 1;
  if (objetivo < mostradoHasta) recortar(hasta);
  extender(hasta);
  texto.data = transcripcion.slice(hasta, objetivo);
  mostradoHasta = objetivo;
}

// The whole lines shown end at `hasta`, which is before their end.
function recortar(hasta) {
  while (bloques.length > 0 && bloques[bloques.length - 1].desde >= hasta) quitarBloque(bloques.pop());
  const ultimo = bloques[bloques.length - 1];
  if (ultimo && ultimo.hasta > hasta) {
    lineasMostradas -= ultimo.lineas;
    ultimo.elemento.textContent = transcripcion.slice(ultimo.desde, hasta);
    ultimo.hasta = hasta;
    ultimo.lineas = contarLineas(ultimo.desde, hasta);
    lineasMostradas += ultimo.lineas;
  }
  // Too little left to scroll back through, where there is more: laid out anew.
  if (bloques.length > 0 && bloques[0].desde > 0 && lineasMostradas < VENTANA / 4) {
    while (bloques.length > 0) quitarBloque(bloques.pop());
  }
}

// Whole lines up to `hasta` after those shown: the latest VENTANA of them at most.
function extender(hasta) {
  let desde = bloques.length > 0 ? bloques[bloques.length - 1].hasta : null;
  if (desde !== null && desde >= hasta) return;
  if (desde === null || contarLineas(desde, hasta, VENTANA + 1) > VENTANA) {
    while (bloques.length > 0) quitarBloque(bloques.pop());
    desde = inicioDeLaVentana(hasta);
  }
  while (desde < hasta) {
    let bloque = bloques[bloques.length - 1];
    if (!bloque || bloque.lineas === LINEAS_POR_TROZO) bloque = abrirBloque(desde);
    let fin = desde;
    let lineas = 0;
    while (fin < hasta && bloque.lineas + lineas < LINEAS_POR_TROZO) {
      fin = transcripcion.indexOf('\n', fin) + 1;
      lineas += 1;
    }
    bloque.elemento.append(transcripcion.slice(desde, fin));
    bloque.hasta = fin;
    bloque.lineas += lineas;
    lineasMostradas += lineas;
    desde = fin;
  }
}

function abrirBloque(desde) {
  const elemento = document.createElement('div');
  elemento.className = 'trozo';
  registro.insertBefore(elemento, actual);
  const bloque = { elemento, desde, hasta: desde, lineas: 0 };
  bloques.push(bloque);
  if (bloques.length > TROZOS_GUARDADOS) quitarBloque(bloques.shift());
  return bloque;
}

function quitarBloque(bloque) {
  bloque.elemento.remove();
  lineasMostradas -= bloque.lineas;
}

// How many line ends transcripcion[desde, hasta) holds, counting no further than `tope`.
function contarLineas(desde, hasta, tope = Infinity) {
  let cuantas = 0;
  for (let i = transcripcion.indexOf('\n', desde); i !== -1 && i < hasta && cuantas < tope; i = transcripcion.indexOf('\n', i + 1)) {
    cuantas += 1;
  }
  return cuantas;
}

// Where the latest VENTANA whole lines before `hasta` begin.
function inicioDeLaVentana(hasta) {
  let inicio = hasta;
  for (let n = 0; n < VENTANA && inicio > 0; n += 1) inicio = transcripcion.lastIndexOf('\n', inicio - 2) + 1;
  return inicio;
}

function vaciarRegistro() {
  while (bloques.length > 0) quitarBloque(bloques.pop());
  texto.data = '';
  mostradoHasta = 0;
}

// The step whose state is shown: the one asked for, or the latest there is.
function pasoMostrado() {
  return Math.min(visto ?? lineas.length, pasos.length - 1);
}

// The last step: one a line the program read. Lines given after it ended were never read:
// they are no steps (they stay in the address, and are shown as not read).
function ultimoPaso() {
  return terminado !== null && !terminado.falla ? Math.min(terminado.paso, lineas.length) : lineas.length;
}

// Attributes and texts are set only where they change: a step, like an answer, then lays out
// no more than what it changed.
function ponerAtributo(elemento, nombre, valor) {
  if (valor === null) {
    if (elemento.hasAttribute(nombre)) elemento.removeAttribute(nombre);
  } else if (elemento.getAttribute(nombre) !== valor) {
    elemento.setAttribute(nombre, valor);
  }
}

function ponerTexto(elemento, valor) {
  if (elemento.textContent !== valor) elemento.textContent = valor;
}

function dibujar() {
  const k = pasoMostrado();
  if (k < 0) {
    // No program yet, or none that ran: no memory to show.
    for (const casilla of casillas) {
      ponerTexto(casilla, '');
      for (const atributo of ['data-resto', 'aria-current', 'data-cambiada', 'aria-label']) ponerAtributo(casilla, atributo, null);
    }
    ponerAtributo(lista, 'data-tope', null);
    ponerAtributo(lista, 'aria-owns', null);
    for (const parte of [topeEscrito, topeAntes, cantidadEscrita, cantidadAntes]) ponerTexto(parte, '');
    ponerTexto(queHizo, '');
    return;
  }
  const { valores, tope, cantidad } = pasos[k];
  const antes = k > 0 ? pasos[k - 1] : null;
  // The slot the line wrote (a push: the new top) or took off the stack (a pop: the old top).
  let cambiada = -1;
  if (antes !== null && tope > antes.tope) cambiada = tope;
  else if (antes !== null && tope < antes.tope) cambiada = antes.tope;
  casillas.forEach((casilla, i) => {
    const enLaPila = i <= tope;
    ponerTexto(casilla, enLaPila ? String(valores[i]) : '');
    // What memory still holds above the top: shown faded, and not as part of the stack.
    ponerAtributo(casilla, 'data-resto', enLaPila ? null : String(valores[i]));
    ponerAtributo(casilla, 'aria-current', i === tope ? 'true' : null);
    ponerAtributo(casilla, 'data-cambiada', i === cambiada ? 'true' : null);
    ponerAtributo(casilla, 'aria-label', enLaPila
      ? `casilla ${i}: ${numero(valores[i])}${i === tope ? ', el tope' : ''}`
      : `casilla ${i}, fuera de la pila: guarda ${numero(valores[i])}`);
  });
  ponerTexto(queHizo, fraseDelPaso(k));
  ponerAtributo(lista, 'data-tope', String(tope));
  // Read as the stack is: from its top down to slot 0, and only then the slots above the top.
  const orden = [...casillas.slice(0, tope + 1).reverse(), ...casillas.slice(tope + 1).reverse()];
  ponerAtributo(lista, 'aria-owns', orden.map((casilla) => casilla.id).join(' '));
  const movido = (previo, ahora) => (antes !== null && previo !== ahora ? ` (antes ${previo})` : '');
  ponerTexto(topeEscrito, `tope = ${tope}`);
  ponerTexto(topeAntes, movido(antes?.tope, tope));
  ponerTexto(cantidadEscrita, `cantidad = ${cantidad}`);
  ponerTexto(cantidadAntes, movido(antes?.cantidad, cantidad));
  ponerAtributo(topeEscrito.parentElement, 'data-movido', antes !== null && antes.tope !== tope ? '' : null);
}

// A number as the sentences say it: with a minus sign, which is read as one.
const numero = (valor) => String(valor).replace('-', '\u2212');

// A token as the program reads a number (console/numero.cpp): its value, or `fuera` where it
// is a number beyond 32 bits, or null where it is none. `patron` marks a hexadecimal one whose
// pattern is read in two's complement (its value negative).
function leerNumero(token) {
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
// The first token of a line given, as the program takes it.
const primerToken = (dada) => /^[\x00-\x20]*([^\x00-\x20]{1,32})/.exec(dada ?? '')?.[1] ?? null;

// What the program wrote on taking the line of step k (k > 0), its echo left out.
function escritoEnElPaso(k) {
  const dada = lineas[k - 1];
  const escrito = transcripcion.slice(finDelPaso[k - 1], finDelPaso[k]);
  return dada !== null && escrito.startsWith(dada) ? escrito.slice(dada.length) : escrito;
}

// What step k did, in a sentence, read from what the page keeps of the run: memory before and
// after its line, what the program wrote on taking it, and what it waits for then.
function fraseDelPaso(k) {
  const ahora = pasos[k];
  const final = terminado !== null && !terminado.falla && k === terminado.paso;
  const resultado = final ? `el programa terminó con estado ${terminado.resultado}.` : '';
  if (k === 0) return `Paso 0: el programa escribe su menú${final ? `; ${resultado}` : ' y espera una opción.'}`;
  const antes = pasos[k - 1];
  const dada = lineas[k - 1];
  const escrito = escritoEnElPaso(k);
  const delTope = /El dato del tope es (\S+)/.exec(escrito);
  const dicha = dada === null ? '' : `«${dada.replace(/\n$/, '')}»`;
  const token = primerToken(dada);
  const leido = token === null ? null : leerNumero(token);
  let que;
  if (ahora.tope > antes.tope) {
    const valor = ahora.valores[ahora.tope];
    // Where the number was typed otherwise than it is written, what was typed; the end of
    // input, which the program reads as a 0.
    let como = '';
    if (dada === null) como = ' (el fin de la entrada, que el programa lee como un 0)';
    else if (token !== String(valor)) como = ` (escrito «${token}»${leido?.patron ? ', que en complemento a dos vale ' + numero(valor) : ''})`;
    que = `apilar ${numero(valor)}${como} en la casilla ${ahora.tope}. Cantidad ${antes.cantidad} → ${ahora.cantidad}.`;
  } else if (ahora.tope < antes.tope) {
    que = `desapilar. Tope ${numero(antes.tope)} → ${numero(ahora.tope)}; el ${numero(ahora.valores[antes.tope])} queda en la casilla ${antes.tope}, fuera de la pila.`;
  } else if (dada === null) {
    que = 'fin de la entrada.';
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
  return final ? `Paso ${k}: ${que.replace(/[.:]$/, '')}; ${resultado}` : `Paso ${k}: ${que}`;
}

// The range, the step in words and what the input and the buttons show, for the step shown.
function ponerPasos() {
  const ultimo = ultimoPaso();
  const k = visto ?? ultimo;
  if (rango.max !== String(ultimo)) rango.max = String(ultimo);
  if (rango.value !== String(k)) rango.value = String(k);
  const palabras = `Paso ${k} de ${ultimo}`;
  ponerAtributo(rango, 'aria-valuetext', palabras);
  ponerTexto(enPalabras, palabras);
  ponerAtributo(saltos.primero, 'aria-disabled', String(k === 0));
  ponerAtributo(saltos.anterior, 'aria-disabled', String(k === 0));
  ponerAtributo(saltos.siguiente, 'aria-disabled', String(k === ultimo));
  ponerAtributo(saltos.ultimo, 'aria-disabled', String(k === ultimo));
  const acabado = terminado !== null && pasoMostrado() >= terminado.paso;
  notaDelPaso.hidden = visto === null || acabado;
  ponerNoLeidas(lineas.slice(ultimo));
  ponerControles(acabado);
}

// The lines given after the program ended, which it never read, each as typed.
const NO_LEIDAS_MOSTRADAS = 5;
function ponerNoLeidas(sobrantes) {
  noLeidas.hidden = sobrantes.length === 0;
  if (sobrantes.length === 0) return;
  const dichas = sobrantes.slice(0, NO_LEIDAS_MOSTRADAS)
    .map((una) => (una === null ? 'el fin de la entrada' : `«${una.replace(/\n$/, '')}»`));
  const mas = sobrantes.length > NO_LEIDAS_MOSTRADAS ? ` y ${sobrantes.length - NO_LEIDAS_MOSTRADAS} más` : '';
  const cuantas = sobrantes.length === 1 ? 'Una línea dada después del final no se leyó' : `${sobrantes.length} líneas dadas después del final no se leyeron`;
  ponerTexto(noLeidas, `${cuantas}: ${dichas.join(', ')}${mas}. Siguen en el enlace.`);
}

// The input and its buttons while the program waits at the step shown; the exit status and
// a fresh run once it has ended there.
function ponerControles(acabado) {
  const antes = entrada.hidden;
  entrada.hidden = acabado;
  enviarBoton.hidden = acabado;
  fin.hidden = acabado;
  otra.hidden = !acabado;
  // With the input gone, the transcript still scrolls from the keyboard.
  ponerAtributo(terminal, 'tabindex', acabado ? '0' : null);
  const entradaCerrada = visto === null && lineas.length > 0 && lineas[lineas.length - 1] === null;
  fin.disabled = entradaCerrada;
  enviarBoton.disabled = entradaCerrada;
  if (acabado) {
    if (terminado.falla) {
      ponerTexto(estado, `error: ${terminado.falla.message}`);
      ponerTexto(significado, 'El programa no pudo ejecutarse en este navegador.');
    } else {
      ponerTexto(estado, `estado de salida ${terminado.resultado}`);
      ponerTexto(significado, SIGNIFICADOS[terminado.resultado] ?? FALLA);
    }
  } else {
    ponerTexto(estado, '');
    ponerTexto(significado, '');
    ponerTexto(instruccion, texto.data.endsWith('Que dato? ') ? PIDE_DATO : PIDE_OPCION);
  }
  if (antes && !acabado && document.activeElement === otra) entrada.focus();
}

// Everything shown so far on the page: once a frame while the program runs on, and at once
// when it waits or ends (alDia). The end of the transcript is brought into view in the
// frame, the one place that lays the page out.
function ponerEnLaPagina() {
  volcar();
  if (pasosPorDibujar) {
    pasosPorDibujar = false;
    dibujar();
    ponerPasos();
  }
}

function alDia() {
  ponerEnLaPagina();
  pedirCuadro();
}

function pedirCuadro() {
  if (cuadroPedido) return;
  cuadroPedido = true;
  requestAnimationFrame(() => {
    cuadroPedido = false;
    ponerEnLaPagina();
    terminal.scrollTop = terminal.scrollHeight;
    // As a terminal does after a line typed: the cursor in sight (on a phone, below the
    // picture held at the top).
    if (alCursor && esperando !== null && document.activeElement === entrada) {
      alCursor = false;
      entrada.scrollIntoView({ block: 'nearest' });
    }
  });
}

// Shows step k (null or the last: the latest, following the program); stepped to by the
// visitor (`decir`), its sentence is announced.
function verPaso(k, decir = false) {
  const nuevo = k === null || k >= ultimoPaso() ? null : Math.max(0, k);
  visto = nuevo;
  volcar();
  pasosPorDibujar = true;
  alDia();
  anotarEnlace();
  if (decir) anunciar(queHizo.textContent);
}

// The one live region: what is new, and only that.
function anunciar(texto) {
  anuncio.textContent = anuncio.textContent === texto ? `${texto}\u00a0` : texto;
}

// What the program writes goes into the session, and onto the page when the latest step is
// shown; output while an earlier step is shown brings the latest back.
function mostrar(trozoDeTexto) {
  if (tomadas < callar) return;
  transcripcion += trozoDeTexto;
  if (visto !== null) {
    verPaso(null);
    return;
  }
  pedirCuadro();
}

function escribir(mia, bytes) {
  if (mia !== generacion) return;
  let nuevo = retorno + decodificador.decode(bytes, { stream: true });
  retorno = nuevo.endsWith('\r') ? '\r' : '';
  if (retorno) nuevo = nuevo.slice(0, -1);
  mostrar(nuevo.replaceAll('\r\n', '\n'));
}

// Each time the program waits, and once it has ended, a step: what it wrote since the last
// one, and its stack as memory holds it.
function mirar(mia, pila) {
  if (mia !== generacion || tomadas !== pasos.length) return;
  pasos.push(pila);
  finDelPaso.push(transcripcion.length);
  pasosPorDibujar = true;
}

const codificador = new TextEncoder();

// The next line, echoed as the program takes it.
function tomar() {
  const siguiente = cola.shift();
  tomadas += 1;
  if (siguiente === null) return null;
  mostrar(siguiente);
  return codificador.encode(siguiente);
}

const turno = () => new Promise((seguir) => { setTimeout(seguir, 0); });

// The program waits, or has ended: the page up to date, at the step an address asked for
// once its lines are replayed.
function alEsperar() {
  if (pasoPedido === null) {
    alDia();
    // After a line typed: what the program wrote on taking it.
    if (anunciarSalida && visto === null) {
      anunciarSalida = false;
      const k = pasos.length - 1;
      anunciar(k > 0 ? escritoEnElPaso(k).trim() : '');
    }
    return;
  }
  const k = pasoPedido;
  pasoPedido = null;
  verPaso(k);
  // Opened at a step: the steps in sight (below the picture held at the top, on a phone).
  requestAnimationFrame(() => { document.querySelector('.pasos').scrollIntoView({ block: 'nearest' }); });
}

function leer(mia) {
  if (mia !== generacion) return new Promise(() => {});
  if (cola.length === 0) {
    alEsperar();
    return new Promise((resolver) => { esperando = resolver; });
  }
  if (performance.now() - inicioDelTurno < TURNO) return tomar();
  return turno().then(() => {
    if (mia !== generacion) return new Promise(() => {});
    inicioDelTurno = performance.now();
    return tomar();
  });
}

// A line given by the visitor: at an earlier step, the later ones go first.
function dar(siguiente) {
  detener();
  // A line at an earlier step, or the end of input, changes the session: the one before it
  // stays in the history.
  const nueva = visto !== null || siguiente === null || enlaceIlegible;
  if (nueva && !enlaceIlegible) escribirEnlace();
  quitarAlerta();
  if (visto !== null) seguirDesde(visto);
  lineas.push(siguiente);
  if (siguiente !== null) {
    enlace += codificar(siguiente);
    restoDelEnlace = '';
  }
  finesDelEnlace.push(enlace.length);
  cola.push(siguiente);
  pasosPorDibujar = true;
  alCursor = true;
  anunciarSalida = true;
  if (nueva) escribirEnlace(true);
  else anotarEnlace();
  if (esperando) {
    const resolver = esperando;
    esperando = null;
    inicioDelTurno = performance.now();
    resolver(tomar());
  } else {
    pedirCuadro();
  }
}

// The session from step k on is dropped, and the program run again on the lines kept, unseen,
// to wait there for the next one.
function seguirDesde(k) {
  lineas = lineas.slice(0, k);
  finesDelEnlace = finesDelEnlace.slice(0, k);
  enlace = enlace.slice(0, k > 0 ? finesDelEnlace[k - 1] : 0);
  pasos = pasos.slice(0, k + 1);
  finDelPaso = finDelPaso.slice(0, k + 1);
  transcripcion = transcripcion.slice(0, finDelPaso[finDelPaso.length - 1] ?? 0);
  terminado = null;
  visto = null;
  correr();
}

// A line in the address: as encodeURIComponent writes it, a dot as %2E, its LF as a dot.
const codificar = (una) => (una.endsWith('\n')
  ? `${encodeURIComponent(una.slice(0, -1)).replaceAll('.', '%2E')}.`
  : encodeURIComponent(una).replaceAll('.', '%2E'));

// The check that ends an address: FNV-1a of all before it, eight hexadecimal digits.
function suma(texto) {
  let h = 0x811c9dc5;
  for (let i = 0; i < texto.length; i += 1) h = Math.imul(h ^ texto.charCodeAt(i), 0x01000193);
  return (h >>> 0).toString(16).padStart(8, '0');
}

// The address holds every line given, the step shown if it is not the latest, and whether
// the input was ended; it replays them when opened. A step moved through, or a line added,
// changes this entry of the history; a change of the session (`nueva`) makes a new one.
// At once where the last write is a pause old (a line typed, then a reload, keeps the line),
// else when the pause is over.
let escritoEn = -Infinity;
function anotarEnlace() {
  if (enlaceIlegible || enlacePendiente !== null) return;
  const falta = escritoEn + PAUSA_DEL_ENLACE - performance.now();
  if (falta <= 0) escribirEnlace();
  else enlacePendiente = setTimeout(escribirEnlace, falta);
}

function direccionDeLaSesion() {
  const cerrada = lineas.length > 0 && lineas[lineas.length - 1] === null;
  if (enlace === '' && restoDelEnlace === '' && visto === null && !cerrada) return '';
  let sesion = `${PREFIJO_DEL_ENLACE}${enlace}${codificar(restoDelEnlace)}`;
  if (visto !== null) sesion += `&paso=${visto}`;
  if (cerrada) sesion += '&fin';
  return `${sesion}&c=${suma(sesion)}`;
}

function escribirEnlace(nueva = false) {
  clearTimeout(enlacePendiente);
  enlacePendiente = null;
  escritoEn = performance.now();
  if (enlaceIlegible && !nueva) return;
  const fragmento = direccionDeLaSesion();
  const url = fragmento === '' ? location.pathname + location.search : fragmento;
  if (nueva && fragmento !== location.hash) {
    cambiosAntes += 1;
    history.pushState({ cambios: cambiosAntes }, '', url);
  } else if (fragmento !== location.hash || history.state?.cambios !== cambiosAntes) {
    history.replaceState({ cambios: cambiosAntes }, '', url);
  }
  cargada = location.href;
  ponerDeshacer();
}

// "Deshacer" has something to undo past this history entry's first.
function ponerDeshacer() {
  ponerAtributo(deshacer, 'aria-disabled', String(cambiosAntes === 0));
}

// The session an address holds: its lines as the visitor typed them (a last one with no LF
// stays in the input), the step asked for, and whether the input was ended. One cut short
// (or mangled) says so, with the lines it still holds; one that is not a session's holds none.
function leerEnlace() {
  const fragmento = location.hash;
  const campos = fragmento.slice(1).split('&');
  if (fragmento.startsWith(PREFIJO_DEL_ENLACE)) {
    const entero = enlaceEntero(fragmento);
    if (entero === null) {
      // A cut one offers the whole lines it still holds, at the step it asked for.
      const cortado = lineasLegibles(campos[0].slice(PREFIJO_DEL_ENLACE.length - 1));
      const paso = /^paso=(\d+)$/.exec(campos.find((uno) => uno.startsWith('paso=')) ?? '');
      return { cortado, pasoDelCortado: paso && Number(paso[1]) <= cortado.length ? Number(paso[1]) : null };
    }
    const enteros = entero.slice(1).split('&');
    const datos = enteros[0].slice(PREFIJO_DEL_ENLACE.length - 1);
    try {
      return leerPaso({ lineas: lineasDe(datos), fin: enteros.includes('fin') }, enteros);
    } catch {
      return { ilegible: lugarIlegible(datos) };
    }
  }
  if (fragmento !== '' && PREFIJO_DEL_ENLACE.startsWith(fragmento)) return { cortado: [] };
  // The page's first addresses: #entrada= and the lines with their LFs encoded, its fields
  // in any order.
  const entrada = campos.find((campo) => campo.startsWith(PREFIJO_ANTIGUO.slice(1)));
  if (entrada === undefined) return { lineas: [] };
  const codificado = entrada.slice(PREFIJO_ANTIGUO.length - 1);
  let tecleado;
  try {
    tecleado = decodeURIComponent(codificado);
  } catch {
    return { ilegible: lugarIlegible(codificado) };
  }
  return leerPaso({ lineas: tecleado.match(/[^\n]*\n|[^\n]+$/g) ?? [] }, campos);
}

// The address's session up to its check, where the check holds for it, or null. What mail and
// chat clients do to a link is undone where the check then holds: "&" written "&amp;",
// fields added after the check (utm_source=...) and punctuation after the link, the check in
// capitals, escapes in small letters, "+" for a space (the page writes one as %20), and "%"
// encoded again (%2524 for %24; the check tells it from a "%" typed in a line).
const ARREGLOS_DEL_ENLACE = [
  (texto) => texto.replace(/%[0-9a-f]{2}/gi, (escape) => escape.toUpperCase()),
  (texto) => texto.replaceAll('+', '%20'),
  (texto) => texto.replace(/%25([0-9A-Fa-f]{2})/g, '%$1'),
];
function enlaceEntero(fragmento) {
  const sinAmp = fragmento.replaceAll('&amp;', '&');
  const marca = /&c=([0-9A-Fa-f]{8})(?![0-9A-Za-z])/.exec(sinAmp);
  if (marca === null) return null;
  const sesion = sinAmp.slice(0, marca.index);
  const esperada = marca[1].toLowerCase();
  for (let elegidos = 0; elegidos < 1 << ARREGLOS_DEL_ENLACE.length; elegidos += 1) {
    const arreglada = ARREGLOS_DEL_ENLACE.reduce((texto, arreglo, i) => (elegidos & (1 << i) ? arreglo(texto) : texto), sesion);
    if (suma(arreglada) === esperada) return arreglada;
  }
  return null;
}

// The lines of an address's first field, each ended by a dot (a last piece with none stays
// in the input).
function lineasDe(datos) {
  const piezas = datos.split('.');
  const ultima = piezas.pop();
  const dadas = piezas.map((pieza) => `${decodeURIComponent(pieza)}\n`);
  if (ultima !== '') dadas.push(decodeURIComponent(ultima));
  return dadas;
}

// The whole lines a cut address still holds: those before its last dot that decode.
function lineasLegibles(datos) {
  const dadas = [];
  for (const pieza of datos.split('.').slice(0, -1)) {
    try {
      dadas.push(`${decodeURIComponent(pieza)}\n`);
    } catch {
      break;
    }
  }
  return dadas;
}

// The step an address asks for: a whole number from 0 to its count of lines, or it says so.
function leerPaso(sesion, campos) {
  const campo = campos.find((uno) => uno.startsWith('paso='));
  if (campo === undefined) return sesion;
  const pedido = campo.slice('paso='.length);
  const ultimo = sesion.lineas.filter((una) => una.endsWith('\n')).length + (sesion.fin ? 1 : 0);
  if (/^\d+$/.test(pedido) && Number(pedido) <= ultimo) return { ...sesion, paso: Number(pedido) };
  let dicho = pedido;
  try {
    dicho = decodeURIComponent(pedido);
  } catch { /* shown as it came */ }
  return { ...sesion, pasoMalo: `El enlace pide el paso «${dicho.slice(0, 24)}», que no es un paso de esta sesión (de 0 a ${ultimo}): se muestra el último.` };
}

// Where an encoded text stops being readable: a % without two hexadecimal digits, or a run of
// escapes that is not UTF-8.
function lugarIlegible(codificado) {
  const corte = /%(?![0-9A-Fa-f]{2})/.exec(codificado);
  let desde = corte ? corte.index : 0;
  if (corte) {
    // Back to the start of the character it cuts: the escapes of its bytes before it.
    while (desde >= 3 && /^%[89A-Fa-f][0-9A-Fa-f]$/.test(codificado.slice(desde - 3, desde))) desde -= 3;
  } else {
    for (const escapes of codificado.matchAll(/(?:%[0-9A-Fa-f]{2})+/g)) {
      try {
        decodeURIComponent(escapes[0]);
      } catch {
        desde = escapes.index;
        break;
      }
    }
  }
  const trozoIlegible = codificado.slice(desde, desde + 24);
  return `${desde > 0 ? '…' : ''}${trozoIlegible}${desde + 24 < codificado.length ? '…' : ''}`;
}

// A line as typed, with its LF (or without, for Ctrl-D on a typed line).
function enviar(texto, conSalto) {
  dar(conSalto ? `${texto}\n` : texto);
}

function enviarLaLinea() {
  enviar(entrada.value, true);
  entrada.value = '';
}

function terminarEntrada() {
  if (entrada.value !== '') enviar(entrada.value, false);
  entrada.value = '';
  dar(null);
}

entrada.addEventListener('keydown', (evento) => {
  if (evento.key === 'Enter') {
    evento.preventDefault();
    enviarLaLinea();
  } else if (evento.ctrlKey && (evento.key === 'd' || evento.key === 'D')) {
    // Ctrl-D: on an empty line, end of input; on a typed one, that much is given at once.
    evento.preventDefault();
    if (entrada.value === '') {
      terminarEntrada();
    } else {
      enviar(entrada.value, false);
      entrada.value = '';
    }
  } else if (evento.key === 'PageUp' || evento.key === 'PageDown') {
    // The transcript scrolls back and forth from the input, as a terminal's does.
    evento.preventDefault();
    const paso = Math.max(terminal.clientHeight - 2 * parseFloat(getComputedStyle(terminal).lineHeight), 20);
    terminal.scrollBy({ top: evento.key === 'PageUp' ? -paso : paso });
  }
});

// What the address left in the input is the visitor's to change: the address keeps it only
// until then.
entrada.addEventListener('input', () => {
  if (restoDelEnlace === '') return;
  restoDelEnlace = '';
  anotarEnlace();
});

// A native input drops the line ends of what is pasted: every whole line is sent, as if
// typed, and what follows the last line end stays in the input.
entrada.addEventListener('paste', (evento) => {
  const pegado = evento.clipboardData?.getData('text') ?? '';
  if (!/[\r\n]/.test(pegado)) return;
  evento.preventDefault();
  const { value, selectionStart, selectionEnd } = entrada;
  const partes = (value.slice(0, selectionStart) + pegado + value.slice(selectionEnd)).split(/\r\n|\n|\r/);
  const resto = partes.pop();
  for (const una of partes) enviar(una, true);
  entrada.value = resto;
  entrada.setSelectionRange(resto.length, resto.length);
});

// The buttons leave the focus, and a phone's keyboard, in the input.
for (const boton of [enviarBoton, fin]) {
  boton.addEventListener('pointerdown', (evento) => { evento.preventDefault(); });
  boton.addEventListener('mousedown', (evento) => { evento.preventDefault(); });
}
enviarBoton.addEventListener('click', () => {
  enviarLaLinea();
  entrada.focus();
});
fin.addEventListener('click', () => {
  terminarEntrada();
});

terminal.addEventListener('click', () => {
  if (!entrada.hidden && String(window.getSelection()) === '') entrada.focus();
});

// The steps: the range's own keys and the four buttons.
rango.addEventListener('input', () => {
  verPaso(Number(rango.value), true);
});
const destinos = {
  primero: () => 0,
  anterior: () => (visto ?? ultimoPaso()) - 1,
  siguiente: () => (visto ?? ultimoPaso()) + 1,
  ultimo: () => null,
};
for (const [nombre, boton] of Object.entries(saltos)) {
  boton.addEventListener('click', () => {
    if (boton.getAttribute('aria-disabled') === 'true') return;
    verPaso(destinos[nombre](), true);
  });
}

// The link to this session, for a class: the address over http(s); from disk, the same
// session on the page's published address where the page was built with one.
copiar.addEventListener('click', async () => {
  escribirEnlace();
  let enlaceACopiar = location.href;
  let nota = 'Enlace copiado.';
  if (location.protocol === 'file:') {
    const publicada = document.querySelector('link[rel="canonical"]');
    if (publicada) {
      enlaceACopiar = publicada.href.split('#')[0] + location.hash;
      nota = 'Enlace copiado: abre esta sesión en la página publicada.';
    } else {
      nota = 'Enlace copiado. Es el de un archivo de esta computadora: solo se abre en ella.';
    }
  }
  try {
    await navigator.clipboard.writeText(enlaceACopiar);
    aMano.hidden = true;
    copiado.textContent = nota;
  } catch {
    // No clipboard here (or it was refused): the link, selected, to copy by hand.
    direccion.value = enlaceACopiar;
    aMano.hidden = false;
    direccion.select();
    copiado.textContent = 'No se pudo copiar el enlace.';
  }
});

// A run of the program over the session's lines; the steps already in the session are gone
// through unseen. An older run still waiting is left waiting, for ever.
async function correr() {
  generacion += 1;
  const mia = generacion;
  cola = lineas.slice();
  tomadas = 0;
  callar = pasos.length;
  esperando = null;
  retorno = '';
  decodificador = new TextDecoder();
  inicioDelTurno = performance.now();
  volcar();
  dibujar();
  ponerPasos();
  let resultado = null;
  let falla = null;
  try {
    modulo ??= await compilar();
    resultado = await ejecutar(modulo, {
      leer: () => leer(mia),
      escribir: (bytes) => escribir(mia, bytes),
      mirar: (pila) => mirar(mia, pila),
    });
  } catch (error) {
    falla = error;
  }
  if (mia !== generacion) return;
  if (retorno && finDelPaso.length > 0) {
    transcripcion += '\r';
    finDelPaso[finDelPaso.length - 1] += 1;
  }
  terminado = falla === null ? { paso: pasos.length - 1, resultado } : { paso: -1, falla };
  pasosPorDibujar = true;
  alEsperar();
  // The focus leaves the input, which is gone, for the transcript: no key typed after the
  // end starts a new session by itself (that is "Ejecutar de nuevo"'s, on purpose).
  if (visto === null && (document.activeElement === entrada || document.activeElement === document.body)) terminal.focus();
}

// A session of its own: the lines an address holds (none for a fresh run), replayed as if
// typed, and shown at the step it asks for. An address that could not be read, or was cut,
// is said so: the page starts empty, offering what a cut one still held.
function empezar({ lineas: dadas = [], paso = null, fin: cerrada = false, ilegible = null, cortado = null, pasoDelCortado = null,
  pasoMalo = null } = {}) {
  generacion += 1;
  detener();
  lineas = [];
  pasos = [];
  transcripcion = '';
  finDelPaso = [];
  vaciarRegistro();
  terminado = null;
  visto = null;
  enlace = '';
  finesDelEnlace = [];
  restoDelEnlace = '';
  entrada.value = '';
  copiado.textContent = '';
  aMano.hidden = true;
  quitarAlerta();
  if (ilegible !== null) {
    enlaceIlegible = true;
    avisar(`No se pudo leer la sesión del enlace: «${ilegible}» está cortado o mal copiado. La página empezó vacía, con una pila nueva.`);
  } else if (cortado !== null) {
    enlaceIlegible = true;
    loQueSeLeyo = { lineas: cortado, paso: pasoDelCortado };
    const leido = cortado.length === 1 ? 'solo se pudo leer su primera línea'
      : `solo se pudieron leer sus primeras ${cortado.length} líneas`;
    avisar(cortado.length === 0
      ? 'El enlace está cortado: no se pudo leer nada de la sesión. La página empezó vacía, con una pila nueva.'
      : `El enlace está cortado: ${leido}, y quizá falten otras. La página empezó vacía, con una pila nueva.`);
    abrirLoLeido.textContent = cortado.length === 1 ? 'Abrir la línea que se pudo leer' : `Abrir las ${cortado.length} líneas que se pudieron leer`;
    loLeido.hidden = cortado.length === 0;
  } else if (pasoMalo !== null) {
    avisar(pasoMalo);
  }
  for (const una of dadas) {
    // A last piece with no LF stays in the input, as it was typed.
    if (una.endsWith('\n')) {
      lineas.push(una);
      enlace += codificar(una);
      finesDelEnlace.push(enlace.length);
    } else {
      entrada.value = una;
      restoDelEnlace = una;
    }
  }
  if (cerrada) {
    lineas.push(null);
    finesDelEnlace.push(enlace.length);
  }
  // A step the session has not, said so: the address made the last step's.
  if (pasoMalo !== null) anotarEnlace();
  pasoPedido = paso === null ? null : Math.min(paso, lineas.length);
  // Opened at a step, the page stays at its top, where the steps are.
  alCursor = pasoPedido === null;
  anunciarSalida = false;
  cargada = location.href;
  correr();
  // Opened at a step (or at one the session has not), the keys are the steps': arrows move
  // through them, and a stray Enter rewrites nothing.
  if (pasoPedido !== null || pasoMalo !== null) rango.focus();
  else if (!entrada.hidden) entrada.focus();
}

function avisar(texto) {
  alertaTexto.textContent = texto;
  loLeido.hidden = true;
  alerta.hidden = false;
}

function quitarAlerta() {
  enlaceIlegible = false;
  loQueSeLeyo = null;
  alerta.hidden = true;
}

// What a cut address still held, made the session by the visitor's choice: a change, which
// Back undoes.
abrirLoLeido.addEventListener('click', () => {
  empezar(loQueSeLeyo ?? {});
  escribirEnlace(true);
});

// Compiled at once where the browser allows it for a module this small, so that the first
// menu is on the page's first frame; otherwise in the background.
function compilar() {
  const bytes = bytesDelModulo();
  try {
    return new WebAssembly.Module(bytes);
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    return WebAssembly.compile(bytes);
  }
}

function bytesDelModulo() {
  const binario = atob(document.getElementById('modulo').textContent.trim());
  const bytes = new Uint8Array(binario.length);
  for (let i = 0; i < binario.length; i += 1) bytes[i] = binario.charCodeAt(i);
  return bytes;
}

// "Ejecutar de nuevo": an empty session, on purpose, and a change Back undoes.
otra.addEventListener('click', () => {
  if (!enlaceIlegible) escribirEnlace();
  empezar();
  escribirEnlace(true);
  entrada.focus();
});

// Back and Forward, and a link followed in a tab that already has the page (which changes
// only the fragment): the session of that address. The page's own changes of the address
// are not followed.
function alNavegar() {
  if (location.href === cargada) return;
  cambiosAntes = history.state?.cambios ?? 0;
  ponerDeshacer();
  empezar(leerEnlace());
}
window.addEventListener('popstate', alNavegar);
window.addEventListener('hashchange', alNavegar);

// "Deshacer", and Ctrl+Z outside the input (where it is the input's own): the session before
// the last change, as Back brings it.
function deshacerCambio() {
  if (cambiosAntes === 0) return;
  escribirEnlace();
  history.back();
}
deshacer.addEventListener('click', deshacerCambio);
document.addEventListener('keydown', (evento) => {
  if ((evento.ctrlKey || evento.metaKey) && !evento.shiftKey && !evento.altKey && evento.key.toLowerCase() === 'z'
      && !(evento.target instanceof HTMLInputElement && evento.target.type === 'text')) {
    evento.preventDefault();
    deshacerCambio();
  }
});

// "Reproducir": the steps one after another, from the one shown (from the first if the last
// is shown), at the pace chosen, which can change as it plays; any other key or click stops
// it, as the last step does. While it plays the button says "Pausa", and stops it. At a
// pace quicker than a sentence is read, only the step it stopped at is announced.
const PAUSA_LEIBLE = 1000;
let reproduccion = null;
function pasoSiguiente() {
  verPaso((visto ?? ultimoPaso()) + 1, Number(velocidad.value) >= PAUSA_LEIBLE);
  if (visto === null) detener();
}
function detener() {
  if (reproduccion === null) return;
  clearInterval(reproduccion);
  reproduccion = null;
  reproducir.textContent = 'Reproducir';
  reproducir.classList.remove('en-marcha');
  if (Number(velocidad.value) < PAUSA_LEIBLE) anunciar(`Reproducción detenida. ${queHizo.textContent}`);
}
reproducir.addEventListener('click', () => {
  if (reproduccion !== null) {
    detener();
    return;
  }
  if (lineas.length === 0) return;
  if (visto === null) verPaso(0);
  reproducir.textContent = 'Pausa';
  reproducir.classList.add('en-marcha');
  reproduccion = setInterval(pasoSiguiente, Number(velocidad.value));
});
velocidad.addEventListener('change', () => {
  if (reproduccion === null) return;
  clearInterval(reproduccion);
  reproduccion = setInterval(pasoSiguiente, Number(velocidad.value));
});
// (Enter and Space on the button are its click; the pace's keys and clicks change the pace.)
function deLaVelocidad(objetivo) {
  return objetivo === velocidad || objetivo?.htmlFor === 'velocidad';
}
document.addEventListener('keydown', (evento) => {
  if (reproduccion === null || deLaVelocidad(evento.target)) return;
  if (!(evento.target === reproducir && (evento.key === 'Enter' || evento.key === ' '))) detener();
}, true);
document.addEventListener('pointerdown', (evento) => {
  if (reproduccion !== null && evento.target !== reproducir && !deLaVelocidad(evento.target)) detener();
}, true);

if (typeof WebAssembly !== 'object') {
  programa.hidden = true;
  aviso.textContent = 'Este navegador no ejecuta WebAssembly, y el programa lo necesita: ábrala en otro, o permítalo en este.';
  aviso.hidden = false;
} else {
  ponerDeshacer();
  empezar(leerEnlace());
}
