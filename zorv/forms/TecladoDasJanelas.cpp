#include "TecladoDasJanelas.h"

#include "MolduraDoGerenciador.h"

#include "Form.h"
#include "db/Borda.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include <algorithm>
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

// The top-level widget an event's receiver lies in (a window system's window
// or a control), or nullptr.
QWidget *janelaDe(QObject *o)
{
    if (o->isWindowType())
        return widgetDe(static_cast<QWindow *>(o));
    if (o->isWidgetType())
        return static_cast<QWidget *>(o)->window();
    return nullptr;
}

// Keys typed ahead of a window. A command (a button's access key, whose
// click comes a moment later; a click or key whose handling shows a window)
// starts a hold: from then on the keys that reach the program's windows are
// kept, not acted on, until the window awaited has the keyboard (the window
// the command shows, the opener a closed window gives the keyboard back
// to), and are then handed to it in the order typed; a command that shows
// nothing hands them to where the keyboard is once its click is done. A
// window that does not get the keyboard within the bound lets them go to
// the window that has it. A key let go before the hold, or pressed before
// it, is left alone: its release goes where its press went.
class TeclasAdiante : public QObject {
public:
    TeclasAdiante()
    {
        QCoreApplication::instance()->installNativeEventFilter(&m_nativas);
        m_limite.setSingleShot(true);
        db::liga(&m_limite, &QTimer::timeout, this, &TeclasAdiante::soltaOndeEsta);
    }

