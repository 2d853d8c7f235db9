#pragma once
// The substance's part of the editors of a substance's complements (mining,
// production, reserve, the six links, the mineral association): their rows
// belong to the substance of the substance record, read at each use, in the
// mineral-occurrence database; the substance-complements hub opens them;
// combos at least 3495 twips wide. (The grade editors belong to a
// production or reserve, not to the substance: they are plain record
// windows.)

#include "EditorDoHub.h"

// The hub's name, the parent every substance editor refreshes at unload.
inline const QString kHubSubstancia = QStringLiteral("frmSubs_Complementos");

// The declaration `d` with the substance's owner, hub, connection and combo
// width.
EditorDoHub::Declaracao daSubstancia(EditorDoHub::Declaracao d);
