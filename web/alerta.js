// The alert over the page: an address that could not be read, or was cut (offering what it
// still held), or that asks for a step the session has not; and the notice that the program
// cannot run here. An address that could not be read stays said until the visitor types.

const aviso = document.getElementById('aviso');
const alerta = document.getElementById('alerta');
const alertaTexto = document.getElementById('alerta-texto');
const loLeido = document.getElementById('lo-leido');
const abrirLoLeido = document.getElementById('abrir-lo-leido');

export let enlaceIlegible = false; // the address could not be read, or was cut: it is not rewritten
let loQueSeLeyo = null; // what a cut address still held: its whole lines and the step it asked for

export function avisar(texto) {
  alertaTexto.textContent = texto;
  loLeido.hidden = true;
  alerta.hidden = false;
}

export const hayAlerta = () => !alerta.hidden;

// An address that could not be read at `ilegible` (its text there).
export function avisarIlegible(dicho) {
  enlaceIlegible = true;
  avisar(`No se pudo leer la sesión del enlace: ${dicho} está cortado o mal copiado. La página empezó vacía, con una pila nueva.`);
}

// A cut address, with the whole lines it still held and the step it asked for, offered.
export function avisarCortado(cortado, paso) {
  enlaceIlegible = true;
  loQueSeLeyo = { lineas: cortado, paso };
  const leido = cortado.length === 1 ? 'solo se pudo leer su primera línea'
    : `solo se pudieron leer sus primeras ${cortado.length} líneas`;
  avisar(cortado.length === 0
    ? 'El enlace está cortado: no se pudo leer nada de la sesión. La página empezó vacía, con una pila nueva.'
    : `El enlace está cortado: ${leido}, y quizá falten otras. La página empezó vacía, con una pila nueva.`);
  abrirLoLeido.textContent = cortado.length === 1 ? 'Abrir la línea que se pudo leer' : `Abrir las ${cortado.length} líneas que se pudieron leer`;
  loLeido.hidden = cortado.length === 0;
}

export function quitarAlerta() {
  enlaceIlegible = false;
  loQueSeLeyo = null;
  alerta.hidden = true;
}

// The alert read from its first word.
export function alertaALaVista() {
  alerta.scrollIntoView({ block: 'nearest' });
}

// What a cut address still held, opened by the visitor's choice: `abrir` is given it.
export function escucharAlerta(abrir) {
  abrirLoLeido.addEventListener('click', () => { abrir(loQueSeLeyo ?? {}); });
}

// The program cannot run in this browser: said in place of the program's part.
export function avisarSinPrograma(texto) {
  document.getElementById('programa').hidden = true;
  aviso.textContent = texto;
  aviso.hidden = false;
}
