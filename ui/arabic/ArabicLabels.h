#pragma once

// Hands the widget kit its right-to-left hooks: the language test (the core's Arabic switch,
// read at every use, so a restart in another language takes effect) and the labels' paragraph
// level and display order. Safe to call more than once.
void InstallArabicLabels();
