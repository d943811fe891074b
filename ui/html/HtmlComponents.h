#pragma once

// Lets object templates carry the HTML text components. Safe to call more than once.
void RegisterHtmlComponents();
