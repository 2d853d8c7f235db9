#pragma once
// The mesoscopy's three lists (minerals, structures, textures): each a list
// window of the sample's rows and a record form of one row, a single choice
// from a lookup. One declaration, three members that differ only in names,
// captions, table and lookup.

#include "ListWindow.h"
#include "RecordWindow.h"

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

template <int M> class frmIncluir_Meso_Lista;

// The record form of one row.
template <int M> class frmMeso_Item : public RecordWindowT<frmMeso_Item<M>> {
public:
    frmMeso_Item();
    LookupCombo *combo;
};

// The list window of the sample's rows.
template <int M> class frmIncluir_Meso_Lista : public ListWindow {
public:
    frmIncluir_Meso_Lista();
    QLineEdit *txtCodRocha, *txtCodAmostra;

protected:
    qint64 chaveDono() const override;
    void preencheCabecalho() override;
};

using frmMeso_Mineral = frmMeso_Item<MesoMineral>;
using frmMeso_Estrut = frmMeso_Item<MesoEstrutura>;
using frmMeso_Textura = frmMeso_Item<MesoTextura>;
using frmIncluir_Meso_Mineral = frmIncluir_Meso_Lista<MesoMineral>;
using frmIncluir_Meso_Estrut = frmIncluir_Meso_Lista<MesoEstrutura>;
using frmIncluir_Meso_Textura = frmIncluir_Meso_Lista<MesoTextura>;

extern template class frmMeso_Item<MesoMineral>;
extern template class frmMeso_Item<MesoEstrutura>;
extern template class frmMeso_Item<MesoTextura>;
extern template class frmIncluir_Meso_Lista<MesoMineral>;
extern template class frmIncluir_Meso_Lista<MesoEstrutura>;
extern template class frmIncluir_Meso_Lista<MesoTextura>;
