/*
 * Builds the declaration shared by a family's one-entry editors, and the list window that lays out
 * a member's header boxes. The boxes are kept in m_caixas in the same order as the member's
 * cabecalho, so chaveDono and preencheCabecalho can pair each box with its row by index.
 */
#include "FamiliaDeLista.h"

#include "Montagem.h"

#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>

EditorDoHub::Declaracao daLista(const QString &lista, EditorDoHub::Declaracao d)
{
    d.linhas = EditorDoHub::Linhas::TabelaToda;
    d.fraseGravar = frase::inclusao;
    d.limpaAoCarregar = false;
    d.apagarOculto = true;
    d.dono.emCadaGravacao = true;
    d.hub = lista;
    return d;
}

ListaDeMembro::ListaDeMembro(const MembroDeLista &m) : ListWindow(m.janela), m_membro(m)
{
    declara(m.declaracao);
    for (const CaixaDeCabecalho &c : m.cabecalho) {
        QLineEdit *t = nullptr;
        if (c.rotulo.isEmpty()) {
            t = caixaCabecalho(this, c.nome, c.maximo);
            t->setReadOnly(true);
            t->setFixedWidth(tw(1200));
            // An unlabelled box goes after the first item of the layout's first child, when that
            // child is a box layout; otherwise it stays where caixaCabecalho put it.
            if (auto *barra = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout()))
                barra->insertWidget(1, t);
        } else {
            t = cabecalho(c.nome, c.rotulo, c.maximo);
        }
        m_caixas << t;
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit *ListaDeMembro::caixa(const QString &nome) const
{
    for (QLineEdit *t : m_caixas)
        if (t->objectName() == nome)
            return t;
    return nullptr;
}

// The first box marked dono gives the key; text that is not a number gives 0. With no box marked,
// the base class's key is used.
qint64 ListaDeMembro::chaveDono() const
{
    for (int i = 0; i < m_caixas.size(); ++i)
        if (m_membro.cabecalho[i].dono)
            return m_caixas[i]->text().trimmed().toLongLong();
    return ListWindow::chaveDono();
}

void ListaDeMembro::preencheCabecalho()
{
    for (int i = 0; i < m_caixas.size(); ++i) {
        const CaixaDeCabecalho &c = m_membro.cabecalho[i];
        if (!c.valor)
            continue;
        const QString v = c.valor();
        // A null text leaves the box as it is, but an empty non-null text clears it.
        if (!v.isNull())
            m_caixas[i]->setText(v);
    }
}
