/*
 * One shared instance of the openers, built on first call.
 */
#include "GanchosAfloramento.h"

GanchosAfloramento &ganchosAfloramento()
{
    static GanchosAfloramento g;
    return g;
}
