#pragma once

// The windows were designed in twips for an 8.25-point Arial face at 96 dpi. The program's
// own font is usually wider, so a design size taken as it stands would clip the texts it
// was made for: every design size is widened by how much wider the program's font is.

// The ratio of the program's font to the design face (widest of lower case, capitals and
// digits), never below 1. Read once the application exists; 1 before.
double designScale();

// A design size in twips as pixels at the program's font: 15 twips make a pixel at 96 dpi
// for the design face.
int twips(int value);

// A size on screen, in pixels, as design twips (the inverse of twips()).
int twipsOfPixels(int pixels);
