#include "EsperaBanco.h"

#include "ControleTrocado.h"
#include "Declaracoes.h"
#include "Mensagens.h"
#include "db/Database.h"
#include "db/Borda.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace {

// How long the event loop runs between two tries: the windows paint and the
// box answers. Short at first, so a lock that goes at once is taken at once;
// longer as the wait grows, so a long wait costs a core little and other
// users' reads are seldom kept out by the tries.
constexpr int kCochiloMinMs = 4;
constexpr int kCochiloMaxMs = 250;
int cochilo(qint64 passou) { return int(std::clamp<qint64>(passou / 8, kCochiloMinMs, kCochiloMaxMs)); }

qint64 agoraMs()
{
    static QElapsedTimer relogio;
    if (!relogio.isValid())
        relogio.start();
    return relogio.elapsed() + 1;
}
// How often the box's file is looked for again (a probe opens each file).
constexpr int kSondaMs = 1000;

QString nativo(const QString &arquivo) { return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()); }

bool ehEntrada(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// The step under way: its clock, its box, what waits for its end.
class Espera : public QObject {
public:
    // What a step of its own puts aside while it lives (abreProprio) and
    // takes back at its end: all of the step under way but the wait's box.
    struct Passo {
        int passos = 0; // nesting of PassoDoUsuario
        PassoDoUsuario::Tipo tipo = PassoDoUsuario::Tipo::Leitura;
        bool desistiu = false;
        quint64 commitsNoInicio = 0;
        int limiteProprio = 0; // the step's own bound (ms), 0 for the program's
        qint64 gasto = 0;      // the step's earlier waits
        qint64 inicio = 0;     // the step's first wait began (agoraMs), 0 before
        QString limite;        // the file the bound was reached on
        bool noLimite = false;
        bool silenciou = false;
        bool silencioAntes = false;
        QList<std::pair<QPointer<QObject>, std::function<void()>>> depois;
    };
    Passo atual;
    int cochilando = 0;

    Espera()
    {
        // Always there: it holds input only while a wait runs (cochilando),
        // so no way out of a wait can leave the windows deaf.
        qApp->installEventFilter(this);
    }

    void marca(PassoDoUsuario::Tipo t)
    {
        if (t != PassoDoUsuario::Tipo::Leitura && atual.tipo == PassoDoUsuario::Tipo::Leitura)
            atual.tipo = t; // a step that writes anything is told as such
    }

    void abre(PassoDoUsuario::Tipo t, int limiteMs = 0)
    {
        if (atual.passos++ == 0) {
            atual.tipo = t;
            atual.limiteProprio = limiteMs;
            atual.commitsNoInicio = db::commitsFeitos();
        } else {
            marca(t);
        }
    }

    void fecha()
    {
        if (--atual.passos == 0) {
            termina();
            m_trocado.passoTermina();
        }
    }

    // A step of its own inside another (a window's load, a modal window's
    // life): the outer step's clock, give-up and silenced boxes are put
    // aside until it ends, so neither reaches the other.
    // A clean slate (passo false: a modal window's life) opens no step of
    // its own: what runs in it starts as if no step were under way, so a
    // statement there is the handling of its own event.
    void abreProprio(PassoDoUsuario::Tipo t, int limiteMs, bool passo)
    {
        m_passoProprio.append(passo);
        if (atual.passos == 0) {
            m_escopos.append(std::nullopt);
            if (passo)
                abre(t, limiteMs);
            return;
        }
        fimDaEspera(); // the outer wait's box and cursor go; its time is kept
        m_escopos.append(std::exchange(atual, Passo{}));
        if (m_escopos.last()->silenciou)
            setErrosSilenciados(m_escopos.last()->silencioAntes);
        if (passo)
            abre(t, limiteMs);
    }

    void fechaProprio()
    {
        const bool passo = m_passoProprio.isEmpty() || m_passoProprio.takeLast();
        if (passo || atual.passos > 0) {
            atual.passos = std::max(atual.passos, 1);
            fecha();
        }
        if (m_escopos.isEmpty())
            return;
        const std::optional<Passo> g = m_escopos.takeLast();
        if (!g)
            return;
        atual = *g;
        if (atual.silenciou)
            setErrosSilenciados(true);
    }

    bool noLimite() const { return atual.noLimite; }

    bool cochila(const db::Ocupado &o)
    {
        if (!m_esperando) {
            m_esperando = true;
            m_atual.start();
            if (!atual.inicio) {
                atual.inicio = agoraMs();
                m_trocado.esperaComeca();
            }
        }
        const qint64 passou = atual.gasto + m_atual.elapsed();
        if (atual.limiteProprio > 0 && passou >= atual.limiteProprio) {
            atual.noLimite = true;
            return desiste(); // its caller says what was not done
        }
        if (passou >= db::esperaLockMs) {
            atual.limite = nativo(db::arquivoTravado(o.arquivos));
            atual.noLimite = true;
            // Nothing of the step waits any more: the box and the cursor go
            // now, not when the handling of the event that waited is over.
            fimDaEspera();
            return desiste();
        }
        m_arquivoDaEspera = o.arquivos;
        if (!m_cursor && passou >= 200) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_cursor = true;
        }
        if (passou >= mostraEsperaMs)
            mostra(o, passou);
        QEventLoop loop;
        QTimer::singleShot(cochilo(passou), &loop, &QEventLoop::quit);
        m_loop = &loop;
        {
            // Only now is the user's input held: the box of a part that runs
            // again after the wait answers as any box does.
            const db::DentroDaEspera dentro;
            ++cochilando;
            const auto fim = qScopeGuard([this] { --cochilando; });
            loop.exec();
        }
        m_loop = nullptr;
        // Where the pointer went meanwhile, behind the box too.
        m_trocado.olha();
        return atual.desistiu ? desiste() : true;
    }

    // A part that waited went through, threw, or gave up; or a window of the
    // step is shown (its box): the box and the cursor go, the windows answer
    // as ever; the time waited counts on.
    void fimDaEspera()
    {
        if (!m_esperando)
            return;
        m_esperando = false;
        atual.gasto += m_atual.elapsed();
        if (m_dialogo) {
            m_dialogo->disconnect(this);
            m_dialogo->hide();
            m_dialogo->deleteLater(); // maybe inside its own events
        }
        m_dialogo = nullptr;
        if (m_cursor)
            QGuiApplication::restoreOverrideCursor();
        m_cursor = false;
        m_arquivo.clear();
        m_sonda.invalidate();
    }

    void termina()
    {
        fimDaEspera();
        atual.gasto = 0;
        atual.inicio = 0;
        const bool desistiuAqui = std::exchange(atual.desistiu, false);
        atual.noLimite = false;
        atual.limiteProprio = 0;
        if (atual.silenciou) {
            atual.silenciou = false;
            setErrosSilenciados(atual.silencioAntes);
        }
        const PassoDoUsuario::Tipo t = std::exchange(atual.tipo, PassoDoUsuario::Tipo::Leitura);
        // A save that committed and then gave up a read says what it did not read.
        const bool gravou = db::commitsFeitos() != atual.commitsNoInicio;
        const QString &texto = t == PassoDoUsuario::Tipo::Inicio                     ? kMsgBancoOcupadoInicio
                               : t == PassoDoUsuario::Tipo::Exportacao                 ? kMsgBancoOcupadoExportacao
                               : t == PassoDoUsuario::Tipo::Gravacao && !gravou ? kMsgBancoOcupado
                               : t == PassoDoUsuario::Tipo::Gravacao            ? kMsgGravadoSemReler
                                                                                : kMsgBancoOcupadoLeitura;
        {
            // The box stands over what the user aims at, as the wait's did.
            m_trocado.caixasDaEspera(true);
            const auto semCaixas = qScopeGuard([this] { m_trocado.caixasDaEspera(false); });
            if (!atual.limite.isEmpty())
                MsgCaixa(MsgIcone::Aviso, kTituloAviso, texto.arg(std::exchange(atual.limite, QString())));
            else if (desistiuAqui && gravou && t == PassoDoUsuario::Tipo::Gravacao && !m_arquivoDaEspera.isEmpty())
                // The user gave up the read after a save that committed: what was
                // written is on screen, and the box says the screen is not fresh.
                MsgCaixa(MsgIcone::Aviso, kTituloAviso, kMsgGravadoSemReler.arg(nativo(m_arquivoDaEspera.value(0))));
        }
        m_arquivoDaEspera.clear();
        // What waited for the step runs now, in its order.
        const auto depois = std::exchange(atual.depois, {});
        for (const auto &[dono, fn] : depois)
            if (dono)
                fn();
    }

    void depois(QObject *dono, std::function<void()> fn) { atual.depois.append({QPointer<QObject>(dono), std::move(fn)}); }

    QDialog *dialogo() const { return m_dialogo && m_dialogo->isVisible() ? m_dialogo.data() : nullptr; }

    QWidget *trocado() const { return m_trocado.retido(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // It sees the pointer's way during the wait too, and the press on a
        // control that took another's place after it.
        if (m_trocado.filtra(o, e))
            return true;
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        const QEvent::Type t = e->type();
        if (cochilando > 0) {
            const bool entrada = ehEntrada(t) || (t == QEvent::Close && e->spontaneous());
            return entrada && !(m_dialogo && w->window() == m_dialogo.data());
        }
        if (t == QEvent::Show && w->isWindow() && m_esperando && w != m_dialogo.data()) {
            fimDaEspera(); // a box of the step's part: it alone speaks now
            return false;
        }
        return false;
    }

private:
    ControleTrocado m_trocado;

    bool desiste()
    {
        atual.desistiu = true;
        // A failure whose box is on its way (the step's end says what was not
        // done) is not told again by every road the give-up stops.
        if (!atual.silenciou) {
            atual.silenciou = true;
            atual.silencioAntes = errosSilenciados();
            setErrosSilenciados(true);
        }
        return false;
    }

    void mostra(const db::Ocupado &o, qint64 passou)
    {
        if (!m_sonda.isValid() || m_sonda.elapsed() >= kSondaMs) {
            m_arquivo = nativo(db::arquivoTravado(o.arquivos));
            m_sonda.start();
        }
        if (!m_dialogo) {
            // Above the window that waits, which the desktop keeps it over.
            auto *d = new QDialog(QApplication::activeWindow());
            d->setObjectName(QStringLiteral("EsperaBanco"));
            d->setWindowTitle(kTituloEsperaBanco);
            d->setWindowModality(Qt::ApplicationModal);
            auto *l = new QVBoxLayout(d);
            m_linha = new QLabel(d);
            m_linha->setWordWrap(true);
            m_linha->setMinimumWidth(360);
            l->addWidget(m_linha);
            auto *botoes = new QHBoxLayout;
            botoes->addStretch();
            auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
            cancelar->setObjectName(QStringLiteral("cmdCancelar"));
            // Typing that goes on in the form (a Return, a space) gives
            // nothing up: a click or Esc does.
            cancelar->setAutoDefault(false);
            cancelar->setDefault(false);
            cancelar->setFocusPolicy(Qt::NoFocus);
            botoes->addWidget(cancelar);
            l->addLayout(botoes);
            // Esc and the title bar's close give it up as well.
            db::liga(d, &QDialog::rejected, this, [this] {
                atual.desistiu = true;
                if (m_loop)
                    m_loop->quit();
            });
            db::liga(cancelar, &QPushButton::clicked, d, &QDialog::reject);
            m_dialogo = d;
            m_trocado.caixa(d);
        }
        m_linha->setText(kMsgEsperandoBanco.arg(m_arquivo).arg(passou / 1000));
        if (!m_dialogo->isVisible()) {
            m_dialogo->show();
            m_dialogo->raise();
            m_dialogo->activateWindow();
            // The user may press "Cancelar": the arrow beside the hourglass.
            if (m_cursor)
                QGuiApplication::changeOverrideCursor(QCursor(Qt::BusyCursor));
        }
    }

    QList<std::optional<Passo>> m_escopos; // the outer steps put aside (none: it began outside any step)
    QList<bool> m_passoProprio; // each scope alive: a step of its own, or a clean slate
    QStringList m_arquivoDaEspera; // the files of the step's last wait

    bool m_esperando = false;
    QElapsedTimer m_atual; // this wait
    QElapsedTimer m_sonda;
    QString m_arquivo;
    QPointer<QDialog> m_dialogo;
    QLabel *m_linha = nullptr;
    QEventLoop *m_loop = nullptr;
    bool m_cursor = false;
};

Espera &espera()
{
    static QPointer<Espera> e;
    if (!e) {
        e = new Espera;
        e->setParent(qApp);
    }
    return *e;
}

} // namespace

