#pragma once
// A substance's production and reserve records and the grades of their
// contained metals. The two records share one design: a frame of inputs in
// two columns, the source and the contained quantities below a line, and the
// list of the record's grades, whose editor opens for a stored record only.
// Their two grade editors share another: the metal, its grade and the
// contained quantity, each with its unit, under the record they belong to.
// Numbers are read by the Brazilian rule; a box that cannot be read is
// emptied and gets the focus after its message.

#include "EditorSubstancia.h"
#include "ListasRecurso.h" // confereCaixa
#include "RegrasProducao.h"

class QGridLayout;
class QLabel;

// Units of ore quantities (raw product, production, ore, contained metal).
inline const EditorDoHub::Fonte kUnidadesMinerio{QStringLiteral("BB_UNID_MINERIO"),
                                                      QStringLiteral("COD_UNID_MINERIO"), QStringLiteral("DES_UNIDADE")};

// The two members of each design.
enum class Teores { Producao, Reserva };

class EditorComTeores : public EditorDoHub {
public:
    QLineEdit *txtFonteInf = nullptr;
    QLineEdit *txtQtdMinOxi = nullptr;
    QLineEdit *txtQtdMin = nullptr;
    ListaDetalhe *teores = nullptr; // grid MSF, cmdEsRAdd, cmdEsRDel

protected:
    EditorComTeores(const QString &nome, qint64 &pk, int &acao, Teores membro);

    // An input with its label on row `linha` of the upper part, on the left
    // (lado 0) or the right (lado 1). The reserve's columns are read
    // downward (Tab goes down the left column and the boxes below it, then
    // the right column: frmSubs_Reserva); the production's rows across (each
    // quantity, then its unit).
    QLabel *poe(int linha, int lado, const QString &rotulo, QWidget *w);
    QLineEdit *caixa(const QString &nome, int maximo = 0);
    LookupCombo *lista(const QString &nome);
    // A decimal box bound to its column, read by `regra`; empty is NULL.
    Campo &quantidade(QLineEdit *c, const QString &coluna,
                      std::function<std::optional<RecusaEntrada>(const QString &)> regra = confereNumero);
    // A year box (four digits) bound to its column; empty is NULL.
    Campo &ano(QLineEdit *c, const QString &coluna);
    // The lookup of an input placed by the window.
    Campo &lookupDe(LookupCombo *c, const QString &coluna, const Fonte &fonte, bool branco);
    // The source and the contained quantities below the line, then the grade
    // list: built and declared where the window's checks reach them.
    void parteInferior();
    void aoMostrar() override;

private:
    Teores m_membro;
    QGridLayout *m_grade;
    QGridLayout *m_colunas[2]; // the inputs on the left and on the right
    QList<std::pair<QLineEdit *, QString>> m_decimais; // boxes and their columns
};

template <class D> class EditorComTeoresT : public RecordWindowT<D, EditorComTeores> {
protected:
    EditorComTeoresT(const QString &nome, Teores membro) : RecordWindowT<D, EditorComTeores>(nome, membro) {}
};

class EditorTeor : public RecordWindow {
public:
    QLineEdit *txtSubstancia;  // the record's key: kept by every clearing
    QLineEdit *txtCodTeor;     // the grade's own key
    LookupCombo *cbCodSubsMetal;
    QLineEdit *txtTeor;
    LookupCombo *cbUndTeor;
    QLineEdit *txtQtdMetal;
    LookupCombo *cbUndMetal;

protected:
    EditorTeor(const QString &nome, qint64 &pk, int &acao, Teores membro);
    void reescreveCabecalho() override;
    void aoMostrar() override;

private:
    Teores m_membro;
};

template <class D> class EditorTeorT : public RecordWindowT<D, EditorTeor> {
protected:
    EditorTeorT(const QString &nome, Teores membro) : RecordWindowT<D, EditorTeor>(nome, membro) {}
};
