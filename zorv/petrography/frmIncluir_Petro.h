#pragma once
// The petrographic register: one rock sample of the rock being described
// taken into the petrography database (its row keyed by the sample's own
// key), and the way to its hand-specimen description and its thin section.

#include "RecordWindow.h"

#include <QSet>

class frmIncluir_Petro : public RecordWindowT<frmIncluir_Petro> {
    Q_OBJECT
public:
    frmIncluir_Petro();

    QLineEdit *txtCodAflo, *txtCodRocha, *txtCodBase;
    LookupCombo *cbAmColetada;
    QPushButton *cmdMesoscopia, *cmdClasPetro;

    // The rock record's "&Petrografia": a new entry for the rock's samples,
    // shown modeless.
    static void abre(const QString &codAfloramento, const QString &codRocha);

    // The rock key the register was opened for; handed back at unload.
    qint64 rochaAberta() const { return m_rocha; }

    void Mesoscopia();
    void Microscopia();
    bool Confirmar() override;

protected:
    bool verificaRegistro() override;
    void aoNovo() override;
    void reescreveCabecalho() override;
    void aoMostrar() override;
    void aoDescarregar() override;
    void Form_Load() override;

private:
    static inline QString s_afloramento, s_rocha; // the opener's texts
    qint64 m_rocha = 0;
    QString m_folha;
    QSet<qint64> m_registradas; // registered when the entry began
};
