// The menu's seven lines as the page shows them (each ended with "\n"), read from the
// program's own list of them, app/lineas_del_menu.h: for the scripts that wait for the
// first menu or show it, so that the menu is written in one place.
import { readFileSync } from 'node:fs';

export function menuDelPrograma() {
  const texto = readFileSync(new URL('../app/lineas_del_menu.h', import.meta.url), 'utf8');
  const lista = texto.slice(texto.indexOf('LINEAS_DEL_MENU[]'));
  const lineas = [...lista.slice(0, lista.indexOf('};')).matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  if (lineas.length !== 7) throw new Error(`app/lineas_del_menu.h holds ${lineas.length} lines of the menu, not 7`);
  return lineas.map((linea) => `${linea}\n`).join('');
}
