#pragma once
// What the microscope descriptors of fragments, deformation, metamorphism and
// hydrothermal alteration share: opened modally by the microscopy hub, which
// they refresh when they unload; a row belongs to the thin section on screen
// in the thin-section register, written again by every save; any row is
// found by its key alone; "&Novo" only by Alt+N while editing (a further row
// is started from the hub); after a delete the window stays, emptied.

#include "RecordWindow.h"

class QFormLayout;

class DescritorLamina : public RecordWindow {
public:
    // The key of the thin section the register shows; NULL when none is
    // stored, so a save without a section is refused by the database.
    static db::Value lamina();

    struct Declaracao {
        QString titulo;
        QString quadro;  // the frame's title
        QString tabela;
        QString chave;
    };

    // A lookup: its table, code and text columns.
    struct Fonte {
        QString tabela, codigo, texto;
    };

    static inline const QString kSemAmostra = QStringLiteral("Não há amostra selecionada.");

protected:
    DescritorLamina(const QString &nome, qint64 &pk, int &acao, const Declaracao &d);

    // A combo in its row of the frame (screen order).
    LookupCombo *novoCombo(const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo, int larguraTwips = 5490);
    // The combo bound to its column (check order), filled from the lookup;
    // an optional one (branco) starts with a blank entry.
    Campo &lookupDe(LookupCombo *c, const QString &coluna, const Fonte &fonte, bool branco = false);
    // Both at once, where the screen and the checks go the same way.
    Campo &combo(LookupCombo *&c, const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo,
                 const QString &coluna, const Fonte &fonte, bool branco = false);

    // The button of the row's mineral list: it needs a stored row.
    QPushButton *botaoMinerais(const QString &nome, const QString &texto, const QString &dica, bool tambemEmEdicao,
                               std::function<void()> abreLista);

    QFormLayout *m_quadro;
};

template <class D> class DescritorLaminaT : public RecordWindowT<D, DescritorLamina> {
protected:
    DescritorLaminaT(const QString &nome, const DescritorLamina::Declaracao &d)
        : RecordWindowT<D, DescritorLamina>(nome, d)
    {
    }
};
