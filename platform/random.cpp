/*
 * Holds the shared generator, built with its default seed on first use.
 */
#include "platform/random.h"

GameRandom& Rng()
{
    static GameRandom instance;
    return instance;
}
