/*
 * Starts the generator at 1, so unseeded draws repeat as well.
 */
#include "core/random.h"

uint32_t gameRandState = 1;
