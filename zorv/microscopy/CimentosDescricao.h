#pragma once
// The cements of two descriptions of a thin section (fragmentary matrix,
// siliciclastic sediment): a modal list of the description's cements and a
// modal editor of one cement, its nature and its whole-number percentage.
// One declaration, two members that differ in names, tables and the 100 %
// rule (RegrasCimento.h).

#include "FamiliaDeLista.h"
#include "RegrasCimento.h"

#include <functional>

class QLineEdit;

struct MembroCimentos {
    QString lista, registro, nomeIncluir;
    QString tabela, chave, colunaPai;
    RegraCimento regra;
    std::function<qint64()> descricao; // the description window's key, read at each use
};

enum IndiceCimentos { CimentosFragMatriz, CimentosSedimentar };
const MembroCimentos &membroCimentos(int membro);

// The editor of one cement: its design is the family's own (the 100 % rule).
template <class D> class RegistroCimentoDescricao : public EditorDoHubT<D> {
public:
    explicit RegistroCimentoDescricao(const MembroCimentos &m);
    LookupCombo *cbNatCim;
    QLineEdit *txtPerCim;

protected:
    std::optional<RecordWindow::Impedimento> confereGravados(db::Connection &cn, bool inclusao) override;

private:
    bool conferePercentual();
    RecordWindow::Campo *m_percentual = nullptr;
};

const MembroDeLista &listaCimentos(int membro);

template <int M> using frmCimentoDescricao = MembroDaFamilia<RegistroCimentoDescricao, &membroCimentos, M>;
template <int M> using frmListaCimentosDescricao = MembroDaFamilia<ListaDaFamilia, &listaCimentos, M>;

using frmIncluir_MicroFragMatriz = frmListaCimentosDescricao<CimentosFragMatriz>;
using frmIncluir_MicroFragMatriz2 = frmListaCimentosDescricao<CimentosSedimentar>;
using frmMicroFragMatriz = frmCimentoDescricao<CimentosFragMatriz>;
using frmMicroFragMatriz2 = frmCimentoDescricao<CimentosSedimentar>;

extern template class RegistroCimentoDescricao<frmMicroFragMatriz>;
extern template class RegistroCimentoDescricao<frmMicroFragMatriz2>;

// "&Natureza Cimento" of the two descriptions: the list of the description
// on screen (its load fills the grid), shown modally. Without a stored
// description "Não há amostra selecionada." and nothing opens.
void abreCimentosFragMatriz();
void abreCimentosSedimentar();
