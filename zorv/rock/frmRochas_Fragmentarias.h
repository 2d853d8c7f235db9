#pragma once
// The matrix of a fragmentary rock: its nature, grain size, the relation
// between fragments and matrix and the matrix's share of the rock, with the
// list of the fragments that make up the rock below. One row per rock, as
// the sedimentary features (single-row variant).

#include "EditoresRocha.h"

class QLabel;

class frmRochas_Fragmentarias : public EditorDoHubT<frmRochas_Fragmentarias> {
    Q_OBJECT
public:
    frmRochas_Fragmentarias();

    LookupCombo *cbNatu, *cbGranu, *cbRel;
    QLineEdit *txtMR;
    QLabel *lblPorcento;
    ListaDetalhe *composicoes; // grid MSF, buttons cmdEsRAdd and cmdEsRDel

    // The range check of the matrix share when the focus leaves its box for
    // another control: an empty box is left alone, a share above 100 is
    // refused and emptied, a text that is no whole number is emptied without
    // a message.
    void VALIDA_PERCENTUAL();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    bool confereMatrizRocha();
};
