#pragma once
// A metamorphism of the rock: its type and, optionally, facies and grade.

#include "EditoresRocha.h"

class frmRochas_Metamorfismos : public EditorDoHubT<frmRochas_Metamorfismos> {
    Q_OBJECT
public:
    frmRochas_Metamorfismos();
    LookupCombo *cbTipo, *cbFacies, *cbGrau;
};
