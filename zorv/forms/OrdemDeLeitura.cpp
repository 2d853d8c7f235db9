#include "OrdemDeLeitura.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {
// A control Tab stops at (not one of the frames around controls).
bool ehParada(const QWidget *w)
{
    if (qobject_cast<const QScrollArea *>(w))
        return false;
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QAbstractSlider *>(w))
        return true;
    return (w->focusPolicy() & Qt::TabFocus) && w->findChildren<QWidget *>().isEmpty();
}

const char *const kColuna = "colunaDeLeitura";

bool ehColuna(const QLayout *l) { return l->property(kColuna).toBool(); }

bool contem(const QLayout *l, const QWidget *w)
{
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (item->widget() == w || (item->layout() && contem(item->layout(), w)))
            return true;
    }
    return false;
}

// The outermost declared column within layout l that holds w.
QLayout *colunaEm(QLayout *l, const QWidget *w)
{
    if (!l)
        return nullptr;
    if (ehColuna(l))
        return contem(l, w) ? l : nullptr;
    for (int i = 0; i < l->count(); ++i)
        if (QLayout *c = colunaEm(l->itemAt(i)->layout(), w))
            return c;
    return nullptr;
}

// A control, a frame, or a declared column with its members.
struct Unidade {
    QWidget *w;
    QRect r;
    QList<QWidget *> membros;
};

// Top to bottom in rows, each row left to right.
QList<Unidade> emLeitura(QList<Unidade> unidades)
{
    std::stable_sort(unidades.begin(), unidades.end(),
                     [](const Unidade &a, const Unidade &b) { return a.r.top() < b.r.top(); });
    QList<Unidade> ordem;
    for (qsizetype i = 0; i < unidades.size();) {
        // A row: the first one and every one whose top lies above its middle.
        const Unidade &primeira = unidades[i];
        const int meio = primeira.r.top() + primeira.r.height() / 2;
        qsizetype fim = i + 1;
        while (fim < unidades.size() && unidades[fim].r.top() < meio)
            ++fim;
        QList<Unidade> linha = unidades.mid(i, fim - i);
        std::stable_sort(linha.begin(), linha.end(),
                         [](const Unidade &a, const Unidade &b) { return a.r.left() < b.r.left(); });
        ordem += linha;
        i = fim;
    }
    return ordem;
}

void coleta(QWidget *pai, QWidget *janela, QList<QWidget *> &saida);

void coletaUnidades(const QList<Unidade> &unidades, QWidget *janela, QList<QWidget *> &saida)
{
    for (const Unidade &u : emLeitura(unidades)) {
        if (!u.w) {
            QList<Unidade> membros;
            for (QWidget *m : u.membros)
                membros.append({m, QRect(m->mapTo(janela, QPoint(0, 0)), m->size()), {}});
            coletaUnidades(membros, janela, saida);
            continue;
        }
        if (!ehParada(u.w)) {
            coleta(u.w, janela, saida);
            continue;
        }
        // Click-only ones too: a radio button gives up Tab while another of
        // its group has had the focus, and takes it back when it has.
        if (u.w->focusPolicy() != Qt::NoFocus)
            saida << u.w;
    }
}

void coleta(QWidget *pai, QWidget *janela, QList<QWidget *> &saida)
{
    QList<Unidade> unidades;
    QHash<QLayout *, qsizetype> colunas; // a column's place among the units
    for (QObject *o : pai->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || !w->isVisibleTo(janela))
            continue;
        const QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
        QLayout *coluna = colunaEm(pai->layout(), w);
        if (!coluna) {
            unidades.append({w, r, {}});
            continue;
        }
        // A column stands where its members stand together.
        const auto it = colunas.constFind(coluna);
        if (it == colunas.cend()) {
            colunas.insert(coluna, unidades.size());
            unidades.append({nullptr, r, {w}});
        } else {
            Unidade &u = unidades[*it];
            u.r = u.r.united(r);
            u.membros << w;
        }
    }
    coletaUnidades(unidades, janela, saida);
}

// The widgets of the window's focus chain that matter to Tab (those that
// take focus, and the parts of a control that hand it to the control), in
// the chain's order from the window.
QList<QWidget *> cadeia(QWidget *janela)
{
    QList<QWidget *> l;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
        if (w->window() == janela && (w->focusPolicy() != Qt::NoFocus || w->focusProxy()))
            l << w;
    return l;
}

