// The one live region: what is new, and only that. After a line given, what the program
// wrote on taking it is said once it waits again, with whatever else the line brought about
// (the address no longer holding the session), not each on its own.

const anuncio = document.getElementById('anuncio');

let conLaSalida = false; // a line was given: what the program writes on taking it is to be said
let alFinal = ''; // said after that output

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
}

// Said with the line's output, where a line is being taken; else at once.
export function anunciarConLaSalida(texto) {
  if (conLaSalida) alFinal = texto;
  else anunciar(texto);
}

// The program waits after the line: what it wrote (`salida()`, asked for only then), and what
// was kept for it. Whether there was a line's output to say.
export function decirSalida(salida) {
  if (!conLaSalida) return false;
  conLaSalida = false;
  anunciar([salida(), alFinal].filter(Boolean).join(' '));
  alFinal = '';
  return true;
}
