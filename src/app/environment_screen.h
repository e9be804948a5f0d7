#pragma once

// The environmental message: the striped background and the box with the tree.
void EnvironmentScreen();
