#pragma once
// The mesoscopy's three lists (minerals, structures, textures): each a list
// window of the sample's rows and a record form of one row, a single choice
// from a lookup. One declaration, three members that differ only in names,
// captions, table and lookup.

#include "Familia.h"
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

// The record form of one row.
template <class D> class RegistroMeso : public RecordWindowT<D> {
public:
    explicit RegistroMeso(const ListaMeso &m);
    LookupCombo *combo;
};

// The list window of the sample's rows.
template <class D> class ListaMesoJanela : public ListWindow {
public:
    explicit ListaMesoJanela(const ListaMeso &m);
    QLineEdit *txtCodRocha, *txtCodAmostra;

protected:
    qint64 chaveDono() const override;
    void preencheCabecalho() override;
};

template <int M> using frmMeso_Item = MembroDaFamilia<RegistroMeso, &listaMeso, M>;
template <int M> using frmIncluir_Meso_Lista = MembroDaFamilia<ListaMesoJanela, &listaMeso, M>;

using frmMeso_Mineral = frmMeso_Item<MesoMineral>;
using frmMeso_Estrut = frmMeso_Item<MesoEstrutura>;
using frmMeso_Textura = frmMeso_Item<MesoTextura>;
using frmIncluir_Meso_Mineral = frmIncluir_Meso_Lista<MesoMineral>;
using frmIncluir_Meso_Estrut = frmIncluir_Meso_Lista<MesoEstrutura>;
using frmIncluir_Meso_Textura = frmIncluir_Meso_Lista<MesoTextura>;

extern template class RegistroMeso<frmMeso_Mineral>;
extern template class RegistroMeso<frmMeso_Estrut>;
extern template class RegistroMeso<frmMeso_Textura>;
extern template class ListaMesoJanela<frmIncluir_Meso_Mineral>;
extern template class ListaMesoJanela<frmIncluir_Meso_Estrut>;
extern template class ListaMesoJanela<frmIncluir_Meso_Textura>;
