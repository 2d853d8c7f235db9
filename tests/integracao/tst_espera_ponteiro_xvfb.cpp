// After a wait for a file another program holds, the main window's controls
// answer the user's pointer as it really is. The wait's box is modal: the
// moves the X server makes behind it never reach the program, and the box
// stands over the list. A click on the box's "Cancelar" leaves the list
// under it taking the next click and double click at once (they were dropped
// until the pointer left the list and came back); the pointer moved onto
// "&Sair" while the box was up presses it once the file is let go (its click
// did nothing, as if "&Sair" had taken the place of what the pointer was on
// when the wait began).
//
// Clicks and moves are made by the X server (XTEST) under each X11 window
// manager and with none; the executable runs itself once per screen size on
// a display of its own.

#include "ApoioPercurso.h"
#include "EntradaX.h"
#include "EsperaBanco.h"
#include "Mensagens.h"
#include "db/Espera.h"
#include "Inicio.h"
#include "OutroPrograma.h"
#include "PastaPrograma.h"
#include "QuadroX.h"
#include "TelaVirtual.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QTimer>
#include <memory>

using namespace percurso_teste;

namespace {

QString nome(const QWidget *w)
{
    return w ? w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className())
             : QStringLiteral("nada do programa");
}

// The user at a button once the X server shows it (what it has under the
// button's middle is it): `age` runs once. Polled from a timer, since the
// step that waits runs its own event loop below the test's.
class QuandoNaTela {
public:
    QuandoNaTela(std::function<QAbstractButton *()> botao, std::function<void(QAbstractButton *)> age)
        : m_botao(std::move(botao)), m_age(std::move(age))
    {
        m_t.setInterval(10);
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            QAbstractButton *b = m_botao();
            if (!b || !b->isVisible() || QApplication::widgetAt(b->mapToGlobal(b->rect().center())) != b)
                return;
            m_t.stop();
            feito = true;
            m_age(b);
        });
        m_t.start();
    }
    bool feito = false;

private:
    std::function<QAbstractButton *()> m_botao;
    std::function<void(QAbstractButton *)> m_age;
    QTimer m_t;
};

// "Cancelar" of the wait's box.
QAbstractButton *cancelarDaEspera()
{
    QDialog *d = dialogoEsperaBanco();
    return d ? d->findChild<QPushButton *>(QStringLiteral("cmdCancelar")) : nullptr;
}

// OK of the program's box, shown as the program shows it.
QAbstractButton *okDaCaixa()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box ? box->button(QMessageBox::Ok) : nullptr;
}

QPoint meio(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }

// What the main window has at a place of the screen, whatever stands over it.
QString sob(QWidget *janela, QPoint global) { return nome(janela->childAt(janela->mapFromGlobal(global))); }

} // namespace

class TstEsperaPonteiro : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciadorSeHouver(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    void cleanup() { encerraPercurso(); }
    void depoisDaEspera_data();
    void depoisDaEspera();
};

void TstEsperaPonteiro::depoisDaEspera_data()
{
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("depois");
    // The double click on a row waits to open the outcrop.
    QTest::newRow("Cancelar, um clique na lista") << QStringLiteral("cancelar") << QStringLiteral("clique");
    QTest::newRow("Cancelar, um duplo clique na lista") << QStringLiteral("cancelar") << QStringLiteral("duplo clique");
    QTest::newRow("no limite, um clique na lista") << QStringLiteral("limite") << QStringLiteral("clique");
    // "Localizar Tudo" waits; the pointer goes onto "&Sair" behind the box,
    // then the other program lets the file go.
    QTest::newRow("ponteiro em Sair, o arquivo solto") << QStringLiteral("solta") << QStringLiteral("sair");
}

