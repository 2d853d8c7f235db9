// Test builds only: the environment through which the tests drive the
// running updater.
//   ZORV_ATUALIZADOR_FALHA=<step>  fails that step;
//   ZORV_ATUALIZADOR_CORTE=<step>  kills the updater there;
//   ZORV_ATUALIZADOR_CAIXAS=<file>  records each message box (icon, title,
//       text) in that file and closes the box once it shows;
//   ZORV_ATUALIZADOR_CAPTURAS=<folder>  keeps pictures of the window halfway
//       through the program's download and of each box.

#include "GanchosTeste.h"

#include "Atualizador.h"
#include "Mensagens.h"
#include "VariaveisTeste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <stdexcept>

namespace {

QString capturas() { return qEnvironmentVariable(variaveisTeste::kCapturasAtualizador); }

class CaixasRegistradas : public MessageSink {
public:
    explicit CaixasRegistradas(const QString &arquivo) : m_arquivo(arquivo), m_real(setMessageSink(this)) {}
    MsgResposta mostra(const MsgPedido &p) override
    {
        QFile f(m_arquivo);
        if (f.open(QIODevice::Append)) {
            f.write(QStringLiteral("%1\t%2\t%3\n").arg(static_cast<int>(p.icone)).arg(p.titulo, p.texto).toUtf8());
            f.close();
        }
        const QString foto = capturas().isEmpty()
            ? QString()
            : QDir(capturas()).filePath(QStringLiteral("caixa_%1.png").arg(++m_caixas));
        // Closed as soon as it is on screen: nobody answers it here.
        auto *vigia = new QTimer;
        vigia->setInterval(20);
        QObject::connect(vigia, &QTimer::timeout, [vigia, foto] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            vigia->stop();
            vigia->deleteLater();
            if (!foto.isEmpty())
                w->grab().save(foto);
            w->close();
        });
        vigia->start();
        return m_real->mostra(p);
    }

private:
    QString m_arquivo;
    MessageSink *m_real;
    int m_caixas = 0;
};

} // namespace

void instalaGanchosTeste()
{
    const QString falha = qEnvironmentVariable(variaveisTeste::kFalha);
    const QString corte = qEnvironmentVariable(variaveisTeste::kCorte);
    const QString fotos = capturas();
    setGanchoEtapa([falha, corte, fotos](const QString &etapa) {
        if (etapa == corte)
            std::raise(SIGKILL);
        if (etapa == falha)
            throw std::runtime_error("falha provocada em " + etapa.toStdString());
        if (!fotos.isEmpty() && etapa == QStringLiteral("baixa-zorv-meio")) {
            const QWidgetList janelas = QApplication::topLevelWidgets();
            for (QWidget *w : janelas) {
                if (w->objectName() == QStringLiteral("frmAtualizaBrelvo"))
                    w->grab().save(QDir(fotos).filePath(QStringLiteral("janela_baixando.png")));
            }
        }
    });
    const QString caixas = qEnvironmentVariable(variaveisTeste::kCaixas);
    if (!caixas.isEmpty())
        static CaixasRegistradas registro(caixas);
}
