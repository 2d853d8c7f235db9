// The export road through the real windows, wired as the program wires them:
// start and login as DEMO, "&Exportar" in the main window, every query
// ticked and exported, GDAL reading the query database (every outcrop of the
// sheet, those whose municipality left its lookup too); then a second export
// with only "Consulta 06" ticked leaves that table alone in the file.
#include "Apoio.h"
#include "Conexoes.h"
#include "Form.h"
#include "Inicio.h"
#include "PastaPrograma.h"
#include "RegistroExportacao.h"
#include "SessaoUsuario.h"
#include "frmExporta.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Runs the step once the export window is the active modal window (queued
// before the click that opens it); past a deadline every modal window is
// closed, so a wrong turn fails instead of hanging.
void quandoExportaAberta(std::function<void(frmExporta *)> passo, bool *feito)
{
    auto *t = new QTimer;
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, passo, feito, inicio] {
        frmExporta *f = Forms::loaded<frmExporta>();
        if (f && f->isVisible() && QApplication::activeModalWidget() == f) {
            t->stop();
            t->deleteLater();
            *feito = true;
            passo(f);
            return;
        }
        if (inicio->elapsed() > 20000) {
            t->stop();
            t->deleteLater();
            while (QWidget *w = QApplication::activeModalWidget()) {
                w->hide();
                if (QApplication::activeModalWidget() == w)
                    break;
            }
        }
    });
    t->start();
}

