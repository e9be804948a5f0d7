#pragma once

// The about box: the program's name, edition and rights notice, until the user dismisses it.
void AboutBox();
