#pragma once
// The resource window's mine and garimpo groups: the mine's location,
// situation and inactive detail, the garimpo's situation and inactive
// detail, with what a choice does to them (RegrasRecurso's rules): a status
// clears and refills them by its position and shows or opens them by its
// code; a situation clears the other side's and opens its own inactive
// detail for the inactive situation; the save clears what the status rules
// out. A hidden group keeps its room in the frame.

#include "LookupCombo.h"
#include "RegrasRecurso.h"

#include <QList>
#include <QObject>
#include <optional>

class LinhaLida;
class LookupCombo;
class QGridLayout;
class QLabel;
class QWidget;

// A label above its input in the grid (its buddy); the label returned.
QLabel *rotuloEm(QGridLayout *g, int linha, int coluna, QWidget *pai, const QString &texto, QWidget *w, int span = 1);
// The stored code of `coluna` chosen in the combo; a NULL leaves it as it was.
void selecionaGravado(LookupCombo *c, const LinhaLida &linha, const char *coluna);

class LavraRecurso : public QObject {
public:
    // Built in rows `linha` (mine) and `linha + 2` (garimpo) of the frame's
    // grid; a child of the window.
    LavraRecurso(QWidget *janela, QGridLayout *g, int linha);

    LookupCombo *cbLocMina, *cbSitMina, *cbMinaInat, *cbSitGarimpo, *cbGarInat;

    bool minaVisivel() const;
    bool garimpoVisivel() const;
    void mostra(bool mina, bool garimpo);
    // The inactive details a status choice offers, read with it (no widget touched).
    static LookupCombo::Entradas leInativos(db::Connection &cn);
    // A status chosen (its position and effect), with the inactive details
    // read for it; runs no statement.
    void statusEscolhido(int posicao, const EfeitoStatus &e, const LookupCombo::Entradas &inativos);
    // A situation chosen (cbSitMina or cbSitGarimpo's click rule): the
    // inactive details read with the status; read here only when no status
    // read them, and a read given up leaves the detail empty and closed.
    void situacaoEscolhida(bool mina);
    // Edit mode opens what the status's and situations' positions allow;
    // browse mode closes all five.
    void habilita(bool edicao, int posicaoStatus);
    // What the save leaves out for that status code.
    void limpaAoGravar(qint64 status);
    // The stored row's choices, each filling the next list before it is read.
    void mostraGravado(const LinhaLida &linha);

private:
    // A rule empties the combo (and its list): the save writes it empty.
    void esvazia(LookupCombo *c, bool lista = false);
    QList<QWidget *> m_mina, m_garimpo;
    std::optional<LookupCombo::Entradas> m_inativos;
    // A situation's choice clearing the other side must not clear back.
    bool m_trocandoLado = false;
};