    // True: the event is held (or, while a modal window's keys are taken,
    // a click dropped as the block would drop it).
    bool filtra(QObject *o, QEvent *e)
    {
        switch (e->type()) {
        case QEvent::Shortcut:
            if (auto *b = qobject_cast<QAbstractButton *>(o); b && !static_cast<QShortcutEvent *>(e)->isAmbiguous())
                comando(b);
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return segura(o, static_cast<QKeyEvent *>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return m_esvaziando && janelaDe(o) != m_alvo;
        default:
            return false;
        }
    }

    // A window the program shows: the keys typed from now on are its.
    void mostrada(QWidget *w)
    {
        if (!qobject_cast<Form *>(w) || w->testAttribute(Qt::WA_ShowWithoutActivating))
            return;
        const QWindow *foco = QGuiApplication::focusWindow();
        if (foco && foco == w->windowHandle())
            return;
        // With no window of the program holding the keyboard, no key comes;
        // one a modal window blocks takes no keyboard.
        if (!foco && m_estado == Estado::Livre)
            return;
        if (QWidget *m = QApplication::activeModalWidget(); m && m != w && !w->isModal())
            return;
        aguarda(w);
    }

    // The keyboard given back to the window below a closed one. A modal
    // one's opener goes on with the command that opened it once its loop
    // has ended (the outcrop's "&Novo" puts the keyboard in the field
    // number after "Geólogo"): the keys wait for that too.
    void devolvida(QWidget *abridor, QWidget *fechada)
    {
        aguarda(abridor);
        const int nivel = fechada->property(kNivelDoLaco).toInt();
        if (m_estado != Estado::Livre && nivel > 0 && QThread::currentThread()->loopLevel() >= nivel)
            m_nivelDoModal = nivel;
    }

    void escondida(QWidget *w)
    {
        if (m_estado != Estado::Janela || w != m_alvo)
            return;
        // Gone before it had the keyboard: the keys go where it goes.
        m_alvo = nullptr;
        if (const QWindow *foco = QGuiApplication::focusWindow(); foco && foco->isVisible())
            agendaEntrega();
    }

    void antesDeBloquear(QWidget *modal)
    {
        // The level its own loop runs at: closed there, the opener's command
        // goes on once that loop has ended.
        modal->setProperty(kNivelDoLaco, QThread::currentThread()->loopLevel() + 1);
        QWindow *foco = QGuiApplication::focusWindow();
        if (!foco && m_estado == Estado::Livre)
            return;
        aguarda(modal);
        // Qt hands a key to the window it last heard has the X server's
        // keyboard, and once the modal window blocks that window it drops
        // the key there before any filter sees it: every key the server
        // gives the opener until the window manager moves the keyboard (a
        // while on a busy machine). The opener is told now that it lost the
        // keyboard (a FocusOut of the program's own, which the server sends
        // back after every event it had for the program); until it comes
        // back, a key read once the block is on is sent again (it comes back
        // after it). From then on a key goes to the window it was typed in,
        // which AoModal turns to the modal window.
        if (foco && foco != modal->windowHandle() && moldura::avisaSemTeclado(foco)) {
            m_avisoDe = modal;
            m_nativas.saida = foco;
        }
        // Taken now, while the opener still takes them, when the X server has
        // keys for the program that Qt has not handed out yet. Its clicks go
        // as the block takes them.
        if (m_nativas.ultima <= m_ultimaVista)
            return;
        const bool antes = m_esvaziando;
        m_esvaziando = true;
        QCoreApplication::processEvents();
        m_esvaziando = antes;
        m_ultimaVista = std::max(m_ultimaVista, m_nativas.ultima);
    }

    // Whether `modal` is the window whose opener was told it lost the
    // keyboard (asked once, as it hides): closed before the window manager
    // gave it the keyboard, the keyboard may never have left the opener,
    // and no word of it would come.
    bool tomaAviso(const QWidget *modal)
    {
        if (!modal || m_avisoDe != modal)
            return false;
        m_avisoDe = nullptr;
        return true;
    }

    void focoMudou(QWindow *j)
    {
        QWidget *w = widgetDe(j);
        if (!w || !j->isVisible())
            return;
        switch (m_estado) {
        case Estado::Comando:
            // A window of its own came up and took the keyboard (a message
            // box): the keys typed after the command are its.
            if (w != m_origem)
                agendaEntrega();
            break;
        case Estado::Janela:
            // The window awaited, or a modal one over it.
            if (!m_alvo || w == m_alvo || w->isModal())
                agendaEntrega();
            break;
        case Estado::Livre:
        case Estado::Entregando:
            break;
        }
    }

private:
    enum class Estado {
        Livre,      // keys go their way
        Comando,    // a button's access key: its click comes later
        Janela,     // a window awaited (m_alvo; none: whichever gets the keyboard)
        Entregando, // the window has it: the keys held go to it
    };

    struct Tecla {
        QEvent::Type tipo;
        int tecla;
        Qt::KeyboardModifiers modificadores;
        quint32 codigo, virtual_, modificadoresNativos;
        QString texto;
        bool repeticao;
        quint16 vezes;

        static Tecla de(const QKeyEvent *e)
        {
            return {e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                    e->nativeModifiers(), e->text(), e->isAutoRepeat(), quint16(e->count())};
        }
        QKeyEvent evento(QEvent::Type t) const
        {
            return QKeyEvent(t, tecla, modificadores, codigo, virtual_, modificadoresNativos, texto, repeticao, vezes);
        }
    };

    static constexpr int kLimiteMs = 3000;
    static constexpr const char *kNivelDoLaco = "tecladoNivelDoLaco";
    static constexpr int kVoltaMs = 10;

    static quint32 idDe(const QKeyEvent *e) { return e->nativeScanCode() ? e->nativeScanCode() : quint32(e->key()); }

    bool segura(QObject *o, QKeyEvent *e)
    {
        // The window system's keys, as it gives them to a window of the
        // program (a key a program or test sends a control goes there).
        if (e->nativeScanCode() == 0 || !o->isWindowType())
            return false;
        m_ultimaVista = std::max(m_ultimaVista, e->timestamp());
        if (e == m_propria || m_estado == Estado::Livre)
            return false;
        // A popup's keys are its own.
        if (QWidget *j = janelaDe(o); !j || !janelaComum(j))
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // No shortcut of the window left behind: the key comes as a
            // key, and is held.
            e->accept();
            return true;
        case QEvent::KeyRelease:
            // Pressed before the hold: its release goes with its press.
            if (!m_apertadas.contains(idDe(e)))
                return false;
            if (!e->isAutoRepeat())
                m_apertadas.remove(idDe(e));
            break;
        default:
            m_apertadas.insert(idDe(e));
            break;
        }
        m_teclas.append(Tecla::de(e));
        return true;
    }

