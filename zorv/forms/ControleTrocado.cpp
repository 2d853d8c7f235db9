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

} // namespace

void ControleTrocado::ponteiroEm(const QPoint &global)
{
    if (m_retido && !sobre(m_retido, global))
        m_retido = nullptr; // the pointer has left it
    if (m_acompanha && global != m_onde)
        m_visto = QApplication::widgetAt(global);
    m_onde = global;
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
    m_visto = QApplication::widgetAt(m_onde);
}

void ControleTrocado::passoTermina()
{
    if (!m_acompanha)
        return;
    m_acompanha = false;
    m_onde = QCursor::pos();
    QWidget *agora = QApplication::widgetAt(m_onde);
    m_retido = agora && agora != m_visto.data() ? agora : nullptr;
    m_visto = nullptr;
}
