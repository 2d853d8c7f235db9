#pragma once
// Contacts between the rocks of the current outcrop: the list (frmContato)
// and the record window (frmIncluir_Contato), modal over the list.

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

class frmContato : public ListWindow {
    Q_OBJECT
public:
    frmContato();
    QLineEdit *txtCodBrelvo, *txtToponimia;
};

// The outcrop window's "&Contatos".
void abreContatos();
