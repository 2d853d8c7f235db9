#pragma once
// A small window set over test tables: a record window with the reference
// choices (frmTeste_Item) and its list (frmTeste_Lista, modeless), a record
// window with the other choices (frmTeste_Nota) and its list (modal), and a
// hub. Together they take every variation point both ways.

#include "HubWindow.h"
#include "ListWindow.h"
#include "RecordWindow.h"

class QCheckBox;
class QLabel;

// Creates the test tables and lookups on cnPrincipal.
void criaTabelasTeste();

class frmTeste_Item : public RecordWindowT<frmTeste_Item> {
    Q_OBJECT
public:
    frmTeste_Item();
    QLineEdit *txtCod, *txtToponimia, *txtCodItem;
    LookupCombo *cbTipo;
    QLineEdit *txtNome, *txtCota, *txtQtd;
    QLabel *lblUnidade;
    LookupCombo *cbCor;
    QCheckBox *chkAtivo;
    QPushButton *cmdExtra;
    QPushButton *cmdSempre; // usable in edit mode too
    static inline bool permiteApagar = true;

protected:
    void gravaExtra(db::Connection &cn, bool inclusao, qint64 chave) override;
    bool podeApagar() const override { return permiteApagar; }
};

class frmTeste_Lista : public ListWindow {
    Q_OBJECT
public:
    frmTeste_Lista();
    QLineEdit *txtCodBrelvo, *txtToponimia;

protected:
    void preencheCabecalho() override;
};

class frmTeste_Nota : public RecordWindowT<frmTeste_Nota> {
    Q_OBJECT
public:
    frmTeste_Nota();
    QLineEdit *txtCodDono, *txtTexto;
    LookupCombo *cbCor;
    static inline qint64 dono = 0;
    static inline bool donoFalha = false; // the owner cannot be told (its window gone)
    static inline bool falhaAoLimpar = false;

protected:
    void reescreveCabecalho() override;
};

class frmTeste_Lista2 : public ListWindow {
    Q_OBJECT
public:
    frmTeste_Lista2();
    QLineEdit *txtCodDono;
};

// The same notes with the record window beside the list.
class frmTeste_Lista3 : public ListWindow {
    Q_OBJECT
public:
    frmTeste_Lista3();
    QLineEdit *txtCodDono;
    QList<int> linhasAbertas; // rows handed to aoAbrirRegistro

protected:
    void aoAbrirRegistro(Form &registro, int linha) override;
};

class frmTeste_Hub : public HubWindow {
    Q_OBJECT
public:
    frmTeste_Hub();
    static inline qint64 dono = 0;

protected:
    qint64 chaveDono() const override { return dono; }
    void aoCarregar() override;
};
