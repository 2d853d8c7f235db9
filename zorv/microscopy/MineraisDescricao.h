#pragma once
// The minerals of three descriptions of a thin section (a deformational
// structure's associated minerals, a metamorphism's index minerals, a
// hydrothermal alteration's alteration minerals): each a modal list of the
// description's rows and a modal editor of one row, a single choice from a
// lookup. One declaration, three members that differ in names, captions,
// table, lookup and whether the combo takes typing.

#include "Familia.h"
#include "ListWindow.h"
#include "RecordWindow.h"

#include <functional>

class QLineEdit;

// What sets one member apart.
struct MembroMinerais {
    QString lista, registro;        // window names
    QString caixaPai, rotuloPai;    // the description's key box and its label
    QString nomeGrid, cabecalhoGrid;
    QString rotuloCombo;
    LookupCombo::Tipo tipoCombo;
    int larguraTwips;               // the editor's width
    QString tabela, chave, colunaPai, colunaMineral;
    QString lookup, codigoLookup, textoLookup;
    std::function<qint64()> descricao; // the description window's key, read at each use
};

enum IndiceMinerais { MineraisDeformacao, MineraisMetamorfismo, MineraisHidrotermal };
const MembroMinerais &membroMinerais(int membro);

// The editor of one mineral of the description.
template <class D> class RegistroMineralDescricao : public RecordWindowT<D> {
public:
    explicit RegistroMineralDescricao(const MembroMinerais &m);
    LookupCombo *cbMineral;
};

// The list of the description's minerals.
template <class D> class ListaMineraisDescricao : public ListWindow {
public:
    explicit ListaMineraisDescricao(const MembroMinerais &m);
    QLineEdit *txtCodAmostra, *txtCodLamina, *txtCodPai;

protected:
    qint64 chaveDono() const override;
    void preencheCabecalho() override;
};

template <int M> using frmMineralDescricao = MembroDaFamilia<RegistroMineralDescricao, &membroMinerais, M>;
template <int M> using frmListaMineraisDescricao = MembroDaFamilia<ListaMineraisDescricao, &membroMinerais, M>;

using frmIncluir_MicroDefMineral = frmListaMineraisDescricao<MineraisDeformacao>;
using frmIncluir_MicroMetamorf = frmListaMineraisDescricao<MineraisMetamorfismo>;
using frmIncluir_MicroHidrot = frmListaMineraisDescricao<MineraisHidrotermal>;
using frmMicroDefMineral = frmMineralDescricao<MineraisDeformacao>;
using frmMicroMetamorf = frmMineralDescricao<MineraisMetamorfismo>;
using frmMicroHidrot = frmMineralDescricao<MineraisHidrotermal>;

extern template class RegistroMineralDescricao<frmMicroDefMineral>;
extern template class RegistroMineralDescricao<frmMicroMetamorf>;
extern template class RegistroMineralDescricao<frmMicroHidrot>;
extern template class ListaMineraisDescricao<frmIncluir_MicroDefMineral>;
extern template class ListaMineraisDescricao<frmIncluir_MicroMetamorf>;
extern template class ListaMineraisDescricao<frmIncluir_MicroHidrot>;

// The description buttons' openers: the list of the description on screen
// (its load fills the grid), shown modally. Without a stored description
// "Não há amostra selecionada." and nothing opens.
void abreMineraisDeformacao();
void abreMineraisMetamorfismo();
void abreMineraisHidrotermal();
