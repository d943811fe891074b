#pragma once

// Lets object templates carry the rich texts, text effects and inline pictures, and bundles carry
// their data assets (icon lists, fonts per language). Safe to call more than once.
void RegisterTextComponents();
