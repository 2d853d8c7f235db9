#pragma once
// Windows of other modules that the outcrop window opens. Each module
// registers its opener at start; an opener not registered means the module
// is not part of this build.

#include <functional>

struct GanchosAfloramento {
    // "&Rochas": the rock list of the current outcrop (rock module).
    std::function<void()> abreRochas;
    // "&Ocorrência mineral": the mineral-occurrence record (occurrence module).
    std::function<void()> abreRecursos;
};

GanchosAfloramento &ganchosAfloramento();
