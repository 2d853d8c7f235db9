#pragma once
// A description of the thin section that is one lookup entry per row (a
// microscopic structure, a texture). Opened modally by the microscopy hub,
// which it refreshes when it unloads; the row belongs to the thin section
// the thin-section register shows, written again by every save; the same
// entry may be stored any number of times for one section. After a delete
// the window stays open, emptied.

#include "RecordWindow.h"

class EditorItemLamina : public RecordWindow {
public:
    struct Declaracao {
        QString quadro;      // the frame's title
        QString rotulo;      // the combo's label
        QString nomeCombo;
        QString tabela, chave, coluna;
        QString lookup, codigo, descricao; // the lookup's table and columns
    };

    LookupCombo *combo() const { return m_combo; }

    static inline const QString kEmBranco = QStringLiteral("Não é possível gravar item em branco.");

protected:
    EditorItemLamina(const QString &nome, qint64 &pk, int &acao, const Declaracao &d);

private:
    LookupCombo *m_combo;
};

template <class D> class EditorItemLaminaT : public RecordWindowT<D, EditorItemLamina> {
protected:
    EditorItemLaminaT(const QString &nome, const EditorItemLamina::Declaracao &d)
        : RecordWindowT<D, EditorItemLamina>(nome, d)
    {
    }
};
