// The input line and what stands in its place once the program has ended: Enter, Ctrl-D,
// pasting several lines, the buttons beside it, the instruction above it, and the exit status
// with "Ejecutar de nuevo". Its elements are this module's; what a line given does is the
// run's (the `dar` it is given).
import { ponerAtributo, ponerTexto } from './dom.js';
import { anotarEnlace } from './historia.js';
import { lineaAbierta } from './registro.js';
import * as sesion from './sesion.js';

const instruccion = document.getElementById('instruccion');
const terminal = document.getElementById('terminal');
const entrada = document.getElementById('entrada');
const enviarBoton = document.getElementById('enviar');
const fin = document.getElementById('fin');
const estado = document.getElementById('estado');
const significado = document.getElementById('significado');
const otra = document.getElementById('otra');

const SIGNIFICADOS = {
  0: 'La ejecución terminó.',
  106: 'Lo escrito no es un número.',
};
const FALLA = 'Falló la entrada o la salida del programa.';
const PIDE_OPCION = 'Escriba el número de una opción del menú y pulse Enter o «Enviar».';
const PIDE_DATO = 'Escriba el número que se apila y pulse Enter o «Enviar».';

// The input and its buttons while the program waits at the step shown; the exit status and
// a fresh run once it has ended there.
export function ponerControles(acabado) {
  const antes = entrada.hidden;
  entrada.hidden = acabado;
  enviarBoton.hidden = acabado;
  fin.hidden = acabado;
  otra.hidden = !acabado;
  // With the input gone, the transcript still scrolls from the keyboard.
  ponerAtributo(terminal, 'tabindex', acabado ? '0' : null);
  const cerrada = sesion.visto === null && sesion.entradaCerrada();
  fin.disabled = cerrada;
  enviarBoton.disabled = cerrada;
  const { terminado } = sesion;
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
    ponerTexto(instruccion, lineaAbierta().endsWith('Que dato? ') ? PIDE_DATO : PIDE_OPCION);
  }
  if (antes && !acabado && document.activeElement === otra) entrada.focus();
}

export const textoDeLaEntrada = () => entrada.value;
export function ponerTextoDeLaEntrada(texto) {
  entrada.value = texto;
}
export const entradaVisible = () => !entrada.hidden;
export const entradaEnfocada = () => document.activeElement === entrada;
export function enfocarEntrada(opciones) {
  entrada.focus(opciones);
}

// As a terminal does after a line typed: the cursor in sight (on a phone, below the picture
// held at the top), and the buttons below it, both of them where a narrow column puts "Fin
// de la entrada" under "Enviar", where the window holds them all.
export function entradaALaVista() {
  fin.parentElement.scrollIntoView({ block: 'nearest' });
  entrada.scrollIntoView({ block: 'nearest' });
}

// The end of the transcript in view.
export function terminalAlFinal() {
  terminal.scrollTop = terminal.scrollHeight;
}

// The program ended: the focus leaves the input, which is gone, for the transcript, so that
// no key typed after the end starts a new session by itself (that is "Ejecutar de nuevo"'s,
// on purpose).
export function soltarEntrada() {
  if (document.activeElement === entrada || document.activeElement === document.body) terminal.focus();
}

// The keys and the buttons: a line typed, or pasted, is given with `dar` (null: the end of
// input); "Ejecutar de nuevo" calls `otraVez`.
export function escucharEntrada({ dar, otraVez }) {
  // A line as typed, with its LF (or without, for Ctrl-D on a typed line).
  const enviar = (texto, conSalto) => { dar(conSalto ? `${texto}\n` : texto); };
  const enviarLaLinea = () => {
    enviar(entrada.value, true);
    entrada.value = '';
  };
  const terminarEntrada = () => {
    if (entrada.value !== '') enviar(entrada.value, false);
    entrada.value = '';
    dar(null);
  };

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
    if (sesion.olvidarResto()) anotarEnlace();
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

  otra.addEventListener('click', () => {
    otraVez();
    entrada.focus();
  });
}