PassoDoUsuario::PassoDoUsuario(Tipo tipo, int limiteMs, Escopo escopo) : m_proprio(escopo != Escopo::Parte)
{
    if (m_proprio)
        espera().abreProprio(tipo, limiteMs, escopo == Escopo::Proprio);
    else
        espera().abre(tipo, limiteMs);
}

PassoDoUsuario::~PassoDoUsuario()
{
    if (m_proprio)
        espera().fechaProprio();
    else
        espera().fecha();
}

bool PassoDoUsuario::desistiu() const { return espera().atual.desistiu; }

bool PassoDoUsuario::noLimite() const { return espera().noLimite(); }

bool esperaEmCurso() { return espera().cochilando > 0; }

bool repete(const std::function<void()> &parte, PassoDoUsuario::Tipo tipo)
{
    Espera &e = espera();
    // Started by the windows' events inside another step's wait: what it
    // would read or write waits for that step (adiaDuranteEspera).
    if (esperaEmCurso())
        return false;
    const PassoDoUsuario passo(tipo);
    // Every way out of the part ends its wait (a box may follow), but a lock
    // handed to the caller's part, which goes on waiting there.
    bool entregue = false;
    const auto fim = qScopeGuard([&e, &entregue] {
        if (!entregue)
            e.fimDaEspera();
    });
    for (;;) {
        if (e.atual.desistiu)
            return false;
        const quint64 commits = db::commitsFeitos();
        try {
            const db::TentativaRepetivel tentativa;
            parte();
            return true;
        } catch (const db::Ocupado &o) {
            // The caller's transaction is still open: its part runs again.
            if (db::transacaoAberta() && db::emParteDePasso()) {
                entregue = true;
                throw;
            }
            // It cannot run again here: the transaction is a caller's past an
            // event loop (nothing unwinds through one), or the part committed
            // and then met the lock (what it wrote stays). Told as a failure.
            if (db::transacaoAberta() || db::commitsFeitos() != commits) {
                e.fimDaEspera();
                MsgErroSuporte(db::DbError::doSqlite(o.codigo, QStringLiteral("database is locked"),
                                                     db::arquivoTravado(o.arquivos)),
                               frase::execucao);
                return false;
            }
            if (o.escrita)
                e.marca(PassoDoUsuario::Tipo::Gravacao);
            if (!e.cochila(o))
                return false;
        }
    }
}


