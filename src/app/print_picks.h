#pragma once

// Picks without the screens: seeds the generator as the program does at its start, then writes
// `lines` lines of six numbers to the standard output, each what the next picks window would
// show.
void PrintPicks(int lines);
