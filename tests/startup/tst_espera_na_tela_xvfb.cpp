// The wait's box over the main window, on an X server (Xvfb) with a window
// manager (openbox, metacity), while another program holds a database file:
// what the screen shows where the box stands is the box as it paints
// itself (its line and "Cancelar"), read back from the X server's screen,
// and once the other program lets go the main window's road has done its
// work.
//
// The executable runs itself again on the virtual display, under each
// X11 desktop (the screen is read from the X server).

#include "Apoio.h"
#include "Conexoes.h"
#include "EsperaBanco.h"
#include "Form.h"
#include "Mensagens.h"
#include "OutroPrograma.h"
#include "PastaPrograma.h"
#include "QuadroX.h"
#include "SessaoUsuario.h"
#include "TelaVirtual.h"
#include "Grid.h"
#include "frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

// What the screen shows where the box stands, read from the X server (the
// root window), so a box drawn only in the program's memory, or painted
// over, does not count.
QImage naTela(QWidget *w)
{
    const QRect onde(w->mapToGlobal(QPoint(0, 0)), w->size());
    return w->screen()->grabWindow(0, onde.x(), onde.y(), onde.width(), onde.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Dark text on a light ground: what a line of the box or its button shows,
// unlike a blank or black patch.
bool temTexto(const QImage &img)
{
    int escuros = 0;
    int claros = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(img.pixel(x, y));
            escuros += g < 96;
            claros += g > 160;
        }
    return escuros >= 20 && claros * 2 >= img.width() * img.height();
}

struct Vista {
    double igual = 0; // share of the box's pixels the screen shows as it paints them
    int pretos = 0;
    bool linha = false;    // the line's text on screen
    bool cancelar = false; // the button's caption on screen
    bool inteira() const { return igual >= 0.97 && linha && cancelar; }
};

Vista vistaDa(QDialog *d)
{
    Vista v;
    const QImage tela = naTela(d);
    const QImage propria = d->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto *linha = d->findChild<QLabel *>();
    auto *cancelar = d->findChild<QPushButton *>(QStringLiteral("cmdCancelar"));
    if (tela.isNull() || tela.size() != propria.size() || !linha || !cancelar)
        return v;
    qint64 iguais = 0;
    for (int y = 0; y < tela.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(tela.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(propria.constScanLine(y));
        for (int x = 0; x < tela.width(); ++x) {
            iguais += (a[x] & 0xffffff) == (b[x] & 0xffffff);
            v.pretos += (a[x] & 0xffffff) == 0;
        }
    }
    v.igual = double(iguais) / (double(tela.width()) * tela.height());
    v.linha = temTexto(tela.copy(linha->geometry()));
    v.cancelar = temTexto(tela.copy(cancelar->geometry()));
    return v;
}

} // namespace

// On the virtual screen: the main window as the program shows it.
class TstEsperaNaTela : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void caixaDesenhada_data();
    void caixaDesenhada();
};

void TstEsperaNaTela::initTestCase()
{
    instalaEsperaDoPasso();
    // On a loaded machine the window manager may still be starting.
    const QString erro = esperaGerenciador(30000);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

void TstEsperaNaTela::cleanup()
{
    Forms::descartaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMain::esperaCopiaMs = kEsperaCopiaMs;
    Forms::setFimDoPrograma({});
}

void TstEsperaNaTela::caixaDesenhada_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<bool>("sair");
    QTest::newRow("Sair, brelvo.db") << QStringLiteral("brelvo.db") << true;
    QTest::newRow("Sair, petrografia.db") << QStringLiteral("petrografia.db") << true;
    QTest::newRow("Localizar Tudo, brelvo.db") << QStringLiteral("brelvo.db") << false;
}

void TstEsperaNaTela::caixaDesenhada()
{
    QFETCH(QString, arquivo);
    QFETCH(bool, sair);
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
    // Only the other program's letting go ends the wait.
    frmMain::esperaCopiaMs = 600000;
    int fins = 0;
    Forms::setFimDoPrograma([&fins] { ++fins; });
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    // The demo outcrops' sheet: "Localizar Tudo" lists them.
    strBaseUsuario = QStringLiteral("206232130");
    frmMain &m = Forms::get<frmMain>();
    m.mostra();
    QVERIFY(aguarda([&m] { return m.windowHandle() && m.windowHandle()->isExposed(); }, 10000,
                    "a janela principal na tela"));
    if (!sair) {
        // The list starts empty: what the search reads shows afterwards.
        m.MSF_Afloramento->setRows(1);
    }
    auto outro = std::make_unique<OutroPrograma>(pasta.caminho(QStringLiteral("bd/") + arquivo));
    QVERIFY2(outro->segura(), outro->saida().constData());

    // While the box shows: the screen is read until it shows the box whole
    // (its line changes each second) or the time runs out; then the other
    // program lets go.
    Vista melhor;
    bool sobreAPrincipal = false;
    bool vista = false;
    // A box that never shows lets the other program go in the end too.
    QDeadlineTimer prazo(prazoTeste(30000));
    QTimer vigia;
    vigia.setInterval(20);
    connect(&vigia, &QTimer::timeout, this, [&] {
        QDialog *d = dialogoEsperaBanco();
        if (outro && prazo.hasExpired())
            outro.reset();
        if (!outro || !d || !d->windowHandle() || !d->windowHandle()->isExposed())
            return;
        if (!vista) {
            vista = true;
            prazo.setRemainingTime(prazoTeste(15000));
            sobreAPrincipal = m.frameGeometry().contains(d->geometry());
        }
        const Vista v = vistaDa(d);
        if (!melhor.inteira() && (v.inteira() || v.igual >= melhor.igual))
            melhor = v;
        if (melhor.inteira())
            outro.reset();
    });
    vigia.start();
    QTest::mouseClick(sair ? m.cmdSair : m.cmdLocalizarTudo, Qt::LeftButton);
    if (!sair)
        QVERIFY(aguarda([&] { return !outro && !dialogoEsperaBanco(); }, 30000, "o fim da espera"));
    vigia.stop();
    outro.reset();

    QVERIFY2(vista, "a caixa da espera não apareceu");
    QVERIFY2(sobreAPrincipal, "a caixa não ficou sobre a janela principal");
    QVERIFY2(melhor.inteira(),
             qPrintable(QStringLiteral("na tela: %1% da caixa como ela se desenha, %2 pixels pretos; texto da linha: %3, "
                                       "de \"Cancelar\": %4")
                            .arg(melhor.igual * 100, 0, 'f', 1)
                            .arg(melhor.pretos)
                            .arg(melhor.linha ? "sim" : "não", melhor.cancelar ? "sim" : "não")));
    // What the road does, done once the file was free, with no box.
    QCOMPARE(rec.textos(), QStringList());
    if (sair) {
        QCOMPARE(fins, 1);
        QCOMPARE(QDir(pasta.caminho(QStringLiteral("backup"))).entryList(QDir::Files).size(), 3);
    } else {
        QVERIFY(m.MSF_Afloramento->rows() > 1);
    }
}

// Offscreen: a display and a desktop for the test above.

int main(int argc, char **argv) { return na_tela::principal<TstEsperaNaTela>(argc, argv, 180000, "Totals"); }

#include "tst_espera_na_tela_xvfb.moc"
