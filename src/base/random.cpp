/*
 * Defines the generator the program shares; its state is 0 until seeded.
 */
#include "base/random.h"

RandomGenerator Random;
