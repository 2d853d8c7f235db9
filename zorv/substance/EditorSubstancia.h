#pragma once
// What the editors of a substance's complements share (mining, production,
// reserve, the six links, the mineral association): opened modally by the
// substance-complements hub, which they refresh when they unload; a row
// belongs to the substance of the substance record, read at each use; they
// work on the mineral-occurrence database; one frame of inputs below the
// button bar; they stay open and emptied after a delete. Each editor
// declares only what is its own. (The grade editors belong to a production
// or reserve, not to the substance: they are plain record windows.)

#include "RecordWindow.h"

class QFormLayout;

class EditorSubstancia : public RecordWindow {
public:
    // The substance shown by the substance record behind the hub
    // (COD_RECMIN_SUBSTMIN).
    static db::Value substancia();

    struct Declaracao {
        QString titulo;
        QString tipo;            // tool tips "Incluir nova <tipo>", ...; empty: plain tips
        bool feminino = true;
        QString quadro;          // the frame's title
        QString tabela;
        QString chave;
        QString fraseGravar = frase::execucao;
        bool apagarOculto = false; // "A&pagar" hidden in edit mode
    };

    // A lookup: its table, code and text columns.
    struct Fonte {
        QString tabela, codigo, texto;
    };

protected:
    EditorSubstancia(const QString &nome, qint64 &pk, int &acao, const Declaracao &d);

    // A lookup combo in the frame bound to its column, filled from the
    // lookup by description; an optional one (branco) starts with a blank
    // entry.
    Campo &combo(LookupCombo *&c, const QString &nome, const QString &rotulo, LookupCombo::Tipo tipo,
                 const QString &coluna, const Fonte &fonte, bool branco = false);
    // The row's substance, written by the insert and, where asked, by the update.
    void gravaSubstancia(bool tambemNaAlteracao = false);

    QFormLayout *m_quadro;
};

template <class D> class EditorSubstanciaT : public RecordWindowT<D, EditorSubstancia> {
protected:
    EditorSubstanciaT(const QString &nome, const EditorSubstancia::Declaracao &d)
        : RecordWindowT<D, EditorSubstancia>(nome, d) {}
};

// The hub's name, the parent every substance editor refreshes at unload.
inline const QString kHubSubstancia = QStringLiteral("frmSubs_Complementos");
