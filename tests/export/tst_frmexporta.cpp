// The export window: its boxes, the select-all box, the messages, what a
// failure leaves, the animations while it works, "&Sair", and how the main
// window opens it.
#include "ApoioExporta.h"
#include "Declaracoes.h"
#include "EsperaBanco.h"
#include "Form.h"
#include "JanelaPrincipal.h"
#include "RegistroExportacao.h"
#include "frmExporta.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace fixture;

namespace {

// The images folder sits one level above the SQL folder returned by dirSql(). Both copiaAnimacoes
// and animacoesEnviadas read the two gifs from here.
QString pastaImagens() { return QDir(dirSql()).filePath(QStringLiteral("../images")); }

// The shipped animations in the test's program folder, as a prepared folder
// has them.
void copiaAnimacoes(const PastaTeste &pasta)
{
    // Copies each gif into the test folder's images subfolder. Because of this, carga can expect
    // animacao(1) and animacao(2) to name files under a.pasta rather than the source tree.
    for (const QString &nome : {QStringLiteral("aguarde.gif"), QStringLiteral("waiting.gif")})
        QFile::copy(QDir(pastaImagens()).filePath(nome), pasta.caminho(QStringLiteral("images/") + nome));
}

// A click on the box itself, where the user clicks.
void clica(QCheckBox *c)
{
    // The style option is filled from the box itself, so the style can report where it draws the
    // indicator for this widget's font, size and direction.
    QStyleOptionButton o;
    o.initFrom(c);
    // QTest::mouseClick with no position clicks the widget's centre, which can land on the caption
    // of a wide box. Clicking the centre of SE_CheckBoxIndicator hits the tick square as a user
    // would.
    const QRect caixa = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, caixa.center());
}

// Shows whatever Forms::get<frmExporta>() returns, so later isVisible checks and widths reflect a
// window that is on screen.
frmExporta &abre()
{
    frmExporta &f = Forms::get<frmExporta>();
    f.show();
    return f;
}

// Ticks of the chk boxes in the order of f.chk, ready to compare with lists built by repete.
QList<bool> marcas(const frmExporta &f)
{
    QList<bool> r;
    for (const QCheckBox *c : f.chk)
        r << c->isChecked();
    return r;
}

// A list of kNumConsultas copies of v. For example, repete(false) is the expected state of a
// freshly opened window.
QList<bool> repete(bool v) { return QList<bool>(exportacao::kNumConsultas, v); }

// Per-test environment. pasta is built first, so the folder exists before rec and before the
// constructor body runs.
struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    // Installs an empty callback through Forms::setFimDoPrograma, then copies the animations
    // before any window is opened by abre.
    explicit Ambiente(bool demo = false) : pasta(true, demo)
    {
        Forms::setFimDoPrograma([] {});
        copiaAnimacoes(pasta);
    }
    ~Ambiente()
    {
        // Discards every form, then delivers pending DeferredDelete events so windows released
        // with deleteLater are really destroyed before the next test builds its own.
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Clears the hook that ganchoDaJanelaPrincipal registers, so a later test never finds a
        // stale mostraExporta.
        ganchosPrincipal().mostraExporta = {};
    }
};

} // namespace

// Each slot with a _data twin runs once per row of that table, with a fresh Ambiente per run.
class TstFrmExporta : public QObject {
    Q_OBJECT

private slots:
    void carga();
    void legendas_data();
    void legendas();
    void marcarTodas();
    void nenhumaMarcada_data();
    void nenhumaMarcada();
    void exportaEDepoisSoUma();
    void falhaMostraRelatoENadaMuda_data();
    void falhaMostraRelatoENadaMuda();
    void duranteAExportacao();
    void esperaOutroUsuario_data();
    void esperaOutroUsuario();
    void sairLogoAoAbrir_data();
    void sairLogoAoAbrir();
    void ganchoDaJanelaPrincipal();
    void animacoesEnviadas_data();
    void animacoesEnviadas();
};