// Writes the chain: each widget right after the one before it, the first
// where it stands.
void escreveCadeia(const QList<QWidget *> &ordem)
{
    // Qt moves a widget together with the children that hand their focus to
    // it, taking them to stand right after it (true of a control's parts made
    // with it, not of a combo made editable later), and does not move a
    // widget without a focus policy. So every widget is moved on its own:
    // proxies and "no focus" are lifted while the chain is written.
    struct Guardado {
        QWidget *w;
        QWidget *proxy;
        Qt::FocusPolicy politica;
    };
    QList<Guardado> guardados;
    for (QWidget *w : ordem) {
        guardados.append({w, w->focusProxy(), w->focusPolicy()});
        if (w->focusProxy())
            w->setFocusProxy(nullptr);
    }
    for (QWidget *w : ordem)
        if (w->focusPolicy() == Qt::NoFocus)
            w->setFocusPolicy(Qt::TabFocus);
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    for (const Guardado &g : guardados)
        g.w->setFocusPolicy(g.politica);
    for (const Guardado &g : guardados)
        if (g.proxy)
            g.w->setFocusProxy(g.proxy);
}
} // namespace

void fazLayoutsPendentes(QWidget *janela)
{
    const QList<QWidget *> todos = janela->findChildren<QWidget *>();
    for (auto it = todos.crbegin(); it != todos.crend(); ++it)
        QCoreApplication::sendPostedEvents(*it, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(janela, QEvent::LayoutRequest);
}

void colunaDeLeitura(QLayout *coluna) { coluna->setProperty(kColuna, true); }

QLayout *colunaDe(const QWidget *w)
{
    QLayout *achada = nullptr;
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (QLayout *c = colunaEm(w->parentWidget()->layout(), w))
            achada = c;
    return achada;
}

QList<QWidget *> ordemDeLeitura(QWidget *janela)
{
    QList<QWidget *> l;
    coleta(janela, janela, l);
    return l;
}

OrdemTab::OrdemTab(QWidget *janela) : QObject(janela), m_janela(janela)
{
    janela->installEventFilter(this);
}

void OrdemTab::setPropria(const QList<QWidget *> &ordem)
{
    m_propria.clear();
    for (QWidget *w : ordem)
        m_propria << w;
    escreve();
}

void OrdemTab::refaz()
{
    if (!m_janela->isVisible())
        return; // written when shown
    fazLayoutsPendentes(m_janela);
    escreve();
}

bool OrdemTab::eventFilter(QObject *alvo, QEvent *evento)
{
    // A widget's layout has done its work before its event filters see the
    // request, so the controls already stand where they will be seen.
    if ((evento->type() == QEvent::Show && alvo == m_janela) || evento->type() == QEvent::LayoutRequest)
        escreve();
    return false;
}

void OrdemTab::escreve()
{
    if (m_escrevendo || !m_janela->isVisible())
        return;
    m_escrevendo = true;
    // A scroll area around a body is a frame, not a stop; the body tells its
    // own layout changes, not the window.
    for (QScrollArea *a : m_janela->findChildren<QScrollArea *>()) {
        if (a->window() != m_janela || !a->widget())
            continue;
        a->setFocusPolicy(Qt::NoFocus);
        a->widget()->installEventFilter(this);
    }

    QList<QWidget *> paradas = ordemDeLeitura(m_janela);
    if (!m_propria.isEmpty()) {
        // The window's own order takes the places its controls have.
        QList<qsizetype> lugares;
        QList<QWidget *> propria;
        for (const QPointer<QWidget> &w : std::as_const(m_propria))
            if (w && paradas.contains(w.data()))
                propria << w.data();
        for (qsizetype i = 0; i < paradas.size(); ++i)
            if (propria.contains(paradas[i]))
                lugares << i;
        for (qsizetype k = 0; k < lugares.size(); ++k)
            paradas[lugares[k]] = propria[k];
    }

    // Each stop with its parts after it; what Tab cannot reach now (hidden)
    // keeps its place after what it followed, so it is found there when it
    // shows again before the next layout.
    QHash<QWidget *, qsizetype> indice;
    for (qsizetype i = 0; i < paradas.size(); ++i)
        indice.insert(paradas[i], i + 1);
    const QList<QWidget *> atual = cadeia(m_janela);
    QList<QList<QWidget *>> grupos(paradas.size() + 1);
    for (qsizetype i = 0; i < paradas.size(); ++i)
        grupos[i + 1] << paradas[i];
    qsizetype anterior = 0;
    for (QWidget *w : atual) {
        qsizetype g = -1;
        for (QWidget *p = w; p && p != m_janela && g < 0; p = p->parentWidget())
            g = indice.value(p, -1);
        if (g < 0)
            g = anterior;
        anterior = g;
        if (g == 0 || w != paradas[g - 1])
            grupos[g] << w;
    }
    QList<QWidget *> ordem;
    for (const QList<QWidget *> &g : std::as_const(grupos))
        ordem += g;
    if (ordem != atual) {
        // From the window itself: the chain's first control is where the
        // window opens.
        ordem.prepend(m_janela);
        escreveCadeia(ordem);
    }
    m_escrevendo = false;
}
