// The one live region: what is new, and only that. After a line given, what it did and what
// the program wrote on taking it are said once it waits again (the menu only once in a
// session), with whatever else the line brought about (the address no longer holding the
// session), not each on its own.

const anuncio = document.getElementById('anuncio');

let conLaSalida = false; // a line was given: what the program writes on taking it is to be said
let alFinal = ''; // said after that output
let menuDicho = false; // the menu was said once in this session

export function anunciar(texto) {
  anuncio.textContent = anuncio.textContent === texto ? `${texto}\u00a0` : texto;
}

// A line given: what the program writes on taking it is said once it waits (decirSalida).
export function esperarSalida() {
  conLaSalida = true;
}

// A session started anew: nothing of the last line is said.
export function olvidarSalida() {
  conLaSalida = false;
  alFinal = '';
  menuDicho = false;
}

// Said with the line's output, where a line is being taken; else at once.
export function anunciarConLaSalida(texto) {
  if (conLaSalida) alFinal = texto;
  else anunciar(texto);
}

// The program waits after the line: what the line did and what the program wrote
// (`salida(conMenu)`, asked for only then, with the menu the first time in a session), and
// what was kept for it.
export function decirSalida(salida) {
  if (!conLaSalida) return;
  conLaSalida = false;
  anunciar([salida(!menuDicho), alFinal].filter(Boolean).join(' '));
  menuDicho = true;
  alFinal = '';
}
