#pragma once

// The title screen: background, bars, the maker's name in block letters, the product and its version.
void TitleScreen();
