// Test builds only (Zorv_teste): the environment through which the road
// tests drive the real program under a virtual display.
//   ZORV_TESTE_REGISTRO=<file>  appends "<pid>\t<kind>\t..." lines: each
//       message box ("caixa", icon, buttons, title, text), each status line
//       of the update splash ("status"), each program window shown or hidden
//       ("janela", "oculta"), and "fim" when the hook ends the program.
//       Tabs, line breaks and backslashes in texts are written as \t \n \r \\.
//   ZORV_TESTE_RESPOSTAS=Ok,Nao,...  the buttons pressed on the real boxes,
//       in order; when none is left, OK (Yes for a Yes/No box).
//   ZORV_TESTE_USUARIO, ZORV_TESTE_SENHA  typed into the login window once it
//       shows, then OK. With or without them, the program then quits.
//   ZORV_TESTE_CAPTURAS=<prefix>  pictures of each box, of the update splash
//       at each finished step and of the login (<prefix><name>.png).

#include "TesteAmbiente.h"

#include "Form.h"
#include "Mensagens.h"
#include "VariaveisTeste.h"
#include "frmLogin.h"
#include "frmSplash.h"
#include "db/Borda.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>

namespace {

QString variavel(const char *nome) { return qEnvironmentVariable(nome); }

QString escapa(QString t)
{
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    t.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return t;
}

void registra(const QStringList &campos)
{
    const QString arquivo = variavel(variaveisTeste::kRegistro);
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    // One write per line in append mode: two programs may share the file.
    if (f.open(QIODevice::Append))
        f.write((QString::number(QCoreApplication::applicationPid()) + QLatin1Char('\t') + campos.join(QLatin1Char('\t'))
                 + QLatin1Char('\n'))
                    .toUtf8());
}

void captura(QWidget *w, const QString &nome)
{
    const QString prefixo = variavel(variaveisTeste::kCapturas);
    if (!prefixo.isEmpty() && w)
        w->grab().save(prefixo + nome + QStringLiteral(".png"));
}

QMessageBox::StandardButton botaoDe(MsgResposta r)
{
    switch (r) {
    case MsgResposta::Ok: return QMessageBox::Ok;
    case MsgResposta::Cancelar: return QMessageBox::Cancel;
    case MsgResposta::Sim: return QMessageBox::Yes;
    case MsgResposta::Nao: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Records each box, lets the real one come up and presses the listed button.
class CaixasRespondidas : public MessageSink {
public:
    CaixasRespondidas() : m_real(setMessageSink(this))
    {
        const QStringList nomes = variavel(variaveisTeste::kRespostas).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &n : nomes) {
            const QString r = n.trimmed().toLower();
            m_respostas.push_back(r == QLatin1String("sim")                                 ? MsgResposta::Sim
                                  : r == QLatin1String("nao") || r == QStringLiteral("não") ? MsgResposta::Nao
                                  : r == QLatin1String("cancelar")                          ? MsgResposta::Cancelar
                                                                                            : MsgResposta::Ok);
        }
    }

    MsgResposta mostra(const MsgPedido &p) override
    {
        registra({QStringLiteral("caixa"), QString::number(static_cast<int>(p.icone)),
                  QString::number(static_cast<int>(p.botoes)), escapa(p.titulo), escapa(p.texto)});
        MsgResposta resposta = p.botoes == MsgBotoes::SimNao ? MsgResposta::Sim : MsgResposta::Ok;
        if (!m_respostas.empty()) {
            resposta = m_respostas.front();
            m_respostas.pop_front();
        }
        const QString foto = QStringLiteral("caixa%1").arg(++m_caixas);
        QTimer vigia;
        vigia.setInterval(20);
        db::liga(&vigia, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->text() != p.texto)
                return;
            vigia.stop();
            captura(box, foto);
            QAbstractButton *b = box->button(botaoDe(resposta));
            if (!b && !box->buttons().isEmpty())
                b = box->buttons().first();
            if (b)
                b->click();
        });
        vigia.start();
        return m_real->mostra(p);
    }

private:
    MessageSink *m_real;
    std::deque<MsgResposta> m_respostas;
    int m_caixas = 0;
};

void encerra()
{
    registra({QStringLiteral("fim")});
    Forms::encerraPrograma();
}

// Logs in once the login window is on screen, then ends the program.
void entra(frmLogin *login)
{
    captura(login, QStringLiteral("frmLogin"));
    const QString usuario = variavel(variaveisTeste::kUsuario);
    if (!usuario.isEmpty()) {
        login->txtUserName->setText(usuario);
        login->txtPassword->setText(variavel(variaveisTeste::kSenha));
        login->cmdOK->click();
    }
    QTimer::singleShot(0, qApp, &encerra);
}

// Follows the program's windows as they come and go.
class Janelas : public QObject {
protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::Show && ev->type() != QEvent::Hide)
            return false;
        auto *form = qobject_cast<Form *>(obj);
        if (!form || !form->isWindow())
            return false;
        const bool mostrada = ev->type() == QEvent::Show;
        registra({mostrada ? QStringLiteral("janela") : QStringLiteral("oculta"), form->objectName()});
        if (mostrada && !m_entrou) {
            if (auto *login = qobject_cast<frmLogin *>(form)) {
                m_entrou = true;
                QPointer<frmLogin> l(login);
                QTimer::singleShot(0, qApp, [l] {
                    if (l)
                        entra(l);
                });
            }
        }
        return false;
    }

private:
    bool m_entrou = false;
};

} // namespace

void instalaGanchosTeste()
{
    if (variavel(variaveisTeste::kRegistro).isEmpty())
        return;
    static CaixasRespondidas caixas;
    auto *janelas = new Janelas;
    janelas->setParent(qApp);
    qApp->installEventFilter(janelas);
    frmSplash::acompanhaStatus = [passos = 0](const QString &texto) mutable {
        registra({QStringLiteral("status"), escapa(texto)});
        if (texto.endsWith(QStringLiteral("concluída!")))
            captura(Forms::loaded<frmSplash>(), QStringLiteral("frmSplash%1").arg(++passos));
    };
}
