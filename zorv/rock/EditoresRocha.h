#pragma once
// What the six complement editors of a rock (textures, minerals, alterations,
// structures, enclaves, metamorphism) share: opened modally by the rock
// complements hub, which they refresh when they unload; a row belongs to the
// rock of the rock record, read at each use; one frame of inputs below the
// button bar; they stay open and emptied after a delete; lookup failures get
// the support report. Each editor declares only what is its own.

#include "RecordWindow.h"

class QFormLayout;

class EditorRocha : public RecordWindow {
public:
    // The rock key of the rock record behind the hub.
    static db::Value rocha();

    // How much of the table the editor reads: only the rock's rows (the key
    // must also carry the rock) or any row by its key.
    enum class Linhas { DaRocha, TabelaToda };

    struct Declaracao {
        QString titulo;
        QString tipo;            // tool tips "Incluir nova <tipo>", ...
        bool feminino = true;
        QString quadro;          // the frame's title
        QString tabela;
        QString chave;
        Linhas linhas = Linhas::DaRocha;
        QString fraseGravar = frase::execucao;
        bool limpaAoCarregar = true;
        bool apagarOculto = false; // "A&pagar" hidden in edit mode
    };

    // A lookup: its table, code and text columns.
    struct Fonte {
        QString tabela, codigo, texto;
    };

protected:
    EditorRocha(const QString &nome, qint64 &pk, int &acao, const Declaracao &d);

    // A lookup combo in the frame, at the editors' common width, bound to its
    // column; an optional one (branco) starts with a blank entry.
    Campo &combo(LookupCombo *&c, const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo,
                 const QString &coluna, const Fonte &fonte, bool branco = false);
    // The combo bound to its column, filled from the lookup.
    Campo &lookupDe(LookupCombo *c, const QString &coluna, const Fonte &fonte, bool branco = false);
    // The row's rock, written by the insert and, where asked, by the update.
    void gravaRocha(bool tambemNaAlteracao = false);

    QFormLayout *m_quadro;
};

template <class D> class EditorRochaT : public RecordWindowT<D, EditorRocha> {
protected:
    EditorRochaT(const QString &nome, const EditorRocha::Declaracao &d) : RecordWindowT<D, EditorRocha>(nome, d) {}
};