QString ogrinfo(const QStringList &args)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    QProcess p;
    p.start(programa, QStringList{QStringLiteral("-ro")} + args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstPercursoExportacao : public QObject {
    Q_OBJECT

private slots:
    void exportaDaJanelaPrincipal();
};

void TstPercursoExportacao::exportaDaJanelaPrincipal()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ogrinfo")).isEmpty())
        QFAIL("ogrinfo não encontrado: instale o pacote gdal-bin (apt-get install gdal-bin)");
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    MessageRecorder rec;
    Forms::setFimDoPrograma([] {});
    // Nova Lima left the municipalities, as a table refresh can leave it;
    // its outcrops keep the code.
    QStringList semMunicipio;
    {
        db::Statement st = cnPrincipal.query(QStringLiteral(
            "SELECT AFLO_CAMPO FROM BV_CADASTRO_LOCALIZACAO WHERE COD_MUNICIPIO IN "
            "(SELECT COD_MUNICIPIO FROM BB_MUNICIPIOS WHERE MUNICIPIO = 'Nova Lima') ORDER BY AFLO_CAMPO"));
        while (st.next())
            semMunicipio << st.text(0);
    }
    QVERIFY(semMunicipio.size() >= 2);
    cnPrincipal.execScript(QStringLiteral("PRAGMA foreign_keys=OFF; DELETE FROM BB_MUNICIPIOS WHERE MUNICIPIO = "
                                          "'Nova Lima'; PRAGMA foreign_keys=ON;"));

    // ---- start, as main.cpp: the export registers its window, then Main ----
    registraJanelasExportacao();
    Main();
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    QTest::keyClicks(login->txtUserName, QStringLiteral("demo"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("demo"));
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    frmMain *principal = Forms::loaded<frmMain>();
    QVERIFY(principal && principal->isVisible());
    QVERIFY2(rec.caixas.isEmpty(), qPrintable(rec.textos().join(u'|')));
    const QString consultas = caminhoPrograma(QStringLiteral("bd/Consultas.db"));
    QVERIFY(!QFile::exists(consultas));

    // ---- "&Exportar", tick all, export, success, "&Sair" ----
    bool feito = false;
    QStringList vistas;
    quandoExportaAberta(
        [&](frmExporta *f) {
            for (const QCheckBox *c : f->chk)
                vistas << QString::number(c->isChecked());
            f->Check10->setChecked(true);
            f->cmdExporta->click();
            f->cmdSair->click();
        },
        &feito);
    QTest::mouseClick(principal->cmdExporta, Qt::LeftButton);
    QVERIFY(feito);
    QCOMPARE(vistas, QStringList(8, QStringLiteral("0")));
    QCOMPARE(rec.textos(), QStringList{frmExporta::kMsgSucesso});
    QVERIFY(!Forms::isLoaded<frmExporta>());
    QVERIFY(principal->isVisible());

    // GDAL sees the eight tables with the demo sheet's rows.
    const QString camadas = ogrinfo({consultas});
    QStringList linhasEsperadas;
    {
        db::Connection cn;
        cn.open(consultas);
        for (int i = 1; i <= 8; ++i) {
            const QString t = QStringLiteral("CONSULTA_%1").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY2(camadas.contains(QStringLiteral(": ") + t + QStringLiteral(" (None)")), qPrintable(camadas));
            const qint64 n = cn.scalar(QStringLiteral("SELECT count(*) FROM ") + t)->toLongLong();
            QVERIFY2(ogrinfo({QStringLiteral("-so"), consultas, t}).contains(QStringLiteral("Feature Count: %1\n").arg(n)),
                     qPrintable(t));
        }
        // CONSULTA_01 holds the outcrops of DEMO's sheet, as the main list shows them.
        db::Statement st = cn.query(QStringLiteral("SELECT AFLO_CAMPO FROM CONSULTA_01 ORDER BY AFLO_CAMPO"));
        QStringList campos;
        while (st.next())
            campos << st.text(0);
        db::Statement daFolha = cnPrincipal.query(
            QStringLiteral("SELECT AFLO_CAMPO FROM BV_CADASTRO_LOCALIZACAO WHERE COD_FOLHA = ?1 ORDER BY AFLO_CAMPO"),
            {strBaseUsuario.toLongLong()});
        QStringList esperados;
        while (daFolha.next())
            esperados << daFolha.text(0);
        QVERIFY(!esperados.isEmpty());
        QCOMPARE(campos, esperados);
        // Those of Nova Lima with the municipality empty, the others with theirs.
        db::Statement vazios = cn.query(
            QStringLiteral("SELECT AFLO_CAMPO FROM CONSULTA_01 WHERE MUNICIPIO IS NULL ORDER BY AFLO_CAMPO"));
        QStringList lidos;
        while (vazios.next())
            lidos << vazios.text(0);
        QCOMPARE(lidos, semMunicipio);
        // AR-0001's iron mine with its two substances.
        QCOMPARE(cn.scalar(QStringLiteral("SELECT count(*) FROM CONSULTA_07 WHERE AFLO_CAMPO = 'AR-0001'"))->toInt(), 2);
    }
    const QString ar0001 = ogrinfo({consultas, QStringLiteral("CONSULTA_01"), QStringLiteral("-where"),
                                    QStringLiteral("AFLO_CAMPO = 'AR-0001'")});
    QVERIFY2(ar0001.contains(QStringLiteral("LATITUDE (Real) = -20.1234\n")), qPrintable(ar0001));
    QVERIFY2(ar0001.contains(QStringLiteral("LONGITUDE (Real) = -43.9123\n")), qPrintable(ar0001));

    // ---- a second export with only "Consulta 06" ticked ----
    rec.limpa();
    feito = false;
    quandoExportaAberta(
        [&](frmExporta *f) {
            f->chk[5]->setChecked(true);
            f->cmdExporta->click();
            f->cmdSair->click();
        },
        &feito);
    QTest::mouseClick(principal->cmdExporta, Qt::LeftButton);
    QVERIFY(feito);
    QCOMPARE(rec.textos(), QStringList{frmExporta::kMsgSucesso});
    const QString sozinha = ogrinfo({consultas});
    QVERIFY2(sozinha.contains(QStringLiteral("1: CONSULTA_06 (None)")), qPrintable(sozinha));
    QVERIFY2(!sozinha.contains(QStringLiteral("2: ")), qPrintable(sozinha));

    Forms::descartaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TstPercursoExportacao)
#include "tst_percurso_exportacao.moc"
