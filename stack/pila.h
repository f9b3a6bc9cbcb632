// Stack menu: the stack store, up to 11 Numbers, and the four commands behind the menu.
// Each command does its own talking through the console.
#ifndef PILA_STACK_PILA_H
#define PILA_STACK_PILA_H

// True when all 11 slots are in use.
bool PilaLlena();

// Choice 1: prompts "Que dato? " and pushes the Number read, or says the stack is full.
void Apilar();

// Choice 2: drops the top value silently, or says the stack is empty.
void Desapilar();

// Choice 3: writes the top value, or says the stack is empty.
void MostrarTope();

// Choice 4: writes every value from the top down, one "{n}" line each; nothing if empty.
void MostrarPila();

// For harnesses that run many sessions in one process: empties the stack as a fresh
// process has it, and tells whether its top and its count agree (tope + 1 == cantidad,
// within the store).
void ReiniciarPila();
bool PilaCoherente();

#endif
