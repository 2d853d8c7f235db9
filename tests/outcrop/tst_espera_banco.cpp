// A read or a save that waits for another user's lock keeps the windows
// running: a timer fires all along, so the other user's commit made from it
// lets the save through. After a moment a box tells the wait and its
// "Cancelar" gives the save up: nothing written, the typing kept, the
// window still in edit mode and no other box. At the bound one box says
// what to do. "Another user" is a second connection holding the file's write
// lock (or all of it, for a read) from the same thread, let go from a timer.

#include "Apoio.h"
#include "ApoioAfloramento.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "EsperaBanco.h"
#include "GanchosAfloramento.h"
#include "RegistroAfloramento.h"
#include "SessaoUsuario.h"
#include "db/Backup.h"
#include "frmAfloramento.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
const qint64 kFolhaDemo = 206232130; // SF-23-X-A-III, the DEMO user's base

qint64 afloramentos()
{
    return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toLongLong();
}

} // namespace

class TstEsperaBanco : public QObject {
    Q_OBJECT

    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;

    frmAfloramento &abreNovo() { return abreAfloramentoNovo(); }

    // A new outcrop that passes every check.
    void preencheValido(frmAfloramento &f) { preencheAfloramentoValido(f); }

private slots:
    void initTestCase()
    {
        Forms::setFimDoPrograma([] {});
        registraJanelasAfloramento();
    }

