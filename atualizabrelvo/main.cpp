// The updater, started by Zorv from update_brelvo/ of the program folder.

#include "TraducaoQt.h"
#include "frmAtualizaBrelvo.h"

#include <QApplication>

#ifdef ATUALIZADOR_GANCHOS_TESTE
#include "Mensagens.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <stdexcept>

namespace {

// Test builds only: ZORV_ATUALIZADOR_FALHA=<step> fails that step,
// ZORV_ATUALIZADOR_CORTE=<step> kills the updater there,
// ZORV_ATUALIZADOR_CAIXAS=<file> records each message box (icon, title,
// text) in that file and closes the box once it shows, and
// ZORV_ATUALIZADOR_CAPTURAS=<folder> keeps pictures of the window halfway
// through the program's download and of each box.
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

    static QString capturas() { return qEnvironmentVariable("ZORV_ATUALIZADOR_CAPTURAS"); }

private:
    QString m_arquivo;
    MessageSink *m_real;
    int m_caixas = 0;
};

void instalaGanchos()
{
    const QString falha = qEnvironmentVariable("ZORV_ATUALIZADOR_FALHA");
    const QString corte = qEnvironmentVariable("ZORV_ATUALIZADOR_CORTE");
    const QString fotos = CaixasRegistradas::capturas();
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
    const QString caixas = qEnvironmentVariable("ZORV_ATUALIZADOR_CAIXAS");
    if (!caixas.isEmpty())
        static CaixasRegistradas registro(caixas);
}

} // namespace
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
#ifdef ATUALIZADOR_GANCHOS_TESTE
    instalaGanchos();
#endif
    instalaTraducaoQt(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    frmAtualizaBrelvo janela(QCoreApplication::applicationDirPath());
    QObject::connect(&janela, &frmAtualizaBrelvo::terminou, &app,
                     [&app](bool atualizado) { app.exit(atualizado ? 0 : 1); });
    janela.Form_Load();
    janela.show();
    return app.exec();
}