void TstEsperaPonteiro::depoisDaEspera()
{
    QFETCH(QString, fim);
    QFETCH(QString, depois);
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    iniciaPercurso();

    Main();
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    QTest::keyClicks(login->txtUserName, QStringLiteral("demo"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("demo"));
    clica(login->cmdOK);
    QPointer<frmMain> principal = Forms::loaded<frmMain>();
    QVERIFY(principal && principal->isVisible());
    QVERIFY(passeio::espera([&] { return QGuiApplication::focusWindow() == principal->windowHandle(); }, 15000));
    Grid *g = principal->MSF_Afloramento;
    QVERIFY2(g->rows() > 3, "a lista do demo tem afloramentos");
    const auto pontoDaLinha = [g](int linha) {
        const QModelIndex i = g->model()->index(linha - 1, 1);
        g->scrollTo(i);
        return g->viewport()->mapToGlobal(g->visualRect(i).center());
    };

    auto outro = std::make_unique<OutroPrograma>(cnPrincipal.path());
    QVERIFY(outro->segura());
    if (depois == QLatin1String("sair")) {
        const QPoint sair = meio(principal->cmdSair);
        QString sobSair;
        bool soltou = false;
        QuandoNaTela usuario(cancelarDaEspera, [&](QAbstractButton *) {
            QVERIFY(entrada_x::move(sair));
            // The X server has it there; the program is sent no move.
            if (!passeio::espera([&] { return QCursor::pos() == sair; }, 5000))
                return;
            sobSair = nome(QApplication::widgetAt(sair));
            outro->solta();
            soltou = true;
        });
        QVERIFY(entrada_x::clique(meio(principal->cmdLocalizarTudo)));
        QVERIFY(passeio::espera([&] { return soltou && !dialogoEsperaBanco(); }, 20000));
        QCOMPARE(sobSair, nome(principal->cmdSair));
        QVERIFY2(!g->naoLida() && g->rows() > 3, "a lista foi lida depois que o arquivo foi solto");
        QCOMPARE(QCursor::pos(), sair);
        // The user's click where the pointer is: the program leaves.
        QVERIFY(entrada_x::clique(sair));
        QVERIFY2(passeio::espera([&] { return !principal || !principal->isVisible(); }, 20000),
                 qPrintable(QStringLiteral("\"&Sair\" não saiu; retido: ") + nome(controleTrocado())));
        return;
    }

    // The double click on a row waits. "Cancelar" clicked by the X server;
    // or the pointer put on it until the bound, and the bound's box (shown
    // as the program shows it) answered by a click on its OK.
    const int primeira = 1;
    const int outra = 3;
    QPoint ultimo; // the last click on a box
    QStringList sobAsCaixas;
    std::unique_ptr<QScopedValueRollback<int>> limite;
    MessageSink *gravador = nullptr;
    const auto fimDasCaixas = qScopeGuard([&] {
        if (gravador)
            setMessageSink(gravador);
    });
    std::unique_ptr<QuandoNaTela> ok;
    if (fim == QLatin1String("limite")) {
        limite = std::make_unique<QScopedValueRollback<int>>(db::esperaLockMs, 2000);
        gravador = setMessageSink(nullptr);
        ok = std::make_unique<QuandoNaTela>(okDaCaixa, [&](QAbstractButton *b) {
            ultimo = meio(b);
            sobAsCaixas << sob(principal, ultimo);
            entrada_x::clique(ultimo);
        });
    }
    QuandoNaTela usuario(cancelarDaEspera, [&](QAbstractButton *b) {
        ultimo = meio(b);
        sobAsCaixas << sob(principal, ultimo);
        if (fim == QLatin1String("limite"))
            entrada_x::move(ultimo);
        else
            entrada_x::clique(ultimo);
    });
    QVERIFY(entrada_x::duploClique(pontoDaLinha(primeira)));
    QVERIFY(passeio::espera([&] { return usuario.feito && (!ok || ok->feito) && !dialogoEsperaBanco(); }, 20000));
    QVERIFY(passeio::espera([&] { return principal && principal->isVisible() && !Forms::isLoaded<frmAfloramento>(); },
                            10000));
    // The boxes stood over the list: the case this test is about.
    QCOMPARE(sobAsCaixas, QStringList(ok ? 2 : 1, nome(g->viewport())));
    outro.reset();

    const QPoint alvo = pontoDaLinha(outra);
    const int distancia = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    // Not the second half of a double click on the box.
    QVERIFY((alvo - ultimo).manhattanLength() > 2 * distancia);
    if (depois == QLatin1String("clique")) {
        QVERIFY(entrada_x::clique(alvo));
        QVERIFY2(passeio::espera([&] { return g->row() == outra; }, 5000),
                 qPrintable(QStringLiteral("o clique na linha %1 não a escolheu (linha %2); retido: %3")
                                .arg(outra)
                                .arg(g->row())
                                .arg(nome(controleTrocado()))));
    } else {
        bool veio = false;
        quandoAberta<frmGeologo>([](frmGeologo *geo) { geo->cmdCancel_Click(); }, &veio);
        QVERIFY(entrada_x::duploClique(alvo));
        QVERIFY2(passeio::espera([&] { return veio; }, 10000),
                 qPrintable(QStringLiteral("o duplo clique na linha %1 não abriu nada; retido: %2")
                                .arg(outra)
                                .arg(nome(controleTrocado()))));
        QVERIFY(passeio::espera([&] { return principal && principal->isVisible(); }, 10000));
    }
}

int main(int argc, char **argv) { return na_tela::principal<TstEsperaPonteiro>(argc, argv, 300000, "Totals"); }

#include "tst_espera_ponteiro_xvfb.moc"
