#pragma once
// Typing rules of the outcrop window's boxes: the field-number box (its rules
// are NumeroCampo's) and the number boxes that refuse
// other keys with "Valor inválido" titled "Atenção"; and the click rules of
// its combos.

#include "NumeroCampo.h"

#include <QObject>
#include <QString>
#include <functional>

class LookupCombo;
class QLineEdit;

// The field-number box's filter: NumeroCampo's key rule and padding, the
// caret to the end on focus, and the Delete key putting the prefix back.
class FiltroNumeroCampo : public QObject {
    Q_OBJECT
public:
    // Installs itself on the box, which owns it. prefixo gives "AR-".
    FiltroNumeroCampo(QLineEdit *caixa, std::function<QString()> prefixo);

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QLineEdit *m_caixa;
    std::function<QString()> m_prefixo;
};

// The number boxes' filter. Every refused key shows its message in an
// information box titled "Atenção" and is dropped; "." types ",".
class FiltroValor : public QObject {
    Q_OBJECT
public:
    enum Regra {
        Decimal,     // Enter, Backspace, blank, ",", ".", digits
        Coordenada,  // Backspace, ",", ".", digits (not Enter, not blank)
        Nenhuma,     // every key dropped without a message
    };
    FiltroValor(QLineEdit *caixa, Regra regra, QString mensagem = QStringLiteral("Valor inválido!"));

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    bool recusa();
    QLineEdit *m_caixa;
    Regra m_regra;
    QString m_mensagem;
};

// The state's click rule: the municipality list refilled with the state's
// municipalities, none chosen; no state, an empty list. The list is read
// in a part of the step: given up, the state goes back to the one listed.
void regraMunicipios(LookupCombo *uf, LookupCombo *municipio);
// A stored municipality shown: its state chosen (which refills the list),
// then the municipality itself.
void mostraMunicipio(LookupCombo *uf, LookupCombo *municipio, const QString &codigo);
// A combo whose choice shows a text of its row in a box (the method's
// locational error, the cost centre's project): the box emptied, then filled
// from `sql` (?1 = the code) when the row has a text. The text is read in a
// part of the step: given up, the combo goes back to the entry described.
void regraDescricao(LookupCombo *combo, QLineEdit *caixa, const QString &sql);