    void comando(QAbstractButton *b)
    {
        if (m_estado == Estado::Comando || m_estado == Estado::Janela || !qobject_cast<Form *>(b->window()))
            return;
        m_estado = Estado::Comando;
        m_origem = b->window();
        m_alvo = nullptr;
        m_botao = b;
        // After the click's own handling: nothing shown, the keys go where
        // the keyboard is.
        db::liga(
            b, &QAbstractButton::clicked, this,
            [this, p = QPointer<QAbstractButton>(b)] {
                if (m_estado == Estado::Comando && m_botao == p)
                    agendaEntrega();
            },
            Qt::SingleShotConnection);
        m_limite.start(kLimiteMs);
    }

    void aguarda(QWidget *w)
    {
        m_nivelDoModal = 0;
        if (!w || !janelaComum(w))
            return;
        m_estado = Estado::Janela;
        m_alvo = w;
        m_limite.start(kLimiteMs);
        if (w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle())
            agendaEntrega();
    }

    void agendaEntrega()
    {
        m_estado = Estado::Entregando;
        if (m_nivelDoModal == 0)
            m_limite.stop();
        QTimer::singleShot(0, this, &TeclasAdiante::entrega);
    }

    void soltaOndeEsta()
    {
        if (m_estado == Estado::Livre)
            return;
        m_nivelDoModal = 0;
        m_alvo = nullptr;
        m_estado = Estado::Entregando;
        entrega();
    }

    void entrega()
    {
        if (m_estado != Estado::Entregando)
            return;
        if (m_nivelDoModal > 0 && QThread::currentThread()->loopLevel() >= m_nivelDoModal) {
            QTimer::singleShot(kVoltaMs, this, &TeclasAdiante::entrega);
            return;
        }
        m_nivelDoModal = 0;
        m_limite.stop();
        while (!m_teclas.isEmpty()) {
            QWindow *foco = QGuiApplication::focusWindow();
            if (!foco || !widgetDe(foco)) {
                // Nowhere now: the next window of the program to get it,
                // within the bound; past it they are dropped.
                if (m_semFoco) {
                    m_teclas.clear();
                    break;
                }
                m_semFoco = true;
                m_estado = Estado::Janela;
                m_alvo = nullptr;
                m_limite.start(kLimiteMs);
                return;
            }
            const Tecla t = m_teclas.takeFirst();
            reproduz(t, foco);
            // That key opened a window or began a command: the rest wait.
            if (m_estado != Estado::Entregando)
                return;
        }
        m_apertadas.clear();
        m_semFoco = false;
        m_estado = Estado::Livre;
        m_alvo = nullptr;
    }

    // A held key to the window that has the keyboard, as the window system
    // gives one: its focus control first asked whether it takes the key as
    // a shortcut would, then the window's access keys, then the key.
    void reproduz(const Tecla &t, QWindow *foco)
    {
        const QKeyEvent *antes = m_propria;
        if (t.tipo == QEvent::KeyPress) {
            QKeyEvent pedido = t.evento(QEvent::ShortcutOverride);
            pedido.ignore();
            m_propria = &pedido;
            QCoreApplication::sendEvent(foco->focusObject() ? foco->focusObject() : foco, &pedido);
            m_propria = antes;
            if (!pedido.isAccepted() && atalho(widgetDe(foco), t))
                return;
        }
        QKeyEvent ev = t.evento(t.tipo);
        m_propria = &ev;
        QCoreApplication::sendEvent(foco, &ev);
        m_propria = antes;
    }

