#pragma once

// Hands the widget kit its right-to-left hooks: the language test (the core's Arabic switch,
// read at every use, so a restart in another language takes effect) and the labels' paragraph
// level and display order, and the line-by-line fixer for the text of input fields that show
// it on their label. Safe to call more than once.
void InstallArabicLabels();
