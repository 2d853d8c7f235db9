#pragma once
// The minerals of three descriptions of a thin section (a deformational
// structure's associated minerals, a metamorphism's index minerals, a
// hydrothermal alteration's alteration minerals): each a modal list of the
// description's rows and a modal editor of one row, a single choice from a
// lookup (FamiliaDeLista.h). Three members that differ in names, captions,
// table, lookup and whether the combo takes typing.

#include "FamiliaDeLista.h"

#include <functional>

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

// The members' windows, built from their rows.
const MembroDeEntrada &editorMinerais(int membro);
const MembroDeLista &listaMinerais(int membro);

template <int M> using frmMineralDescricao = MembroDaFamilia<EditorDeEntrada, &editorMinerais, M>;
template <int M> using frmListaMineraisDescricao = MembroDaFamilia<ListaDaFamilia, &listaMinerais, M>;

using frmIncluir_MicroDefMineral = frmListaMineraisDescricao<MineraisDeformacao>;
using frmIncluir_MicroMetamorf = frmListaMineraisDescricao<MineraisMetamorfismo>;
using frmIncluir_MicroHidrot = frmListaMineraisDescricao<MineraisHidrotermal>;
using frmMicroDefMineral = frmMineralDescricao<MineraisDeformacao>;
using frmMicroMetamorf = frmMineralDescricao<MineraisMetamorfismo>;
using frmMicroHidrot = frmMineralDescricao<MineraisHidrotermal>;

// The description buttons' openers: the list of the description on screen
// (its load fills the grid), shown modally. Without a stored description
// "Não há amostra selecionada." and nothing opens.
void abreMineraisDeformacao();
void abreMineraisMetamorfismo();
void abreMineraisHidrotermal();
