#pragma once
// What the windows of a mineral resource share: the resource the resource
// window shows (its key and its outcrop's key, read by the lists at their
// load and by the records at their saves), and the openers of the lists
// and of a substance's complements. The resource window is the source and
// registers the list openers; tests give their own source.

#include <QString>
#include <functional>

struct RecursoAtual {
    qint64 cod = 0;        // COD_REC_MIN; 0 or less when none is stored
    QString afloramento;   // the outcrop's key as the resource window holds it (txtCodAflo)
};

void setFonteRecursoAtual(std::function<RecursoAtual()> fonte);
// The resource on screen; none ({0, ""}) without a source.
RecursoAtual recursoAtual();

struct GanchosRecurso {
    // The resource window's list buttons: each list shown modeless in the
    // resource window's place.
    std::function<void()> abreSubstancias, abreGeometria, abreGanga, abreMetalogenia, abreProcessos;
    // "Complementos" of a stored substance: the substance-complements hub,
    // modal (a later module).
    std::function<void()> abreComplementosSubstancia;
};

GanchosRecurso &ganchosRecurso();
