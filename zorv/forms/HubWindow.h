#pragma once
// The hub: several lists of one owner's details, each with its grid, an add
// and a delete button and an editor opened modally. Deletes run at once,
// without a question, unless the row carries others. A list may be usable
// only when a predicate holds, may offer its add button only while another
// predicate holds (the rest of the list staying usable), and only while it
// has no row.

#include "Declaracoes.h"
#include "ListaGrid.h"

#include <deque>

class QGridLayout;
class QGroupBox;
class QPushButton;

class HubWindow : public Form, public ComGrid {
    Q_OBJECT
public:
    struct Lista {
        QString titulo;                  // frame caption
        QString nomeGrid;                // "MSF_TexturasRocha"
        QString nomeIncluir;             // "cmdTRAdd"
        QString nomeExcluir;             // "cmdTRDel"
        int larguraColuna0 = 200;
        QList<ColunaGrid> colunas;
        QString consulta;                // ?1 = owner key
        QString tabela;                  // delete: DELETE FROM tabela WHERE chave = key
        QString chave;
        db::Connection *conexao = nullptr;
        Abridor editor;
        std::function<bool()> usavel;    // unset: always usable
        // The add button alone, asked at each fill of a usable list; false
        // disables it while grid, delete and double click stay usable.
        // Unset: offered whenever the list is usable.
        std::function<bool()> podeIncluir;
        bool incluiSoVazia = false;      // add only while the list has no row
        QString semLinhaExcluir = frase::selecioneGrid;
        // Further deletes of the same key, in the same transaction.
        std::function<void(qint64)> excluiExtra;
        // The whole delete, when it is more than a DELETE on the list's own
        // connection (another database, say); it runs its own transaction.
        std::function<void(qint64)> exclui;
        // Read before the delete (a part): a refusal or a question for a
        // row that carries others. Unset: deleted at once.
        std::function<PreparoExclusao(qint64)> preparaExclusao;
        int linha = -1, coluna = -1;     // place; -1: next free one, two columns
    };

    struct Painel {
        Lista decl;
        ListaGrid lista;
        QGroupBox *quadro = nullptr;
        Grid *grid = nullptr;
        QPushButton *cmdIncluir = nullptr;
        QPushButton *cmdExcluir = nullptr;
    };

    QPushButton *cmdSair;

    void MONTA_GRID() override;
    void PREENCHE_GRID() override;
    void Incluir(int lista);
    void Excluir(int lista);
    void DuploClique(int lista);
    void Sair() { unload(); }

    // The common shape of a list: the owner's rows of `tabela` (named "a" in
    // `juncoes`, which end with a blank), the key under "Nº", then `colunas`
    // showing `campos`, ordered by `ordem` (the key when empty); buttons
    // cmd<sufixo>Add and cmd<sufixo>Del; placed at `linha` of column `lado`
    // (0 left, 1 right). The editor is the caller's to set.
    static Lista listaDoDono(db::Connection *cn, const QString &colunaDono, const QString &titulo,
                             const QString &sufixo, const QString &grid, int lado, int linha, const QString &tabela,
                             const QString &chave, const QList<ColunaGrid> &colunas, const QString &campos,
                             const QString &juncoes, const QString &ordem = QString());

    int listas() const { return int(m_paineis.size()); }
    Form *janelaMae() const override { return m_abridor ? m_abridor() : nullptr; }
    // Its lists' database when they share one.
    const db::Connection *banco() const override;
    // The height a list may shrink to: its header and two rows.
    static int alturaMinimaLista(const Grid &g);
    Painel &painel(int i) { return m_paineis[size_t(i)]; }

protected:
    // `abridor`: the window whose button opens the hub (modal over it). The
    // hub is its child: closing the opener closes the hub and its editors
    // first, asking about anything typed in them.
    HubWindow(const QString &nome, JanelaPai abridor);
    Painel &adicionaLista(const Lista &l);
    // The owner's key, read at each use.
    virtual qint64 chaveDono() const = 0;
    // Load step 1 (caption and the like).
    virtual void aoCarregar() {}

    void Form_Load() override;
    void Form_Unload() override;

private:
    std::deque<Painel> m_paineis;
    QGridLayout *m_grade;
    JanelaPai m_abridor;
};
