#pragma once
// The detail list of a record window: a framed grid of the shown row's
// details (a sample's analyses, a matrix row's fragment compositions) with an
// add and a delete button beside it. The add button and a double click open
// the detail's editor modally; the delete button deletes the selected detail
// at once, without a question. The list shows the details of the window's
// current key and is rebuilt by the window whenever that key changes (load,
// "&Novo", a save, "A&pagar") and when the detail editor unloads (its
// Ficha::pai is the owning record window). Grid and buttons stay usable in
// browse and edit mode alike.

#include "Declaracoes.h"
#include "ListaGrid.h"

#include <QGroupBox>

class QPushButton;

class ListaDetalhe : public QGroupBox {
    Q_OBJECT
public:
    struct Declaracao {
        QString titulo;                   // frame caption
        QString nomeGrid = QStringLiteral("MSF");
        QString nomeIncluir;              // "cmdAaAdd"
        QString nomeExcluir;              // "cmdAaDel"
        int larguraColuna0 = 200;
        QList<ColunaGrid> colunas;
        QString consulta;                 // key first; ?1 = the owner's key
        QString tabela;                   // delete: DELETE FROM tabela WHERE chave = key
        QString chave;
        db::Connection *conexao = nullptr;   // default cnPrincipal
        Abridor editor;
        QString semDono;                  // add while the owner is not stored ("Não há Amostra Coletada.")
        QString semLinha = frase::selecioneGrid;     // double click without a data row
        QString semLinhaExcluir = QStringLiteral("Selecione um item.");
        Relato erroMonta = Relato::suporte(frase::montagemGrid);
        Relato erroPreenche = Relato::suporte(frase::preenchimentoGrid);
    };

    // dono: the owning window's current key, read at each use.
    ListaDetalhe(QWidget *pai, const Declaracao &d, std::function<qint64()> dono);

    Grid *grid;
    QPushButton *cmdIncluir;
    QPushButton *cmdExcluir;

    void MONTA_GRID();
    void PREENCHE_GRID();
    void Incluir();
    void Excluir();
    void DuploClique();

    const Declaracao &declaracao() const { return m_decl; }

private:
    Declaracao m_decl;
    ListaGrid m_lista;
    std::function<qint64()> m_dono;
};
