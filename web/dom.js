// Setting the page's attributes and texts only where they change: a step, like an answer,
// then lays out no more than what it changed. No state.

export function ponerAtributo(elemento, nombre, valor) {
  if (valor === null) {
    if (elemento.hasAttribute(nombre)) elemento.removeAttribute(nombre);
  } else if (elemento.getAttribute(nombre) !== valor) {
    elemento.setAttribute(nombre, valor);
  }
}

export function ponerTexto(elemento, valor) {
  if (elemento.textContent !== valor) elemento.textContent = valor;
}
