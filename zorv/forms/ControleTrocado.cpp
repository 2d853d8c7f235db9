#include "ControleTrocado.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWindow>

namespace {

bool sobre(const QWidget *w, const QPoint &global)
{
    return w->isVisible() && w->rect().contains(w->mapFromGlobal(global));
}

// Whether the point lies on the window: on a control Qt finds there, or in
// the window's frame. Qt's frame of a window just framed may be far off (its
// margins read against a frame the window manager was still sizing: 1x1 was
// seen on a busy machine) while the pointer is on the window.
bool naJanela(const QWidget *janela, const QPoint &global)
{
    const QWidget *w = QApplication::widgetAt(global);
    return (w && w->window() == janela) || janela->geometry().contains(global)
           || janela->frameGeometry().contains(global);
}

} // namespace

// What the user aims at with the pointer there: the control under it, or
// under a box of the wait that stands over it (a box that goes shows what it
// covered, which the user saw before it came).
QWidget *ControleTrocado::alvo(const QPoint &global) const
{
    const QWidget *c = m_caixa;
    if (!c || !c->isVisible() || !naJanela(c, global))
        return QApplication::widgetAt(global);
    // The box stands over the window it was shown for; the bound's box,
    // shown when no window may be active, over the one the wait's stood over.
    QWidget *janela = c->parentWidget() ? c->parentWidget()->window() : m_janela.data();
    if (!janela || !janela->isVisible() || !naJanela(janela, global))
        return nullptr;
    QWidget *sob = janela->childAt(janela->mapFromGlobal(global));
    return sob ? sob : janela;
}

void ControleTrocado::ponteiroEm(const QPoint &global)
{
    if (m_retido && !sobre(m_retido, global))
        m_retido = nullptr; // the pointer has left it
    if (m_acompanha && global != m_onde)
        m_visto = alvo(global);
    m_onde = global;
}

void ControleTrocado::caixa(QWidget *caixa)
{
    m_caixa = caixa;
    m_janela = caixa && caixa->parentWidget() ? caixa->parentWidget()->window() : nullptr;
}

void ControleTrocado::olha()
{
    // One round trip to the window system: moves behind a modal box are
    // never sent to the program, yet the pointer is where the user put it.
    ponteiroEm(QCursor::pos());
}

bool ControleTrocado::filtra(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseMove:
        ponteiroEm(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const QPoint onde = static_cast<QMouseEvent *>(e)->globalPosition().toPoint();
        // The window gets the press before the control under it does.
        if (!o->isWidgetType()) {
            ponteiroEm(onde);
            return false;
        }
        if (o == m_retido.data() && sobre(m_retido, onde))
            return true;
        // A press on another control: the pointer is there, not on the held one.
        if (m_retido && e->type() != QEvent::MouseButtonRelease)
            m_retido = nullptr;
        ponteiroEm(onde);
        return false;
    }
    case QEvent::Enter:
        // The pointer came into one of the program's windows.
        if (!o->isWidgetType() && e->isPointerEvent())
            ponteiroEm(static_cast<QEnterEvent *>(e)->globalPosition().toPoint());
        return false;
    case QEvent::Show:
        // A box the step shows at its wait's end (the bound's): the pointer
        // on it aims at what it stands over, as on the wait's own box.
        if (m_caixasDaEspera && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()
            && static_cast<QWidget *>(o)->isModal())
            m_caixa = static_cast<QWidget *>(o);
        return false;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::HideToParent:
        if (o == m_retido.data())
            m_retido = nullptr;
        return false;
    default:
        return false;
    }
}

void ControleTrocado::esperaComeca()
{
    m_acompanha = true;
    m_onde = QCursor::pos();
    m_visto = alvo(m_onde);
}

void ControleTrocado::passoTermina()
{
    if (!m_acompanha)
        return;
    // Where the pointer is now, not where the last move the program was
    // sent left it: moved since it was last seen, what it is on now is
    // what the user moved onto.
    olha();
    m_acompanha = false;
    m_caixa = nullptr;
    m_janela = nullptr;
    QWidget *agora = QApplication::widgetAt(m_onde);
    m_retido = agora && agora != m_visto.data() ? agora : nullptr;
    m_visto = nullptr;
}
