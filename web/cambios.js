// The history's rules, with no DOM: when a line typed starts a change of its own, how often
// the address may be written, and which entries a branch gives again. historia.js applies
// them to the browser's history.

// A line typed this long (ms) after the one before starts a change of its own.
export const PAUSA_DE_TECLEO = 1000;
// Browsers refuse a flood of history changes (Safari: 100 in 30 s): the address is written
// at once up to RAFAGA times in a row, and after that once every RECARGA ms.
export const RAFAGA = 8;
export const RECARGA = 350;
// At most this many undone entries are given again when a branch starts.
export const COPIAS_MAXIMAS = 40;

// The writes of the address still allowed at once, `transcurrido` ms after the count was
// `creditos`: one more every RECARGA ms, RAFAGA at most.
export const creditosTras = (creditos, transcurrido) => Math.min(RAFAGA, creditos + transcurrido / RECARGA);

// How long (ms) the next write waits with `creditos` left: none while one whole is left.
export const esperaDeLaEscritura = (creditos) => (creditos >= 1 ? 0 : (1 - creditos) * RECARGA);

// A line given at the end of the session is a change of its own after a pause, or where an
// entry undone is still ahead of this one (a branch).
export const esCambio = (pausa, cambiosAntes, entradas) => pausa > PAUSA_DE_TECLEO || cambiosAntes < entradas - 1;

// Typing at entry `cambiosAntes` of `entradas` (their addresses, in order) with entries
// undone ahead of it: those undone, and then the one the branch starts from, are given again
// after it, the latest COPIAS_MAXIMAS of them; so that "Deshacer" walks back through them
// all. None where nothing is undone.
export function copiasDeLaRama(entradas, cambiosAntes) {
  if (cambiosAntes >= entradas.length - 1) return [];
  return [...entradas.slice(cambiosAntes + 1), entradas[cambiosAntes]].slice(-COPIAS_MAXIMAS);
}

// The entries a tab kept, as read back from its storage: theirs where they are a list whose
// entry at this one's place is this address (else the tab's storage is another page's, or
// older than a navigation), else none.
export const entradasGuardadas = (guardadas, cambiosAntes, direccion) => (
  Array.isArray(guardadas) && guardadas[cambiosAntes] === direccion ? guardadas : []);
