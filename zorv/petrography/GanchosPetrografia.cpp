/*
 * Holds the one shared hooks object, created on the first call.
 */
#include "GanchosPetrografia.h"

GanchosPetrografia &ganchosPetrografia()
{
    static GanchosPetrografia g;
    return g;
}