bool passoDesistiu() { return espera().atual.desistiu; }

bool semEsperar(const std::function<void()> &parte)
{
    if (esperaEmCurso())
        return false;
    try {
        // Its statements fail at once on a held file, and wait nowhere.
        const db::DentroDaEspera semEspera;
        parte();
        return true;
    } catch (const db::DbError &erro) {
        if (!db::emUso(erro.code()))
            throw;
        return false;
    }
}

void instalaEsperaDoPasso()
{
    espera();
    // A db failure an event's handlers let out is told here, not thrown
    // through Qt. Without the edge a part could not tell Qt's calls from its
    // own, and a wait's failure would unwind through Qt: never run so.
    if (!db::instalaBordaDoQt([](const std::exception &e) { MsgErroSuporte(e, frase::execucao); }))
        qFatal("A espera do passo requer a AplicacaoComBorda (db/Borda.h) como aplicação.");
    // A stepped copy that met a lock waits in its step's wait and goes on.
    db::defineEsperaDoPasso([](const db::Ocupado &o) {
        Espera &e = espera();
        if (e.cochilando > 0 || e.atual.passos == 0)
            return db::FimDaEspera::SemPasso;
        if (e.atual.desistiu)
            return db::FimDaEspera::Desistida;
        // The box stays over the tries until the step ends or one of its
        // windows shows; the input is held only inside each wait.
        return e.cochila(o) ? db::FimDaEspera::Segue : db::FimDaEspera::Desistida;
    });
}

bool adiaDuranteEspera(QObject *dono, std::function<void()> fn)
{
    Espera &e = espera();
    if (e.cochilando == 0)
        return false;
    e.depois(dono, std::move(fn));
    return true;
}

QDialog *dialogoEsperaBanco() { return espera().dialogo(); }

QWidget *controleTrocado() { return espera().trocado(); }
