#pragma once

// Makes the effects components nameable in object templates, with the fields a template may
// carry (numbers, switches, colours and asset references; links to other objects are set by
// scripts). Safe to call more than once.
void RegisterEffectComponents();