    void init()
    {
        pasta = std::make_unique<PastaTeste>(true, true);
        rec = std::make_unique<MessageRecorder>();
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QString::number(kFolhaDemo);
        ganchosAfloramento() = {};
    }

    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rec.reset();
        pasta.reset();
    }

    void esperaOutroUsuario_data()
    {
        QTest::addColumn<bool>("gravacao");
        QTest::addColumn<QString>("fim");
        for (const bool gravacao : {true, false}) {
            const char *o = gravacao ? "gravação" : "leitura";
            // The other user commits, from a timer of this very thread.
            QTest::newRow(qPrintable(QStringLiteral("%1: o outro termina").arg(QLatin1String(o))))
                << gravacao << QStringLiteral("termina");
            QTest::newRow(qPrintable(QStringLiteral("%1: Cancelar").arg(QLatin1String(o))))
                << gravacao << QStringLiteral("cancela");
            QTest::newRow(qPrintable(QStringLiteral("%1: limite").arg(QLatin1String(o))))
                << gravacao << QStringLiteral("limite");
        }
    }

    void esperaOutroUsuario()
    {
        QFETCH(bool, gravacao);
        QFETCH(QString, fim);
        const QScopedValueRollback<int> limite(db::esperaLockMs, 2500);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
        const QString arquivo = QDir::toNativeSeparators(QFileInfo(cnPrincipal.path()).absoluteFilePath());
        frmAfloramento &f = abreNovo();
        preencheValido(f);
        const qint64 antes = afloramentos();

        db::Connection outro;
        outro.open(cnPrincipal.path());
        // A save needs the write lock; a read is kept out by a held file.
        outro.exec(gravacao ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN EXCLUSIVE"));
        outro.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET NOTAS = NOTAS"));

        int disparos = 0;
        QStringList linhas;
        QTimer relogio;
        relogio.setInterval(50);
        connect(&relogio, &QTimer::timeout, this, [&] {
            ++disparos;
            if (QDialog *d = dialogoEsperaBanco()) {
                if (QLabel *l = d->findChild<QLabel *>())
                    if (!linhas.contains(l->text()))
                        linhas << l->text();
                if (fim == QLatin1String("cancela")) {
                    QPushButton *b = d->findChild<QPushButton *>(QStringLiteral("cmdCancelar"));
                    QVERIFY(b);
                    QCOMPARE(b->text(), QStringLiteral("Cancelar"));
                    b->click();
                }
            }
            if (fim == QLatin1String("termina") && disparos == 20 && outro.inTransaction())
                outro.exec(QStringLiteral("COMMIT"));
        });
        relogio.start();
        QElapsedTimer esperou;
        esperou.start();
        bool feito = false;
        QString erro;
        if (gravacao) {
            feito = f.Confirmar();
        } else {
            // A read of the windows is a part of the user's step.
            try {
                if (!repete([&] {
                        feito = cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))
                                    .has_value();
                    }))
                    erro = QStringLiteral("desistiu");
            } catch (const db::DbError &e) {
                erro = e.message();
            }
        }
        const qint64 ms = esperou.elapsed();
        const int disparosNaEspera = disparos;
        relogio.stop();
        if (outro.inTransaction())
            outro.exec(QStringLiteral("ROLLBACK"));
        outro.close();

        // The windows ran all along: 50 ms ticks over the whole wait.
        QVERIFY2(disparosNaEspera >= ms / 50 / 3, qPrintable(QStringLiteral("%1 in %2 ms").arg(disparosNaEspera).arg(ms)));
        QCOMPARE(feito, fim == QLatin1String("termina"));
        QCOMPARE(erro.isEmpty(), gravacao || feito);
        // The box came and told the file and the time waited, in whole seconds.
        if (fim != QLatin1String("termina") || ms > mostraEsperaMs + 200) {
            QVERIFY(!linhas.isEmpty());
            for (const QString &l : std::as_const(linhas)) {
                const QRegularExpression segundos(QStringLiteral(" (\\d+) s\\.$"));
                const auto m = segundos.match(l);
                QVERIFY2(m.hasMatch(), qPrintable(l));
                QCOMPARE(l, kMsgEsperandoBanco.arg(arquivo).arg(m.captured(1).toInt()));
                QVERIFY(m.captured(1).toInt() <= db::esperaLockMs / 1000);
            }
        }
        if (fim == QLatin1String("cancela"))
            QVERIFY2(ms < db::esperaLockMs, qPrintable(QString::number(ms)));
        if (fim == QLatin1String("limite"))
            QVERIFY2(ms >= db::esperaLockMs, qPrintable(QString::number(ms)));

        // Once the program goes on: the box gone, the cursor back, the
        // bound's one box told, the other boxes shown again.
        QTRY_VERIFY(!dialogoEsperaBanco());
        QTRY_VERIFY(!QGuiApplication::overrideCursor());
        QTRY_VERIFY(!errosSilenciados());
        if (fim == QLatin1String("limite")) {
            QTRY_COMPARE(rec->caixas.size(), 1);
            QCOMPARE(rec->caixas[0].icone, MsgIcone::Aviso);
            QCOMPARE(rec->caixas[0].titulo, kTituloAviso);
            // A read says nothing was read, never that typing stayed.
            QCOMPARE(rec->caixas[0].texto,
                     (gravacao ? QStringLiteral("O banco de dados %1 continua em uso por outro usuário ou programa, e a "
                                                "espera terminou. Nada foi gravado; o que foi digitado continua na tela. "
                                                "Tente novamente quando o outro usuário terminar, ou feche o outro "
                                                "programa que está usando este arquivo.")
                               : QStringLiteral("O banco de dados %1 continua em uso por outro usuário ou programa, e a "
                                                "espera terminou. Os dados não foram lidos. Tente novamente quando o "
                                                "outro usuário terminar, ou feche o outro programa que está usando este "
                                                "arquivo."))
                         .arg(arquivo));
        } else {
            QTest::qWait(50);
            QCOMPARE(rec->textos(), QStringList());
        }

        if (!gravacao)
            return;
        QCOMPARE(afloramentos(), antes + (feito ? 1 : 0));
        if (feito) {
            QCOMPARE(frmAfloramento::acao, -1);
            return;
        }
        // Given up: edit mode, the typing as it was, and a second
        // "&Confirmar" saves it once the other user is done.
        QVERIFY(f.emEdicao());
        QVERIFY(!f.cmdOK->isHidden());
        QCOMPARE(frmAfloramento::acao, 1);
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-0010"));
        QCOMPARE(f.txtToponimia->text(), QStringLiteral("Serra do Curral"));
        QCOMPARE(f.txtNotas->toPlainText(), QStringLiteral("Quartzito ferruginoso."));
        QVERIFY(f.Confirmar());
        QCOMPARE(afloramentos(), antes + 1);
        QCOMPARE(rec->caixas.size(), fim == QLatin1String("limite") ? 1 : 0);
    }

    void esperaDentroDaEsperaDesiste()
    {
        // Whatever the windows' events start during a wait and meets a lock
        // gives up at once, rather than wait inside the wait (on the same
        // connection SQLite would be entered again).
        const QScopedValueRollback<int> limite(db::esperaLockMs, 1500);
        db::Connection terceiro;
        terceiro.open(cnPrincipal.path());
        db::esperaCopias(terceiro);
        db::Connection outro;
        outro.open(cnPrincipal.path());
        outro.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        outro.exec(QStringLiteral("UPDATE BV_CADASTRO_LOCALIZACAO SET NOTAS = NOTAS"));
        QString dentro;
        qint64 msDentro = -1;
        QTimer vez;
        vez.setSingleShot(true);
        connect(&vez, &QTimer::timeout, this, [&] {
            QElapsedTimer t;
            t.start();
            try {
                terceiro.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"));
            } catch (const db::DbError &e) {
                dentro = e.message();
            }
            msDentro = t.elapsed();
            outro.exec(QStringLiteral("ROLLBACK"));
        });
        vez.start(100);
        QString fora;
        try {
            if (!repete([&] { cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO")); }))
                fora = QStringLiteral("desistiu");
        } catch (const db::DbError &e) {
            fora = e.message();
        }
        QCOMPARE(fora, QString());
        QVERIFY(!dentro.isEmpty());
        QVERIFY2(msDentro < 500, qPrintable(QString::number(msDentro)));
        // The same read, outside any wait, waits as ever.
        QCOMPARE(terceiro.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toLongLong(),
                 afloramentos());
    }
};

QTEST_MAIN(TstEsperaBanco)
#include "tst_espera_banco.moc"
