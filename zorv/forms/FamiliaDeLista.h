#pragma once
// The skeleton of the families of lists and their one-entry editors (the
// minerals of a thin-section description, the mesoscopy's lists, a
// mineral's or a substance's one-lookup links): each member a modal list of
// its owner's rows and an editor of one row, a single lookup entry. A module
// declares its members' rows (MembroDeEntrada, MembroDeLista) in a table and
// names them:
//
//   const MembroDeEntrada &editorMeso(int membro);
//   const MembroDeLista &listaDaMeso(int membro);
//   template <int M> using frmMeso_Item = MembroDaFamilia<EditorDeEntrada, &editorMeso, M>;
//   template <int M> using frmIncluir_Meso_Lista = MembroDaFamilia<ListaDaFamilia, &listaDaMeso, M>;
//
// The designs are written here once; a member's class is its own (pk,
// acao, registry entry) through MembroDaFamilia.

#include "EditorDoHub.h"
#include "Familia.h"
#include "ListWindow.h"
#include "Mensagens.h"

// ---- the one-entry editor --------------------------------------------------

struct MembroDeEntrada {
    QString janela;
    EditorDoHub::Declaracao declaracao; // the editor's and its module's
    EditorDoHub::Entrada entrada;
};

// The editor of a row of a family's list: any row by its key, the owner
// written again by every save, the list its parent, "A&pagar" hidden while
// editing, the inputs kept between loads, a failed save reported with the
// insert's sentence.
EditorDoHub::Declaracao daLista(const QString &lista, EditorDoHub::Declaracao d);

template <class D> class EditorDeEntrada : public EditorDoHubT<D> {
public:
    explicit EditorDeEntrada(const MembroDeEntrada &m) : EditorDoHubT<D>(m.janela, m.declaracao)
    {
        combo = this->entrada(m.entrada);
    }
    LookupCombo *combo;
};

// ---- the list of an owner's rows --------------------------------------------

// A header box: the owner's key or another key shown with it.
struct CaixaDeCabecalho {
    QString nome, rotulo; // no label: in the button bar, between its buttons
    int maximo = 0;
    // Written at each load; a null text leaves the box as it is.
    std::function<QString()> valor;
    bool dono = false;    // the key the list's rows belong to
};

struct MembroDeLista {
    QString janela;
    ListWindow::Declaracao declaracao;
    QList<CaixaDeCabecalho> cabecalho; // in screen order
};

class ListaDeMembro : public ListWindow {
public:
    explicit ListaDeMembro(const MembroDeLista &m);
    // The header box of that name.
    QLineEdit *caixa(const QString &nome) const;

protected:
    qint64 chaveDono() const override;
    void preencheCabecalho() override;

private:
    const MembroDeLista &m_membro;
    QList<QLineEdit *> m_caixas;
};

template <class D> class ListaDaFamilia : public ListaDeMembro {
public:
    explicit ListaDaFamilia(const MembroDeLista &m) : ListaDeMembro(m) {}
};

// The opener of a list of the record on screen (a description's button):
// without a stored record (dono <= 0) "Não há amostra selecionada." and
// nothing opens; otherwise the list, loaded (its load fills the grid), is
// shown modally.
template <class L> void abreListaDoRegistro(qint64 dono)
{
    if (dono <= 0) {
        MsgInformacao(EditorDoHub::kSemAmostra);
        return;
    }
    Forms::get<L>().mostraModal();
}
