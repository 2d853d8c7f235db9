#pragma once
// The thin-section register of a registered sample: field number built from
// the outcrop and its cost centre, laboratory number checked box by box,
// petrographer, section type, storage place and notes. Its key is the current
// thin section of the whole microscopy (ganchosPetrografia().laminaAtual).

#include "GanchosPetrografia.h"
#include "RecordWindow.h"

#include <optional>

class QPlainTextEdit;

class frmClasPetro : public RecordWindowT<frmClasPetro> {
    Q_OBJECT
public:
    frmClasPetro();

    QLineEdit *txtNumLabLam_Char, *txtNumLabLam_Num, *txtLetraNumLab;
    QLineEdit *txtNumCampoLam, *txtLetra1;
    LookupCombo *cbNPetrografo, *cbTSecao, *cbArmSecao;
    QPlainTextEdit *txtNotas;
    QLineEdit *txtCodAmostra, *txtTCodLamina;
    QPushButton *cmdMicroscopia;

    // The check of a laboratory-number box as the focus leaves it; false
    // when its message refused the text (the box is then emptied and keeps
    // the focus). It never moves the keyboard elsewhere: a click or a Tab
    // put it where the user wants it.
    bool confereCaixaLab(QLineEdit *caixa);

    // "&Confirmar" first checks the laboratory-number box being left.
    bool Confirmar() override;
    // "&Novo" reads the number's base before anything on screen changes.
    void Novo() override;
    void DescricaoMicroscopica();

    // The thin section on show, for the microscopy windows.
    static LaminaAtual laminaAtual();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    void reescreveCabecalho() override;
    void aoMostrar() override;
    void Form_Load() override;

private:
    // A box of the laboratory number filled by typing: checked, and the
    // keyboard goes on to the next box.
    void caixaLabPreenchida(QLineEdit *caixa);
    qint64 amostra() const;
    // Positions 1-14 of the field number, from the sample's outcrop as stored now.
    QString baseGravada() const;
    // The number the outcrop window shows; empty without one.
    static QString numeroDoAfloramento();
    QLineEdit *m_caixaLab = nullptr; // the laboratory-number box with the focus
    std::optional<QString> m_baseLida; // read already by the step under way
};
