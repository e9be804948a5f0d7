#pragma once

// Brings the layers up bottom-up, in their fixed order, on the running PC.
void StartUp();
