#pragma once
// Fades the whole text screen to black and back by scaling the first 64 DAC registers, without
// touching video memory. Adapters without a DAC ignore the BIOS calls; the fade then only takes time.
#include "effects/palette_buffer.h"

// The splash screen's copy of the colours it fades out and back in.
inline constexpr PaletteBuffer SavedPalette = kSavedPaletteBuffer;

// Reads DAC registers 0..63 into the buffer.
void SavePalette(PaletteBuffer buffer);

// 25 steps, 15 ms apart: from the saved colours to black (fadeOut) or from black to the saved
// colours, whose last step writes them unchanged. The saved buffer is only read.
void FadePalette(PaletteBuffer saved, bool fadeOut);
