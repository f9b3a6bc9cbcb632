// Play: the steps shown one after another at a pace.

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

