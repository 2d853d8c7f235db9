#pragma once
// The outcrop window's frames "  Região  " and "  Informações  ", built in
// the window with their combos' click rules (AfloramentoCampos.h): the
// state fills the municipalities, the method shows its locational error,
// the cost centre its project's name. The boxes the window never lets the
// user type in (date, locational error, project) are disabled.

class LookupCombo;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

struct QuadroRegiao {
    QGroupBox *quadro;
    LookupCombo *cbUF, *cbMunicipio;
    QLineEdit *txtData;
};
QuadroRegiao montaRegiao(QWidget *janela);

struct QuadroInformacoes {
    QGroupBox *quadro;
    QLineEdit *txtDimensao, *txtToponimia, *txtErroLocacional, *txtNumProjeto;
    LookupCombo *cbMet, *cbCC, *cbTipoBrelvo;
    QPlainTextEdit *txtNotas;
};
QuadroInformacoes montaInformacoes(QWidget *janela);
