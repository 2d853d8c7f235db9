#include "EsperaBanco.h"

#include "Mensagens.h"
#include "db/Backup.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString arquivoDe(const db::Connection &cn)
{
    return QDir::toNativeSeparators(QFileInfo(cn.path()).absoluteFilePath());
}

class EsperaBanco : public QObject, public db::EsperaLock {
public:
    EsperaBanco()
    {
        // Fires once the program's own loop runs again, outside any nap:
        // the statement is over by then, whichever way it ended.
        m_fim.setSingleShot(true);
        m_fim.setInterval(0);
        connect(&m_fim, &QTimer::timeout, this, [this] {
            if (!m_cochilando)
                termina();
        });
    }
    ~EsperaBanco() override { db::setEsperaLock(nullptr); }

    bool cochila(db::Connection &cn, int, int napMs) override
    {
        m_fim.start();
        if (m_desistiu)
            return false;
        if (!m_desde.isValid())
            m_desde.start();
        const qint64 passou = m_desde.elapsed();
        if (!m_cursor && passou >= 200) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_cursor = true;
        }
        if (passou >= mostraEsperaMs)
            mostra(cn, passou);
        QEventLoop loop;
        m_loop = &loop;
        QTimer::singleShot(napMs, &loop, &QEventLoop::quit);
        m_cochilando = true;
        // Input waits until the box is there to block the other windows.
        loop.exec(m_dialogo && m_dialogo->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        m_cochilando = false;
        m_loop = nullptr;
        m_fim.start();
        return !m_desistiu;
    }

    void noLimite(db::Connection &cn) override
    {
        m_fim.start();
        silencia();
        m_aviso = arquivoDe(cn);
    }

    QDialog *dialogo() const { return m_dialogo && m_dialogo->isVisible() ? m_dialogo.data() : nullptr; }

private:
    void mostra(const db::Connection &cn, qint64 passou)
    {
        if (!m_dialogo) {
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
            connect(d, &QDialog::rejected, this, [this] { desiste(); });
            connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
            m_dialogo = d;
        }
        m_linha->setText(kMsgEsperandoBanco.arg(arquivoDe(cn)).arg(passou / 1000));
        if (!m_dialogo->isVisible()) {
            m_dialogo->show();
            m_dialogo->raise();
            m_dialogo->activateWindow();
            // The user may press "Cancelar": the arrow beside the hourglass.
            if (m_cursor)
                QGuiApplication::changeOverrideCursor(QCursor(Qt::BusyCursor));
        }
    }

    void desiste()
    {
        m_desistiu = true;
        silencia();
        if (m_loop)
            m_loop->quit();
    }

    // The step that gave up keeps its error boxes to itself: the user chose
    // it, or the bound's own box follows.
    void silencia()
    {
        if (!m_silenciou && !errosSilenciados()) {
            setErrosSilenciados(true);
            m_silenciou = true;
        }
    }

    void termina()
    {
        if (m_dialogo) {
            m_dialogo->disconnect(this);
            delete m_dialogo.data();
        }
        if (m_cursor)
            QGuiApplication::restoreOverrideCursor();
        m_cursor = false;
        m_desde.invalidate();
        m_desistiu = false;
        if (m_silenciou)
            setErrosSilenciados(false);
        m_silenciou = false;
        if (!m_aviso.isEmpty())
            MsgCaixa(MsgIcone::Aviso, kTituloAviso, kMsgBancoOcupado.arg(std::exchange(m_aviso, QString())));
    }

    QTimer m_fim;
    QElapsedTimer m_desde;
    QPointer<QDialog> m_dialogo;
    QLabel *m_linha = nullptr;
    QEventLoop *m_loop = nullptr;
    QString m_aviso;
    bool m_cochilando = false;
    bool m_cursor = false;
    bool m_desistiu = false;
    bool m_silenciou = false;
};

EsperaBanco *g_espera = nullptr;

} // namespace

void instalaEsperaBanco()
{
    if (!g_espera && qApp) {
        g_espera = new EsperaBanco;
        g_espera->setParent(qApp);
    }
    db::setEsperaLock(g_espera);
}

QDialog *dialogoEsperaBanco() { return g_espera ? g_espera->dialogo() : nullptr; }
