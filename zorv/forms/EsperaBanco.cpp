#include "EsperaBanco.h"

#include "Declaracoes.h"
#include "Mensagens.h"
#include "db/Database.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <utility>

namespace {

// How long the event loop runs between two tries of a part: the windows
// paint and the box answers, and a lock that went is taken soon after.
constexpr int kCochiloMs = 4;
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
    int passos = 0; // nesting of PassoDoUsuario and implicit steps
    PassoDoUsuario::Tipo tipo = PassoDoUsuario::Tipo::Leitura;
    bool desistiu = false;
    int cochilando = 0;
    quint64 commitsNoInicio = 0;

    bool cochila(const db::Ocupado &o)
    {
        if (!m_esperando) {
            m_esperando = true;
            m_atual.start();
            // From the first moment: nothing the user does reaches the
            // windows until the wait ends (the box excepted).
            qApp->installEventFilter(this);
        }
        const qint64 passou = m_gasto + m_atual.elapsed();
        if (passou >= db::esperaLockMs) {
            m_limite = nativo(db::arquivoTravado(o.arquivos));
            desistiu = true;
            return false;
        }
        if (!m_cursor && passou >= 200) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_cursor = true;
        }
        if (passou >= mostraEsperaMs)
            mostra(o, passou);
        QEventLoop loop;
        QTimer::singleShot(kCochiloMs, &loop, &QEventLoop::quit);
        m_loop = &loop;
        {
            const db::DentroDaEspera dentro;
            ++cochilando;
            loop.exec();
            --cochilando;
        }
        m_loop = nullptr;
        return !desistiu;
    }

    // A part that waited went through or gave up: the windows take input
    // again (a box of the step may follow); the time waited counts on.
    void fimDaEspera()
    {
        if (!m_esperando)
            return;
        m_esperando = false;
        m_gasto += m_atual.elapsed();
        qApp->removeEventFilter(this);
        if (m_dialogo) {
            m_dialogo->disconnect(this);
            delete m_dialogo.data();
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
        m_gasto = 0;
        desistiu = false;
        const PassoDoUsuario::Tipo t = std::exchange(tipo, PassoDoUsuario::Tipo::Leitura);
        // A save that committed and then gave up a read says what it did not read.
        const bool gravou = db::commitsFeitos() != commitsNoInicio;
        const QString &texto = t == PassoDoUsuario::Tipo::Exportacao                 ? kMsgBancoOcupadoExportacao
                               : t == PassoDoUsuario::Tipo::Gravacao && !gravou ? kMsgBancoOcupado
                                                                                : kMsgBancoOcupadoLeitura;
        if (!m_limite.isEmpty())
            MsgCaixa(MsgIcone::Aviso, kTituloAviso, texto.arg(std::exchange(m_limite, QString())));
        // What waited for the step runs now, in its order.
        const auto depois = std::exchange(m_depois, {});
        for (const auto &[dono, fn] : depois)
            if (dono)
                fn();
    }

    void depois(QObject *dono, std::function<void()> fn) { m_depois.append({QPointer<QObject>(dono), std::move(fn)}); }

    QDialog *dialogo() const { return m_dialogo && m_dialogo->isVisible() ? m_dialogo.data() : nullptr; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool entrada = ehEntrada(e->type()) || (e->type() == QEvent::Close && e->spontaneous());
        if (!entrada || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        return !(m_dialogo && w->window() == m_dialogo.data());
    }

private:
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
            cancelar->setDefault(true);
            botoes->addWidget(cancelar);
            l->addLayout(botoes);
            // Esc and the title bar's close give it up as well.
            connect(d, &QDialog::rejected, this, [this] {
                desistiu = true;
                if (m_loop)
                    m_loop->quit();
            });
            connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
            m_dialogo = d;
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

    bool m_esperando = false;
    QElapsedTimer m_atual; // this wait
    qint64 m_gasto = 0;    // the step's earlier waits
    QElapsedTimer m_sonda;
    QString m_arquivo;
    QPointer<QDialog> m_dialogo;
    QLabel *m_linha = nullptr;
    QEventLoop *m_loop = nullptr;
    QString m_limite;
    bool m_cursor = false;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_depois;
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

PassoDoUsuario::PassoDoUsuario(Tipo tipo)
{
    Espera &e = espera();
    if (e.passos++ == 0) {
        e.tipo = tipo;
        e.commitsNoInicio = db::commitsFeitos();
    } else if (tipo != Tipo::Leitura && e.tipo == Tipo::Leitura) {
        e.tipo = tipo; // a step that writes anything is told as such
    }
}

PassoDoUsuario::~PassoDoUsuario()
{
    Espera &e = espera();
    if (--e.passos == 0)
        e.termina();
}

bool PassoDoUsuario::desistiu() const { return espera().desistiu; }

bool repete(const std::function<void()> &parte, PassoDoUsuario::Tipo tipo)
{
    Espera &e = espera();
    // Started by the windows' events inside another step's wait: what it
    // would read or write waits for that step (adiaDuranteEspera).
    if (e.cochilando > 0)
        return false;
    const PassoDoUsuario passo(tipo);
    // The wait ends when this part returns; a lock handed to the caller's
    // part goes on waiting there.
    const int excecoes = std::uncaught_exceptions();
    const auto fim = qScopeGuard([&e, excecoes] {
        if (std::uncaught_exceptions() == excecoes)
            e.fimDaEspera();
    });
    for (;;) {
        if (e.desistiu)
            return false;
        const quint64 commits = db::commitsFeitos();
        try {
            const db::TentativaRepetivel tentativa;
            parte();
            return true;
        } catch (const db::Ocupado &o) {
            // The caller's transaction is still open: its part runs again.
            if (db::transacaoAberta() && db::emParteDePasso())
                throw;
            // It cannot run again here: the transaction is a caller's past an
            // event loop (nothing unwinds through one), or the part committed
            // and then met the lock (what it wrote stays). Told as a failure.
            if (db::transacaoAberta() || db::commitsFeitos() != commits) {
                MsgErroSuporte(db::DbError::doSqlite(o.codigo, QStringLiteral("database is locked"), o.arquivos.value(0)),
                               frase::execucao);
                return false;
            }
            if (!e.cochila(o))
                return false;
        }
    }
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
