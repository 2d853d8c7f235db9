#include "SegundoClique.h"

#include "TecladoDasJanelas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

const QMouseEvent *cliqueDoMouse(const QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent *>(e);
    default:
        return nullptr;
    }
}

namespace {

class SegundoClique : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::Hide || tipo == QEvent::Close || tipo == QEvent::WindowBlocked) {
            // The window of the last press went away or under a modal one.
            if (m_houve && (alvo == m_janela || alvo == m_topo))
                m_mudou = true;
            return false;
        }
        // Only what the window system delivers to a window: a widget's own
        // copy follows from it, and an event made by the program carries no
        // time (no pointer, no double click).
        const QMouseEvent *m = cliqueDoMouse(evento);
        if (!m || !alvo->isWindowType() || m->timestamp() == 0)
            return false;
        auto *janela = static_cast<QWindow *>(alvo);
        switch (tipo) {
        case QEvent::MouseButtonRelease:
            if (!m_engolindo || m->button() != m_botao)
                return false;
            m_engolindo = false;
            return true;
        case QEvent::MouseButtonDblClick:
            return m_engolindo && m->timestamp() == m_ultimo;
        default:
            return pressao(janela, m);
        }
    }

private:
    bool pressao(QWindow *janela, const QMouseEvent *m)
    {
        const quint64 t = m->timestamp();
        const QPointF global = m->globalPosition();
        const int distancia = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        const bool segunda = m_houve && m->button() == m_botao && t >= m_ultimo
            && t - m_ultimo < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())
            && qAbs(global.x() - m_onde.x()) <= distancia && qAbs(global.y() - m_onde.y()) <= distancia;
        // The window is the press's top-level one, whichever native window
        // of it the press came through.
        QWidget *topo = widgetDe(janela);
        if (topo && topo->windowHandle())
            janela = topo->windowHandle();
        QWidget *sob = topo ? topo->childAt(topo->mapFromGlobal(global).toPoint()) : nullptr;
        if (!sob)
            sob = topo;
        // A quick series stays with its first press, as Qt's own count does.
        m_houve = true;
        m_ultimo = t;
        m_onde = global;
        m_botao = m->button();
        if (segunda && (m_mudou || janela != m_janela || !m_janela || sob != m_sob || !m_sob)) {
            m_engolindo = true;
            return true;
        }
        m_janela = janela;
        m_topo = topo;
        m_sob = sob;
        m_mudou = false;
        m_engolindo = false;
        return false;
    }

    QPointer<QWindow> m_janela; // the window of the last press let through
    QPointer<QWidget> m_topo;   // ... its widget
    QPointer<QWidget> m_sob;    // ... the control under that press
    QPointF m_onde;
    Qt::MouseButton m_botao = Qt::NoButton;
    quint64 m_ultimo = 0;
    bool m_houve = false;
    bool m_mudou = false;     // that window hidden, closed or blocked since
    bool m_engolindo = false; // a press dropped: its release too
};

} // namespace

void instalaSegundoClique()
{
    static QPointer<SegundoClique> filtro;
    if (filtro)
        return;
    filtro = new SegundoClique(qApp);
    qApp->installEventFilter(filtro);
}
