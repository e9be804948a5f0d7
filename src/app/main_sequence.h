#pragma once

// Runs the screens one after the other and ends the program with the farewell.
[[noreturn]] void MainSequence();

// The whole program: start-up, then the main sequence.
[[noreturn]] void RunNumora();