// Checks the captions, tooltips and idle state of a new window. Then it checks that a window
// reopened after cmdSair starts from scratch.
void TstFrmExporta::carga()
{
    Ambiente a;
    frmExporta &f = abre();
    QCOMPARE(f.windowTitle(), QStringLiteral("Exporta"));
    QCOMPARE(f.Check10->text(), QStringLiteral("Marcar/Desmarcar todas"));
    QCOMPARE(f.fraConsultas->title(), QStringLiteral("Consultas"));
    QCOMPARE(f.cmdExporta->text(), QStringLiteral("&Exportar"));
    QCOMPARE(f.cmdExporta->toolTip(), QStringLiteral("Incluir"));
    QCOMPARE(f.cmdSair->text(), QStringLiteral("&Sair"));
    QCOMPARE(f.cmdSair->toolTip(), QStringLiteral("Voltar"));
    QVERIFY(!f.Check10->isChecked());
    QCOMPARE(marcas(f), repete(false));
    QVERIFY(f.QProGIF1->isHidden());
    QVERIFY(f.QProGIF2->isHidden());
    QCOMPARE(f.animacao(1)->fileName(), a.pasta.caminho(QStringLiteral("images/aguarde.gif")));
    QCOMPARE(f.animacao(2)->fileName(), a.pasta.caminho(QStringLiteral("images/waiting.gif")));
    // Ticks are not kept from one opening to the next.
    f.Check10->setChecked(true);
    // cmdSair unloads the form, but its object may only be scheduled for deletion. Delivering
    // DeferredDelete makes abre build a new instance, which must show no ticks even though Check10
    // was ticked before.
    f.cmdSair->click();
    QVERIFY(!Forms::isLoaded<frmExporta>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmExporta &g = abre();
    QVERIFY(!g.Check10->isChecked());
    QCOMPARE(marcas(g), repete(false));
}

void TstFrmExporta::legendas_data()
{
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("legenda");
    // Row names, object names and table names all come from the zero-based index. For example, i =
    // 4 gives "chk05" and "CONSULTA_05", because arg(i + 1, 2, 10, '0') pads to two digits.
    const QStringList textos{
        "Consulta 01 - Localização dos afloramentos",
        "Consulta 02 - Localização dos afloramentos e suas estruturas",
        "Consulta 03 - Localização dos afloramentos e suas amostras",
        "Consulta 04 - Localização dos afloramentos e suas rochas",
        "Consulta 05 - Localização dos afloramentos e as esturturas de suas rochas",
        "Consulta 06 - Localização dos afloramentos e suas ilustrações",
        "Consulta 07 - Localização dos recursos minerais dos afloramentos",
        "Consulta 08 - Lâminas petrográficas e seus minerais",
    };
    for (int i = 0; i < textos.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("chk%1").arg(i + 1, 2, 10, QLatin1Char('0'))))
            << i << QStringLiteral("chk%1").arg(i + 1, 2, 10, QLatin1Char('0')) << textos[i];
}

