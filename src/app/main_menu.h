#pragma once

// The main menu loop: About, Pick 'Em and Quit, until the exit is confirmed.
void MainMenu();
