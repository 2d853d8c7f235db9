#include "RegrasProducao.h"

#include <algorithm>
#include <cmath>