void TstFrmExporta::legendas()
{
    QFETCH(int, i);
    QFETCH(QString, nome);
    QFETCH(QString, legenda);
    Ambiente a;
    frmExporta &f = abre();
    QCOMPARE(f.chk[i]->objectName(), nome);
    QCOMPARE(f.chk[i]->text(), legenda);
    // The table of each query in exportacao::consultas() follows the same numbering as its box.
    QCOMPARE(exportacao::consultas()[i].tabela, QStringLiteral("CONSULTA_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    // The whole caption fits its box.
    QVERIFY(f.chk[i]->width() >= f.chk[i]->sizeHint().width());
}

// Check10 ticks or unticks every box. A click on one box changes only that box and leaves Check10
// as it was.
void TstFrmExporta::marcarTodas()
{
    Ambiente a;
    frmExporta &f = abre();
    clica(f.Check10);
    QCOMPARE(marcas(f), repete(true));
    clica(f.Check10);
    QCOMPARE(marcas(f), repete(false));
    // A hand change leaves the select-all box as it is.
    clica(f.Check10);
    // After select-all, unticking chk[2] keeps Check10 ticked and the other boxes ticked.
    clica(f.chk[2]);
    QVERIFY(f.Check10->isChecked());
    QList<bool> esperado = repete(true);
    esperado[2] = false;
    QCOMPARE(marcas(f), esperado);
    clica(f.Check10);
    QCOMPARE(marcas(f), repete(false));
    // With everything unticked, ticking chk[5] alone leaves Check10 unticked.
    clica(f.chk[5]);
    QVERIFY(!f.Check10->isChecked());
    esperado = repete(false);
    esperado[5] = true;
    QCOMPARE(marcas(f), esperado);
}

void TstFrmExporta::nenhumaMarcada_data()
{
    QTest::addColumn<bool>("marcaTodasAntes");
    QTest::addColumn<bool>("exportacaoAnterior");
    QTest::newRow("nada marcado, sem arquivo") << false << false;
    QTest::newRow("nada marcado, arquivo anterior") << false << true;
    QTest::newRow("todas desmarcadas à mão") << true << true;
}

// With no query ticked, the click shows only kMsgSelecione as an information box. The file is left
// as it was, a missing file stays missing, and the window stays open.
void TstFrmExporta::nenhumaMarcada()
{
    QFETCH(bool, marcaTodasAntes);
    QFETCH(bool, exportacaoAnterior);
    Ambiente a;
    prepara();
    if (exportacaoAnterior)
        exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
    // Snapshot taken before the window opens and compared byte for byte after the click.
    const QByteArray antes = conteudo(arquivoConsultas());
    frmExporta &f = abre();
    // The third row ticks all boxes through Check10, then unticks each one by hand. Check10 is
    // then ticked while no query is, so the message must follow the boxes, not Check10.
    if (marcaTodasAntes) {
        clica(f.Check10);
        for (QCheckBox *c : f.chk)
            clica(c);
        QVERIFY(f.Check10->isChecked());
    }
    QTest::mouseClick(f.cmdExporta, Qt::LeftButton);
    QCOMPARE(a.rec.textos(), QStringList{frmExporta::kMsgSelecione});
    QCOMPARE(a.rec.caixas[0].titulo, kTituloBrelvo);
    QCOMPARE(a.rec.caixas[0].icone, MsgIcone::Informacao);
    QCOMPARE(QFile::exists(arquivoConsultas()), exportacaoAnterior);
    QCOMPARE(conteudo(arquivoConsultas()), antes);
    QVERIFY(f.isVisible());
}

void TstFrmExporta::esperaOutroUsuario_data()
{
    QTest::addColumn<bool>("solta");
    QTest::addColumn<bool>("consultas"); // the export's own file held, not the outcrops'
    // Longer than the 2 s the export's own connection once waited.
    QTest::newRow("o outro termina em 2,5 s") << true << false;
    QTest::newRow("limite") << false << false;
    QTest::newRow("consultas bloqueado, o outro termina") << true << true;
    QTest::newRow("consultas bloqueado, limite") << false << true;
}

void TstFrmExporta::esperaOutroUsuario()
{
    // Another program holds brelvo.db (or the export's own file), reads kept out: the export
    // waits as the windows' saves do (painting, its box), and goes through
    // when the file is let go; at the bound, one box says nothing was
    // exported, and the file as it was.
    QFETCH(bool, solta);
    QFETCH(bool, consultas);
    // Both values return to their old settings when the scope ends. With solta the bound is 30000
    // ms, well past the 2500 ms release; without it the bound is 1500 ms, which is reached while
    // the lock is still held.
    const QScopedValueRollback<int> limite(db::esperaLockMs, solta ? 30000 : 1500);
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
    Ambiente a;
    prepara();
    frmExporta &f = abre();
    clica(f.Check10);
    if (consultas) // a file of an earlier export, held by another program
        exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, todas());
    const QByteArray antes = conteudo(arquivoConsultas());
    // Rows with consultas lock the earlier export file itself; the other rows lock the main
    // database at cnPrincipal.path().
    const QString travado = consultas ? arquivoConsultas() : cnPrincipal.path();
    db::Connection outro;
    outro.open(travado);
    // In SQLite, BEGIN EXCLUSIVE keeps other connections from reading or writing the file until
    // ROLLBACK.
    outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    bool caixaVista = false;
    QTimer relogio;
    relogio.setInterval(50);
    // Polls every 50 ms while the click is blocked in the export. The flag latches true the first
    // time dialogoEsperaBanco() reports the box, so a box that closes again still counts.
    connect(&relogio, &QTimer::timeout, this, [&] { caixaVista = caixaVista || dialogoEsperaBanco(); });
    relogio.start();
    // Releases the lock 2.5 s into the export, while the export is still waiting on it.
    if (solta)
        QTimer::singleShot(2500, this, [&] { outro.exec(QStringLiteral("ROLLBACK")); });
    // The click returns only when the export has finished or given up. The timers above fire
    // during that wait.
    QTest::mouseClick(f.cmdExporta, Qt::LeftButton);
    relogio.stop();
    // In the rows that hit the bound, the lock is still held at this point; rolling back lets
    // conteudo read the file.
    if (outro.inTransaction())
        outro.exec(QStringLiteral("ROLLBACK"));
    QVERIFY(caixaVista);
    if (solta) {
        QCOMPARE(a.rec.textos(), QStringList{frmExporta::kMsgSucesso});
        QCOMPARE(tabelas(arquivoConsultas()).size(), exportacao::kNumConsultas);
    } else {
        // The message carries the absolute path of the held file, with native separators, through
        // arg.
        QCOMPARE(a.rec.textos(),
                 QStringList{kMsgBancoOcupadoExportacao.arg(QDir::toNativeSeparators(QFileInfo(travado).absoluteFilePath()))});
        QCOMPARE(conteudo(arquivoConsultas()), antes);
    }
    QVERIFY(f.isVisible());
    QVERIFY(f.cmdExporta->isEnabled());
}

void TstFrmExporta::exportaEDepoisSoUma()
{
    Ambiente a;
    prepara();
    frmExporta &f = abre();
    clica(f.Check10);
    QTest::mouseClick(f.cmdExporta, Qt::LeftButton);
    QCOMPARE(a.rec.textos(), QStringList{frmExporta::kMsgSucesso});
    QCOMPARE(a.rec.caixas[0].titulo, kTituloBrelvo);
    QCOMPARE(a.rec.caixas[0].icone, MsgIcone::Informacao);
    QCOMPARE(tabelas(arquivoConsultas()).size(), exportacao::kNumConsultas);
    // Seven rows in CONSULTA_05 comes from the data loaded by prepara().
    QCOMPARE(linhas(arquivoConsultas(), "CONSULTA_05", "count(*)"), QStringList{"7"});

    // limpa clears the first export's box. The Check10 click then unticks everything, since it was
    // ticked, and chk[5] alone is ticked again.
    a.rec.limpa();
    clica(f.Check10);
    clica(f.chk[5]);
    QTest::mouseClick(f.cmdExporta, Qt::LeftButton);
    QCOMPARE(a.rec.textos(), QStringList{frmExporta::kMsgSucesso});
    // Only CONSULTA_06 remains, so the second export replaces the file instead of adding to it.
    QCOMPARE(tabelas(arquivoConsultas()), QStringList{"CONSULTA_06"});
    QCOMPARE(linhas(arquivoConsultas(), "CONSULTA_06", "count(*)"), QStringList{"4"});
    // The window stays for another export, idle again.
    QVERIFY(f.isVisible());
    QVERIFY(f.QProGIF1->isHidden() && f.QProGIF2->isHidden());
    QVERIFY(f.cmdExporta->isEnabled() && f.cmdSair->isEnabled());
}

void TstFrmExporta::falhaMostraRelatoENadaMuda_data()
{
    QTest::addColumn<QString>("falha");
    QTest::addColumn<bool>("arquivoAnterior");
    QTest::newRow("banco de recursos apagado") << "recmin apagado" << true;
    QTest::newRow("banco de recursos apagado, sem arquivo anterior") << "recmin apagado" << false;
    QTest::newRow("banco de recursos desconectado") << "recmin desconectado" << true;
    QTest::newRow("consultas danificado") << "danificado" << true;
    QTest::newRow("sem pasta bd para o arquivo") << "sem pasta" << false;
}

// Each row makes the export fail in its own way. The window must then show exactly one error box,
// leave the file byte for byte as it was with no journal beside it, and return to idle.
void TstFrmExporta::falhaMostraRelatoENadaMuda()
{
    QFETCH(QString, falha);
    QFETCH(bool, arquivoAnterior);
    Ambiente a;
    prepara();
    if (arquivoAnterior)
        exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, so(3));
    db::Connection trava;
    if (falha == QLatin1String("recmin apagado")) {
        // The shared connection stays open on the deleted file.
        QVERIFY(QFile::remove(cnRecMin.path()));
    } else if (falha == QLatin1String("recmin desconectado")) {
        FechaConexaoRecMin();
    } else if (falha == QLatin1String("bloqueado")) {
        trava.open(arquivoConsultas());
        trava.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    } else if (falha == QLatin1String("danificado")) {
        // Overwrites the file with 200 copies of a phrase that is not a database, so opening it as
        // one fails.
        QFile arq(arquivoConsultas());
        QVERIFY(arq.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arq.write(QByteArray("não é um banco de dados").repeated(200));
    } else {
        // The export's file cannot be created.
        setPastaPrograma(a.pasta.caminho(QStringLiteral("nao_existe")));
    }
    // Snapshots are taken after the chosen failure is set up, so they describe the state just
    // before the click.
    const QByteArray antes = conteudo(arquivoConsultas());
    const bool existia = QFile::exists(arquivoConsultas());
    frmExporta &f = abre();
    clica(f.Check10);
    QTest::mouseClick(f.cmdExporta, Qt::LeftButton);
    trava.close();
    QCOMPARE(a.rec.caixas.size(), 1);
    QCOMPARE(a.rec.caixas[0].icone, MsgIcone::Erro);
    QCOMPARE(a.rec.caixas[0].titulo, kTituloBrelvo);
    QVERIFY2(a.rec.caixas[0].texto.startsWith(frase::execucao + QStringLiteral("\n\nMensagem para suporte:")),
             qPrintable(a.rec.caixas[0].texto));
    QCOMPARE(QFile::exists(arquivoConsultas()), existia);
    QCOMPARE(conteudo(arquivoConsultas()), antes);
    // The -journal file is SQLite's rollback journal; none may be left beside the file.
    QVERIFY(!QFile::exists(arquivoConsultas() + QStringLiteral("-journal")));
    QVERIFY(f.QProGIF1->isHidden() && f.QProGIF2->isHidden());
    QVERIFY(f.cmdExporta->isEnabled() && f.cmdSair->isEnabled() && f.fraConsultas->isEnabled());
    QVERIFY(!f.exportando());
}

void TstFrmExporta::duranteAExportacao()
{
    Ambiente a;
    prepara();
    frmExporta &f = abre();
    clica(f.Check10);
    struct Visto {
        // botoes, fechou and saiu start at the opposite of what is expected. A lambda that never
        // ran therefore cannot pass, and rodou is checked as well.
        bool rodou = false, gif1 = false, gif2 = false, rodando = false, botoes = true, fechou = true, saiu = true;
    } visto;
    // Runs from the export's own repaint, while it works.
    QTimer::singleShot(0, &f, [&] {
        visto.rodou = true;
        // Every flag is read while the export is still working, so together they describe the busy
        // state: both gifs shown and running, and every control disabled.
        visto.gif1 = f.QProGIF1->isVisible();
        visto.gif2 = f.QProGIF2->isVisible();
        visto.rodando = f.animacao(1)->state() == QMovie::Running && f.animacao(2)->state() == QMovie::Running;
        visto.botoes = f.cmdExporta->isEnabled() || f.cmdSair->isEnabled() || f.fraConsultas->isEnabled();
        // Neither the close box nor cmdSair_Click may end the window during the export: it must
        // stay loaded and visible.
        f.close(); // the title bar's close box
        visto.fechou = !Forms::isLoaded<frmExporta>() || !f.isVisible();
        f.cmdSair_Click();
        visto.saiu = !Forms::isLoaded<frmExporta>() || !f.isVisible();
    });
    QTest::mouseClick(f.cmdExporta, Qt::LeftButton);
    QVERIFY(visto.rodou);
    QVERIFY(visto.gif1 && visto.gif2);
    QVERIFY(visto.rodando);
    QVERIFY(!visto.botoes);
    QVERIFY(!visto.fechou);
    QVERIFY(!visto.saiu);
    QCOMPARE(a.rec.textos(), QStringList{frmExporta::kMsgSucesso});
    QVERIFY(f.QProGIF1->isHidden() && f.QProGIF2->isHidden());
    // Once finished, the gifs are hidden again and the first movie is stopped.
    QCOMPARE(f.animacao(1)->state(), QMovie::NotRunning);
    QCOMPARE(tabelas(arquivoConsultas()).size(), exportacao::kNumConsultas);
}

void TstFrmExporta::sairLogoAoAbrir_data()
{
    QTest::addColumn<bool>("arquivoAnterior");
    QTest::newRow("sem arquivo") << false;
    QTest::newRow("com arquivo") << true;
}

// Leaving right after opening shows no box. The file's existence, bytes and modification time stay
// unchanged.
void TstFrmExporta::sairLogoAoAbrir()
{
    QFETCH(bool, arquivoAnterior);
    Ambiente a;
    prepara();
    if (arquivoAnterior)
        exportacao::exportaConsultas(arquivoConsultas(), bancos(), strBaseUsuario, so(1));
    const QByteArray antes = conteudo(arquivoConsultas());
    // For a missing file, lastModified is an invalid QDateTime on both reads, and the two compare
    // equal.
    const QDateTime quando = QFileInfo(arquivoConsultas()).lastModified();
    frmExporta &f = abre();
    QTest::mouseClick(f.cmdSair, Qt::LeftButton);
    QVERIFY(!Forms::isLoaded<frmExporta>());
    QVERIFY(a.rec.caixas.isEmpty());
    QCOMPARE(QFile::exists(arquivoConsultas()), arquivoAnterior);
    QCOMPARE(conteudo(arquivoConsultas()), antes);
    QCOMPARE(QFileInfo(arquivoConsultas()).lastModified(), quando);
}

void TstFrmExporta::ganchoDaJanelaPrincipal()
{
    Ambiente a;
    // registraJanelasExportacao fills mostraExporta; the check below proves the hook is set before
    // it is called.
    registraJanelasExportacao();
    QVERIFY(ganchosPrincipal().mostraExporta);
    QWidget dono;
    dono.show();
    struct Visto {
        bool aberta = false, modal = false, dono = false;
    } visto;
    // The test relies on mostraExporta not returning while the window is open. This timer runs
    // inside that wait, records what it sees, and clicks cmdSair so the call can return.
    QTimer::singleShot(0, &dono, [&] {
        frmExporta *f = Forms::loaded<frmExporta>();
        visto.aberta = f && f->isVisible();
        visto.modal = f && f->isModal();
        // Above the main window as its transient parent, a window of its own:
        // never a child of it.
        visto.dono = f && !f->parentWidget() && f->windowHandle()
                     && f->windowHandle()->transientParent() == dono.windowHandle();
        if (f)
            f->cmdSair->click();
    });
    ganchosPrincipal().mostraExporta(&dono);
    QVERIFY(visto.aberta);
    QVERIFY(visto.modal);
    QVERIFY(visto.dono);
    // After the call returns, the window is unloaded and no box was shown.
    QVERIFY(!Forms::isLoaded<frmExporta>());
    QVERIFY(a.rec.caixas.isEmpty());
}

void TstFrmExporta::animacoesEnviadas_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QSize>("tamanho");
    QTest::newRow("aguarde") << "aguarde.gif" << QSize(164, 24);
    QTest::newRow("waiting") << "waiting.gif" << QSize(33, 33);
}

// Checks the gifs in the images folder itself: each is readable, has more than one frame, has the
// expected first-frame size and has a positive delay.
void TstFrmExporta::animacoesEnviadas()
{
    QFETCH(QString, nome);
    QFETCH(QSize, tamanho);
    QMovie m(QDir(pastaImagens()).filePath(nome));
    QVERIFY2(m.isValid(), qPrintable(m.lastErrorString()));
    QVERIFY(m.frameCount() > 1);
    // Jumping to frame 0 makes currentImage the first frame before it is saved for comparison.
    QVERIFY(m.jumpToFrame(0));
    const QImage primeiro = m.currentImage();
    QCOMPARE(primeiro.size(), tamanho);
    QVERIFY(m.jumpToNextFrame());
    // It moves: the second frame differs from the first.
    QVERIFY(m.currentImage() != primeiro);
    // The delay read after moving to the second frame must be positive, so the animation actually
    // advances when played.
    QVERIFY(m.nextFrameDelay() > 0);
}

QTEST_MAIN(TstFrmExporta)
#include "tst_frmexporta.moc"
