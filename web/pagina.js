// The page's code, as the page's start (arranque.js) runs it once the page is read and its
// first frame painted, handing it what it kept on the element that runs it. The modules it
// is made of, and what each owns, are named at the head of each; inicio.js starts them.
import { iniciar } from './inicio.js';

iniciar(document.currentScript.tempranas);
