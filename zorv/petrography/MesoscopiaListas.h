#pragma once
// The mesoscopy's three lists (minerals, structures, textures): each a list
// window of the sample's rows and an editor of one row, a single choice
// from a lookup (FamiliaDeLista.h). Three members that differ only in
// names, captions, table and lookup.

#include "FamiliaDeLista.h"

// What sets one member apart.
struct ListaMeso {
    QString lista, registro;          // window names
    QString titulo;                   // caption of both windows
    QString nomeGrid, tituloGrid;
    QString tipo, nomeIncluir, dicaIncluir;
    QString combo, rotuloCombo;
    QString tabela, chave, coluna;    // the list's table, key and code column
    QString lookup, codigoLookup, textoLookup;
};
const ListaMeso &listaMeso(int membro);

enum MembroMeso { MesoMineral, MesoEstrutura, MesoTextura };

// The members' windows, built from their rows.
const MembroDeEntrada &editorMeso(int membro);
const MembroDeLista &listaDaMeso(int membro);

template <int M> using frmMeso_Item = MembroDaFamilia<EditorDeEntrada, &editorMeso, M>;
template <int M> using frmIncluir_Meso_Lista = MembroDaFamilia<ListaDaFamilia, &listaDaMeso, M>;

using frmMeso_Mineral = frmMeso_Item<MesoMineral>;
using frmMeso_Estrut = frmMeso_Item<MesoEstrutura>;
using frmMeso_Textura = frmMeso_Item<MesoTextura>;
using frmIncluir_Meso_Mineral = frmIncluir_Meso_Lista<MesoMineral>;
using frmIncluir_Meso_Estrut = frmIncluir_Meso_Lista<MesoEstrutura>;
using frmIncluir_Meso_Textura = frmIncluir_Meso_Lista<MesoTextura>;
