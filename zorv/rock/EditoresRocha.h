#pragma once
// The rock's part of the six complement editors of a rock (textures,
// minerals, alterations, structures, enclaves, metamorphism) and of the
// fragmentary, sedimentary and ripple-mark editors: their rows belong to the
// rock of the rock record, read at each use; the rock complements hub opens
// them; combos at least 4200 twips wide.

#include "EditorDoHub.h"

// The declaration `d` with the rock's owner, hub and combo width.
EditorDoHub::Declaracao daRocha(EditorDoHub::Declaracao d);