    // The control of the window whose access key (or shortcut) the key is,
    // acted on as Qt acts on it.
    bool atalho(QWidget *j, const Tecla &t)
    {
        if (!j || !(t.modificadores & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        const QKeySequence k(QKeyCombination(
            t.modificadores & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier),
            Qt::Key(t.tecla)));
        const auto emVista = [j](const QWidget *w) { return w && w->window() == j && w->isVisible() && w->isEnabled(); };
        for (QAbstractButton *b : j->findChildren<QAbstractButton *>())
            if (emVista(b) && b->shortcut() == k) {
                b->animateClick();
                comando(b);
                return true;
            }
        for (QShortcut *s : j->findChildren<QShortcut *>())
            if (s->isEnabled() && emVista(qobject_cast<QWidget *>(s->parent())) && s->keys().contains(k)) {
                emit s->activated();
                return true;
            }
        for (QLabel *l : j->findChildren<QLabel *>())
            if (emVista(l) && emVista(l->buddy()) && QKeySequence::mnemonic(l->text()) == k) {
                l->buddy()->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        for (QGroupBox *g : j->findChildren<QGroupBox *>())
            if (emVista(g) && QKeySequence::mnemonic(g->title()) == k) {
                for (QWidget *w = g->nextInFocusChain(); w && w != g; w = w->nextInFocusChain())
                    if (g->isAncestorOf(w) && emVista(w) && (w->focusPolicy() & Qt::TabFocus)) {
                        w->setFocus(Qt::ShortcutFocusReason);
                        break;
                    }
                return true;
            }
        return false;
    }

    Estado m_estado = Estado::Livre;
    QList<Tecla> m_teclas;
    QSet<quint32> m_apertadas; // keys whose press is held
    QPointer<QWidget> m_alvo;
    QPointer<QWidget> m_origem; // the command's window
    QPointer<QAbstractButton> m_botao;
    QTimer m_limite;
    bool m_esvaziando = false;
    bool m_semFoco = false; // waiting for any window to get the keyboard
    int m_nivelDoModal = 0;  // the closed modal window's loop, until it ends
    const QKeyEvent *m_propria = nullptr; // a held key handed on now
    QPointer<QWidget> m_avisoDe; // tomaAviso

    // The time of the last key the X server pressed for the program, read
    // as Qt reads it from the server, before it hands it to a window.
    // Also the keys read while `saida`, told it lost the keyboard, has not
    // heard it yet and a modal window blocks it: sent again, and so every
    // key after them until they are back, in the order typed.
    struct TeclasDoServidor : QAbstractNativeEventFilter {
        quint64 ultima = 0;
        QPointer<QWindow> saida;
        int reenviadas = 0; // sent again, not back yet
        bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
        {
            if (tipo != moldura::tipoDeEventoX)
                return false;
            const std::optional<moldura::Tecla> tecla = moldura::teclaDe(mensagem);
            if (tecla && tecla->apertada)
                ultima = std::max<quint64>(ultima, tecla->tempo);
            if (tecla && tecla->enviada && reenviadas > 0) {
                --reenviadas;
                return false;
            }
            if (saida && moldura::ehAvisoSemTeclado(mensagem, saida)) {
                saida = nullptr;
                return false;
            }
            const QWindow *modal = QGuiApplication::modalWindow();
            if (!tecla || !(reenviadas > 0 || (saida && modal && modal != saida)) || !moldura::reenvia(mensagem))
                return false;
            ++reenviadas;
            return true;
        }
    } m_nativas;
    quint64 m_ultimaVista = 0; // ... and of the last one Qt handed out
};

class RetornoDoTeclado : public QObject {
public:
    RetornoDoTeclado() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        db::liga(qApp, &QGuiApplication::focusWindowChanged, this, &RetornoDoTeclado::focoMudou);
        m_aoModal.bloqueadas = &m_bloqueadas;
        QCoreApplication::instance()->installNativeEventFilter(&m_aoModal);
        moldura::aoEmoldurarDeNovo(this, [this](QWindow *j) { emolduradaDeNovo(j); });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_adiante.filtra(o, e))
            return true;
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

public:
    TeclasAdiante m_adiante;

private:
    void mostrada(QWidget *w)
    {
        if (w->isWindow())
            m_adiante.mostrada(w);
        if (!janelaComum(w))
            return;
        m_recentes.removeAll(w);
        m_recentes.removeAll(nullptr);
        m_recentes.append(w);
    }

    void escondida(QWidget *w)
    {
        if (w->isWindow())
            m_adiante.escondida(w);
        if (!janelaComum(w))
            return;
        m_recentes.removeAll(w);
        // Only a window that held the keyboard gives it: Qt hears of the
        // loss a while after the hide, so until then the focus window is
        // still this one. So does a modal window whose opener the program
        // told it lost the keyboard.
        const QWindow *j = w->windowHandle();
        const bool avisada = m_adiante.tomaAviso(w);
        // With Qt's keyboard on no window, the server's may be on the one
        // this window blocked (a FocusIn Qt passed on to it, and dropped).
        if (!QGuiApplication::focusWindow())
            confereTecladoPerdido(0);
        if (!j || (QGuiApplication::focusWindow() != j && !avisada))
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
            m_adiante.devolvida(abridor, w);
            m_devolver = abridor;
            // Where the X server's keyboard never left the opener, no
            // activation moves it and no word comes: the opener is told.
            if (avisada && moldura::tecladoNoServidor(abridor->windowHandle()) == moldura::Teclado::NaJanela) {
                moldura::avisaTeclado(abridor->windowHandle());
                return;
            }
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
    // `mesmoComFoco`: asked also while Qt takes a shown window for the
    // keyboard's (a new window manager: Qt never heard the keyboard go).
    void confereDevolucao(const QPointer<QWidget> &w, int tentativa, bool mesmoComFoco = false)
    {
        static constexpr int kPausasMs[] = {50, 250, 1000};
        QTimer::singleShot(kPausasMs[tentativa], this, [this, w, tentativa, mesmoComFoco] {
            // A hidden window Qt still takes for the keyboard's (its loss
            // never heard of, on a busy machine) holds nothing.
            const QWindow *foco = QGuiApplication::focusWindow();
            if (!w || !w->isVisible() || !w->windowHandle() || (!mesmoComFoco && foco && foco->isVisible()))
                return;
            switch (moldura::tecladoNoServidor(w->windowHandle())) {
            case moldura::Teclado::NaJanela:
                if (foco != w->windowHandle())
                    moldura::avisaTeclado(w->windowHandle());
                return;
            case moldura::Teclado::NoGerenciador:
                // A new window manager's own window: it gave the keyboard
                // to none. Elsewhere it holds it (a frame, its own dialog).
                if (!mesmoComFoco)
                    return;
                [[fallthrough]];
            case moldura::Teclado::EmNenhuma:
                if (tentativa + 1 < int(std::size(kPausasMs))) {
                    w->activateWindow();
                    confereDevolucao(w, tentativa + 1, mesmoComFoco);
                }
                return;
            case moldura::Teclado::EmOutra:
            case moldura::Teclado::SemServidor:
                return;
            }
        });
    }

    // Qt may take no window for the keyboard's while the X server has it on
    // one of the program's (a FocusIn Qt did not take: seen after "Exporta"
    // closed on a busy machine, the main list's keys going nowhere for
    // 30 s). Once Qt has settled on none, the server is asked where its
    // keyboard is: on a shown window of the program, the program is told so
    // (a window a modal one blocks hands it on to the modal window).
    void confereTecladoPerdido(int tentativa)
    {
        static constexpr int kPausasMs[] = {50, 250, 1000};
        QTimer::singleShot(kPausasMs[tentativa], this, [this, tentativa] {
            if (QGuiApplication::focusWindow())
                return;
            if (QWindow *j = moldura::janelaComTeclado()) {
                moldura::avisaTeclado(j);
                return;
            }
            // With no window manager nothing gives back a keyboard that fell
            // to no window (a window of ours hidden as the server gave it
            // the keyboard, before Qt heard of it): the window that had it
            // last, or the modal one over it, asks for it.
            if (QWidget *w = quemRetoma(); w && moldura::semGerenciador(w->windowHandle())
                                           && moldura::tecladoNoServidor(w->windowHandle()) == moldura::Teclado::EmNenhuma)
                w->activateWindow();
            if (tentativa + 1 < int(std::size(kPausasMs)))
                confereTecladoPerdido(tentativa + 1);
        });
    }

    // A window manager that takes the screen from another may leave the
    // keyboard where the old one's end dropped it, on no window (openbox
    // after `--replace`), or hold it on a window of its own (metacity, when
    // the old one named no active window as it ended), and the user's keys
    // went nowhere. Once the new one has framed the window that had the
    // keyboard (the modal one over it, if any), that window asks for it
    // again; another program's window that has it keeps it.
    void emolduradaDeNovo(QWindow *j)
    {
        if (QWidget *alvo = quemRetoma(); alvo && alvo->windowHandle() == j)
            confereDevolucao(alvo, 0, true);
    }

    // The window that takes back a keyboard the program lost: the modal one
    // up, else the last that had it, else the most recent shown one.
    QWidget *quemRetoma() const
    {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            return modal;
        if (usavel(m_ativa, nullptr))
            return m_ativa;
        for (auto it = m_recentes.crbegin(); it != m_recentes.crend(); ++it)
            if (usavel(*it, nullptr))
                return *it;
        return nullptr;
    }

    static bool usavel(const QWidget *w, const QWidget *escondida)
    {
        return w && w != escondida && janelaComum(w) && w->isVisible() && !w->isMinimized();
    }

    void focoMudou(QWindow *j)
    {
        if (j)
            m_adiante.focoMudou(j);
        // Kept when the keyboard leaves the program: a window manager
        // starting up holds it on a window of its own before it names
        // itself, and where it then is decides (another program's window
        // keeps it).
        if (QWidget *w = j ? widgetDe(j) : nullptr; w && janelaComum(w))
            m_ativa = w;
        QPointer<QWidget> devolver = m_devolver;
        m_devolver = nullptr;
        if (!j) {
            if (devolver && devolver->isVisible())
                devolver->activateWindow();
            confereTecladoPerdido(0);
            return;
        }
        if (!m_bloqueadas.contains(j))
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->windowHandle() != j)
            modal->activateWindow();
    }

    QSet<QObject *> m_bloqueadas;

    // The X server's keys for a window a modal one blocks go to the modal
    // window. The window manager may give the keyboard to the blocked window
    // (late, or by a choice of its own) and keep it there: Qt then only asks
    // for the modal window's activation, which the window manager may not
    // grant, and drops every key meanwhile, while it shows the modal window
    // as the active one. The key is readdressed before Qt reads it, so it
    // keeps its place among the others.
    struct AoModal : QAbstractNativeEventFilter {
        const QSet<QObject *> *bloqueadas = nullptr;
        bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
        {
            if (bloqueadas->isEmpty() || tipo != moldura::tipoDeEventoX || !moldura::teclaDe(mensagem))
                return false;
            QWidget *modal = QApplication::activeModalWidget();
            QWindow *destino = modal && modal->isVisible() ? modal->windowHandle() : nullptr;
            if (!destino || !destino->handle() || bloqueadas->contains(destino))
                return false;
            QWindow *j = moldura::janelaDaTecla(mensagem);
            while (j && j->parent())
                j = j->parent();
            if (j && bloqueadas->contains(j))
                moldura::redirecionaTecla(mensagem, destino);
            return false;
        }
    } m_aoModal;

    QList<QPointer<QWidget>> m_recentes;
    // The window the keyboard was given back to, until it is heard where the
    // keyboard went.
    QPointer<QWidget> m_devolver;
    // The last window Qt heard had the keyboard.
    QPointer<QWidget> m_ativa;
};

} // namespace

namespace {
QPointer<RetornoDoTeclado> g_retorno;
} // namespace

void instalaRetornoDoTeclado()
{
    if (!g_retorno && qApp)
        g_retorno = new RetornoDoTeclado;
}

void antesDeBloquear(QWidget *modal)
{
    if (g_retorno && modal)
        g_retorno->m_adiante.antesDeBloquear(modal);
}

void tecladoDepoisDe(QWidget *janela, QWidget *largada)
{
    QWidget *w = largada;
    do {
        if (w->window() == janela && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(janela)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    } while (w && w != largada);
}
