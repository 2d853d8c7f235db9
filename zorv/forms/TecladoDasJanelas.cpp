#include "TecladoDasJanelas.h"

#include "MolduraDoGerenciador.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include <iterator>

bool ehEntrada(const QWidget *w)
{
    if (!w || !w->isEnabled())
        return false;
    if (const auto *l = qobject_cast<const QLineEdit *>(w))
        return !l->isReadOnly();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return !s->isReadOnly();
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QCheckBox *>(w)
           || qobject_cast<const QRadioButton *>(w);
}

QWidget *primeiraEntrada(QWidget *janela)
{
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
        if (w->window() == janela && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(janela) && ehEntrada(w))
            return w;
    return nullptr;
}

void tecladoNaPrimeiraEntrada(QWidget *janela)
{
    if (const QWidget *f = janela->focusWidget(); f && f->isVisibleTo(janela) && ehEntrada(f))
        return;
    // A window not active yet keeps it as its focus widget and gives it the
    // keyboard when it is activated.
    // Not as Tab gives it: a box would select its whole text, showing its
    // end, and the first key typed would replace the value.
    if (QWidget *w = primeiraEntrada(janela))
        w->setFocus(Qt::OtherFocusReason);
}

QWidget *widgetDe(const QWindow *janela)
{
    // A native control's own window lies inside its top-level's.
    while (janela && janela->parent())
        janela = janela->parent();
    if (!janela)
        return nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->windowHandle() == janela)
            return t;
    return nullptr;
}

namespace {

bool janelaComum(const QWidget *w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

class RetornoDoTeclado : public QObject {
public:
    RetornoDoTeclado() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &RetornoDoTeclado::focoMudou);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
            if (o->isWindowType()) {
                if (e->type() == QEvent::WindowBlocked)
                    m_bloqueadas.insert(o);
                else
                    m_bloqueadas.remove(o);
            }
            break;
        case QEvent::Show:
            if (o->isWidgetType() && !e->spontaneous())
                mostrada(static_cast<QWidget *>(o));
            break;
        case QEvent::Hide:
            if (o->isWidgetType() && !e->spontaneous())
                escondida(static_cast<QWidget *>(o));
            break;
        case QEvent::Destroy:
            m_bloqueadas.remove(o);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void mostrada(QWidget *w)
    {
        if (!janelaComum(w))
            return;
        m_recentes.removeAll(w);
        m_recentes.removeAll(nullptr);
        m_recentes.append(w);
    }

    void escondida(QWidget *w)
    {
        if (!janelaComum(w))
            return;
        m_recentes.removeAll(w);
        // Only a window that held the keyboard gives it: Qt hears of the
        // loss a while after the hide, so until then the focus window is
        // still this one.
        const QWindow *j = w->windowHandle();
        if (!j || QGuiApplication::focusWindow() != j)
            return;
        QWidget *abridor = widgetDe(j->transientParent());
        if (!abridor && w->parentWidget())
            abridor = w->parentWidget()->window();
        if (!usavel(abridor, w)) {
            abridor = nullptr;
            for (auto it = m_recentes.crbegin(); it != m_recentes.crend() && !abridor; ++it)
                if (usavel(*it, w))
                    abridor = *it;
        }
        // Asked after the hide, so a window manager that picks a window of
        // its own when this one goes hears the program's choice last; asked
        // again if the keyboard still goes nowhere (a window manager that
        // heard the request while the window hidden held the keyboard).
        if (abridor) {
            m_devolver = abridor;
            abridor->activateWindow();
            confereDevolucao(abridor, 0);
        }
    }

    // Qt may have taken a window for the keyboard's that the X server never
    // gave it (a box closed as soon as it came, before the window manager's
    // focus reached the server): the server's keyboard then never left the
    // opener, no word of it comes, and typed keys went nowhere. Once the
    // close has been answered, the server is asked where its keyboard is: on
    // the opener, the program is told so; nowhere, the opener asks again.
    // Another program's window that has it keeps it.
    void confereDevolucao(const QPointer<QWidget> &w, int tentativa)
    {
        static constexpr int kPausasMs[] = {50, 250, 1000};
        QTimer::singleShot(kPausasMs[tentativa], this, [this, w, tentativa] {
            // A hidden window Qt still takes for the keyboard's (its loss
            // never heard of, on a busy machine) holds nothing.
            const QWindow *foco = QGuiApplication::focusWindow();
            if (!w || !w->isVisible() || !w->windowHandle() || (foco && foco->isVisible()))
                return;
            switch (moldura::tecladoNoServidor(w->windowHandle())) {
            case moldura::Teclado::NaJanela:
                moldura::avisaTeclado(w->windowHandle());
                return;
            case moldura::Teclado::EmNenhuma:
                if (tentativa + 1 < int(std::size(kPausasMs))) {
                    w->activateWindow();
                    confereDevolucao(w, tentativa + 1);
                }
                return;
            case moldura::Teclado::EmOutra:
            case moldura::Teclado::SemServidor:
                return;
            }
        });
    }

    static bool usavel(const QWidget *w, const QWidget *escondida)
    {
        return w && w != escondida && janelaComum(w) && w->isVisible() && !w->isMinimized();
    }

    void focoMudou(QWindow *j)
    {
        QPointer<QWidget> devolver = m_devolver;
        m_devolver = nullptr;
        if (!j) {
            if (devolver && devolver->isVisible())
                devolver->activateWindow();
            return;
        }
        if (!m_bloqueadas.contains(j))
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->windowHandle() != j)
            modal->activateWindow();
    }

    QSet<QObject *> m_bloqueadas;
    QList<QPointer<QWidget>> m_recentes;
    // The window the keyboard was given back to, until it is heard where the
    // keyboard went.
    QPointer<QWidget> m_devolver;
};

} // namespace

void instalaRetornoDoTeclado()
{
    static QPointer<RetornoDoTeclado> g;
    if (!g && qApp)
        g = new RetornoDoTeclado;
}
