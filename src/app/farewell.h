#pragma once
#include "base/text.h"

// The maker's bulletin board, as the splash screen and the farewell both give it.
inline const Text kBulletinBoardNumber = "(555) 014-2290";

// The two lines left on the console when the program ends.
void Farewell();
