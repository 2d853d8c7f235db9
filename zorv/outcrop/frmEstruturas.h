#pragma once
// Structures of the current outcrop with their attitude: the list
// (frmEstruturas) and the record window (frmIncluir_Estruturas), modal over
// the list.

#include "FilhosAfloramento.h"
#include "ListWindow.h"
#include "RecordWindow.h"

class QLabel;

class frmIncluir_Estruturas : public RecordWindowT<frmIncluir_Estruturas> {
    Q_OBJECT
public:
    frmIncluir_Estruturas();
    QLineEdit *txtCod, *txtToponimia;
    LookupCombo *cbEstrutura, *cbRocha, *cbSentido;
    QLineEdit *txtNomeEstrut, *TxtAngulo, *TxtMergulho, *TxtValor;

    // Range checks of the direction and dip boxes, run when the box loses the
    // focus and again at "&Confirmar". A text that is not a whole number is
    // emptied silently; a value above the bound is refused with a message,
    // emptied and gets the focus back. False when refused.
    bool VALIDA_ANGULO();
    bool VALIDA_MERGULHO();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void aoHabilitar(bool navegar) override;

private:
    bool valida(QLineEdit *caixa, int limite, const QString &mensagem);
};

class frmEstruturas : public ListaDoAfloramento {
    Q_OBJECT
public:
    frmEstruturas();
};

// The outcrop window's "&Estruturas".
void abreEstruturas();
