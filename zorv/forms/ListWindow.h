#pragma once
// The list window: the rows of one owner in a grid, opening the declared
// record window for a new row or for the row double-clicked.

#include "Declaracoes.h"
#include "ListaGrid.h"

#include <QList>
#include <QPair>

class QBoxLayout;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class ListWindow : public Form, public ComGrid {
    Q_OBJECT
public:
    // SemModoOcultando: the record window takes the list's place. Modal.
    // AoLado: the record window opens modeless beside the list, which stays
    // usable; asked again while it is open, a browsing record window shows
    // the requested row (or starts a new one), an editing one is only
    // brought forward, keeping what was typed; the list does not close
    // while its record window is open (its "&Sair" brings that forward).
    enum class Abertura { SemModoOcultando, Modal, AoLado };

    struct Declaracao {
        QString titulo;                    // caption
        QString tituloCabecalho;           // header frame
        QString tituloLista;               // list frame
        QString nomeGrid;                  // "MSF_Rocha"
        QString tipo;                      // "Rocha": "&Incluir Rocha"
        QString nomeIncluir;               // "cmdIncluirRocha"
        QString dicaIncluir;               // "Incluir nova Rocha"
        QString abrirUm;                   // "uma rocha": the hint's end
        int larguraColuna0 = 300;
        QList<ColunaGrid> colunas;
        QString consulta;                  // ?1 = owner key
        db::Connection *conexao = nullptr;
        Abridor registro;
        Abertura abertura = Abertura::SemModoOcultando;
        // Header boxes copied into the record window's (list name, record name).
        QList<QPair<QString, QString>> copiaCabecalho;
        QString caixaChave;                // record window's key box, written on a double click
        QString semLinha;                  // double click without a data row; empty: nothing
        Relato erroMonta = Relato::suporte(frase::montagemGrid);
        Relato erroPreenche = Relato::erro(frase::preenchimentoGrid);
        JanelaPai pai;                     // shown again at unload
        // Load step 1 writes the first two header boxes with the current
        // outcrop's key and toponymy (the outcrop's lists).
        bool cabecalhoAfloramentoAtual = false;
    };

    Grid *grid;
    QLabel *lblDica;
    QPushButton *cmdIncluir;
    QPushButton *cmdSair;

    void MONTA_GRID() override;
    void PREENCHE_GRID() override;
    // PREENCHE_GRID in halves, for a window beside the list that reads it
    // with its own switch of mode: the rows read inside that window's part,
    // then taken in (a failure told by its box).
    void leLinhas(Grid::Leitura &l) const;
    void mostraLinhas(Grid::Leitura &l);
    void Incluir();
    void DuploClique();
    void Sair() { unload(); }

    const Declaracao &declaracao() const { return m_decl; }
    Form *janelaMae() const override { return m_decl.pai ? m_decl.pai() : nullptr; }
    const db::Connection *banco() const override { return m_lista.conexao; }

protected:
    explicit ListWindow(const QString &nome);
    void declara(const Declaracao &d);
    // A header box (disabled) with its label, in declaration order.
    QLineEdit *cabecalho(const QString &nome, const QString &rotulo, int maximo = 0);

    // The owner key bound to the query: the first header box by default.
    virtual qint64 chaveDono() const;
    // Load step 1: write the header boxes from the owner's window.
    virtual void preencheCabecalho() {}
    // Just before the record window is shown for a double-clicked row
    // (AoLado: also when it was open already and showed the row).
    virtual void aoAbrirRegistro(Form & /*registro*/, int /*linha*/) {}
    bool podeDescarregar() override;

    void Form_Load() override;
    void Form_Unload() override;

private:
    void abre(qint64 pk, const QString &chave);
    void abreAoLado(qint64 pk, const QString &chave);
    void copiaPara(Form &registro, const QString &chave);
    int m_linhaPedida = 0; // the double-clicked row while it opens
    void escreveAfloramentoAtual();
    Declaracao m_decl;
    ListaGrid m_lista;
    QList<QLineEdit *> m_cabecalho;
    QFormLayout *m_formCabecalho;
};

// The outcrop window's buttons for its lists: without a stored outcrop
// "Não há afloramento selecionado."; otherwise the list (loaded by the first
// touch) gets the outcrop's key and toponymy in its txtCodBrelvo and
// txtToponimia, is shown modeless and the outcrop window is hidden.
void abreListaDoAfloramentoAtual(const std::function<Form &()> &lista, const JanelaPai &afloramento);
