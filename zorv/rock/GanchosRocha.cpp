#include "GanchosRocha.h"

GanchosRocha &ganchosRocha()
{
    // A function-local static: one instance, built at first call, shared.
    static GanchosRocha g;
    return g;
}
