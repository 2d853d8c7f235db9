#pragma once
// Contacts between the rocks of the current outcrop: the list (frmContato)
// and the record window (frmIncluir_Contato), modal over the list.

#include "FilhosAfloramento.h"
#include "ListWindow.h"
#include "RecordWindow.h"

class frmIncluir_Contato : public RecordWindowT<frmIncluir_Contato> {
    Q_OBJECT
public:
    frmIncluir_Contato();
    QLineEdit *txtCod, *txtToponimia;
    LookupCombo *cbContato, *cbRocha1, *cbRocha2;

    static const QString kMsgContatoRepetido;

protected:
    bool verificaRegistro() override;
    bool trataFalhaGravacao(const std::exception &e) override;
};

class frmContato : public ListaDoAfloramento {
    Q_OBJECT
public:
    frmContato();
};

// The outcrop window's "&Contatos".
void abreContatos();
