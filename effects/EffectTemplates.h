#pragma once

// Registers the effect components with the template registry, so effect and model templates can
// carry them with their fields (the field names are the components' own; objects of the same
// template are {"node": "path/below/the/root"}, assets {"asset", "kind"}, enums their numbers).
// Also registers the render components and the engine's particle system. Safe to call more than
// once.
void RegisterEffectTemplates();

namespace effecttemplates {
void RegisterPlayback();
void RegisterModel();
void RegisterComponents();
void RegisterHero();
void RegisterUISort();
void RegisterBenchmarks();
void RegisterButtons();
}  // namespace effecttemplates
