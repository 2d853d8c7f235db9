#pragma once
// The cements of two descriptions of a thin section (fragmentary matrix,
// siliciclastic sediment): a modal list of the description's cements and a
// modal editor of one cement, its nature and its whole-number percentage.
// One declaration, two members that differ in names, tables and the 100 %
// rule (RegrasCimento.h).

#include "Familia.h"
#include "ListWindow.h"
#include "RecordWindow.h"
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

template <class D> class RegistroCimentoDescricao : public RecordWindowT<D> {
public:
    explicit RegistroCimentoDescricao(const MembroCimentos &m);
    LookupCombo *cbNatCim;
    QLineEdit *txtPerCim;

private:
    bool conferePercentual();
};

template <class D> class ListaCimentosDescricao : public ListWindow {
public:
    explicit ListaCimentosDescricao(const MembroCimentos &m);
    QLineEdit *txtCodLamina, *txtCodMicroNatCim;

protected:
    qint64 chaveDono() const override;
    void preencheCabecalho() override;
};

template <int M> using frmCimentoDescricao = MembroDaFamilia<RegistroCimentoDescricao, &membroCimentos, M>;
template <int M> using frmListaCimentosDescricao = MembroDaFamilia<ListaCimentosDescricao, &membroCimentos, M>;

using frmIncluir_MicroFragMatriz = frmListaCimentosDescricao<CimentosFragMatriz>;
using frmIncluir_MicroFragMatriz2 = frmListaCimentosDescricao<CimentosSedimentar>;
using frmMicroFragMatriz = frmCimentoDescricao<CimentosFragMatriz>;
using frmMicroFragMatriz2 = frmCimentoDescricao<CimentosSedimentar>;

extern template class RegistroCimentoDescricao<frmMicroFragMatriz>;
extern template class RegistroCimentoDescricao<frmMicroFragMatriz2>;
extern template class ListaCimentosDescricao<frmIncluir_MicroFragMatriz>;
extern template class ListaCimentosDescricao<frmIncluir_MicroFragMatriz2>;

// "&Natureza Cimento" of the two descriptions: the list of the description
// on screen (its load fills the grid), shown modally. Without a stored
// description "Não há amostra selecionada." and nothing opens.
void abreCimentosFragMatriz();
void abreCimentosSedimentar();
