#pragma once

// Discards every keystroke waiting in the keyboard buffer; never waits for one.
void FlushKeyboard();
