/*
 * A draw strictly below the probability wins; 0 and 1 need no draw.
 */
#include "board/generator/GeneratorRandom.h"

namespace plinkaroo {

bool GeneratorRandom::test(double probability)
{
    if (probability == 0 || probability == 1)
        return probability == 1;
    return randomFloat() < probability;
}

} // namespace plinkaroo
