#pragma once
// Helpers every record window uses.

#include <QString>
#include <functional>

class QComboBox;
class QWidget;

// Selects the first entry whose item data equals the code (a text holding a
// number); no match leaves the combo as it was. Throws std::invalid_argument
// when the code is not a number.
void SelecionaCombo(QComboBox *combo, const QString &codigo);
void SelecionaCombo(QComboBox *combo, qint64 codigo);

// Empties the window's text boxes, deselects its combos and file lists and
// unticks its check boxes, each through its normal setter so the window's
// reactions run. Masked boxes, option buttons, lists and grids are left alone.
void LimpaCampos(QWidget *janela);

// Marks a control LimpaCampos must leave alone (masked edit boxes) or treat
// as a file list.
void marcaCampoMascarado(QWidget *w);
void marcaListaArquivos(QWidget *w);

// The current outcrop: the one notion of an outcrop the framework has. Its
// key and toponymy head the windows of the outcrop's details; the outcrop
// module registers where they come from.
struct AfloramentoAtual {
    qint64 cod = 0;
    QString toponimia;
    QString numeroCampo; // the field number (AFLO_CAMPO) as the outcrop window shows it
    // What a mineral resource copies from its outcrop, as the outcrop window
    // shows them now: the map sheet (cod_base), the coordinates' texts and
    // the coordinate method's code ("" without one).
    QString folha;
    QString latitude, longitude;
    QString metodo;
};
// The outcrop window's name, for the windows it opens and is shown again by.
inline const QString kJanelaAfloramento = QStringLiteral("frmAfloramento");
void setFonteAfloramentoAtual(std::function<AfloramentoAtual()> fonte);
// The current outcrop's key and toponymy. Throws when no source is registered.
AfloramentoAtual afloramentoAtual();
// Writes them into the window's txtCod and txtToponimia.
void PreencheCabecalho(QWidget *janela);
