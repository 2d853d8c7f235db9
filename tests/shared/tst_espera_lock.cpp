// How a statement waits for another connection's lock: outside a user's
// step it sleeps in SQLite up to the bound; inside one it gives the step
// back after a short slice (db::Ocupado, naming the file held); inside a
// step's wait it does not wait at all. A transaction over two files takes
// their write locks in the program's one order, whichever file is the
// connection's own.
#include "db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <sqlite3.h>

namespace {

QString novoBanco(const QTemporaryDir &dir, const QString &nome)
{
    const QString caminho = QFileInfo(dir.filePath(nome)).absoluteFilePath();
    db::Connection cn;
    cn.open(caminho, true);
    cn.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v)"));
    cn.exec(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
    return caminho;
}

// How a statement on cn ended: "ok", "ocupado:<file>" or "erro".
QString resultado(db::Connection &cn, const QString &sql)
{
    try {
        cn.exec(sql);
        return QStringLiteral("ok");
    } catch (const db::Ocupado &o) {
        return QStringLiteral("ocupado:") + db::arquivoTravado(o.arquivos);
    } catch (const db::DbError &e) {
        return db::emUso(e.code()) ? QStringLiteral("erro") : QStringLiteral("outro");
    }
}

} // namespace

class TstEsperaLock : public QObject {
    Q_OBJECT

private slots:
    void comoEspera_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("minimoMs");
        QTest::addColumn<int>("maximoMs");
        // The plain wait: the whole bound, then SQLite's busy error.
        QTest::newRow("fora de um passo") << QStringLiteral("fora") << QStringLiteral("erro") << 600 << 60000;
        // A step's part: a slice, then the step gets it back, told which
        // file (the attached one, not the connection's own).
        QTest::newRow("parte de um passo") << QStringLiteral("parte") << QStringLiteral("ocupado:anexo") << 0 << 500;
        // Inside a step's wait: no wait at all.
        QTest::newRow("dentro da espera") << QStringLiteral("dentro") << QStringLiteral("erro") << 0 << 500;
    }

    void comoEspera()
    {
        QFETCH(QString, modo);
        QFETCH(QString, esperado);
        QFETCH(int, minimoMs);
        QFETCH(int, maximoMs);
        const QScopedValueRollback<int> limite(db::esperaLockMs, 600);
        QTemporaryDir dir;
        const QString principal = novoBanco(dir, QStringLiteral("brelvo.db"));
        const QString anexo = novoBanco(dir, QStringLiteral("recmin.db"));
        db::Connection cn;
        cn.open(principal);
        db::esperaCopias(cn);
        db::Anexo a(cn, anexo, QStringLiteral("r"));
        db::Connection outro;
        outro.open(anexo);
        outro.exec(QStringLiteral("BEGIN IMMEDIATE"));

        QElapsedTimer relogio;
        relogio.start();
        QString r;
        if (modo == QLatin1String("fora")) {
            r = resultado(cn, QStringLiteral("INSERT INTO r.t (v) VALUES (2)"));
        } else if (modo == QLatin1String("parte")) {
            const db::TentativaRepetivel parte;
            r = resultado(cn, QStringLiteral("INSERT INTO r.t (v) VALUES (2)"));
        } else {
            const db::TentativaRepetivel parte;
            const db::DentroDaEspera dentro;
            r = resultado(cn, QStringLiteral("INSERT INTO r.t (v) VALUES (2)"));
        }
        const qint64 ms = relogio.elapsed();
        QCOMPARE(r, QString(esperado).replace(QLatin1String("anexo"), anexo));
        QVERIFY2(ms >= minimoMs, qPrintable(QString::number(ms)));
        QVERIFY2(ms < maximoMs, qPrintable(QString::number(ms)));
        // Nothing half-done stays: the other user's lock gone, the row goes in.
        QVERIFY(!cn.inTransaction());
        outro.exec(QStringLiteral("ROLLBACK"));
        cn.exec(QStringLiteral("INSERT INTO r.t (v) VALUES (3)"));
        QCOMPARE(cn.scalar(QStringLiteral("SELECT group_concat(v) FROM r.t"))->toString(), QStringLiteral("1,3"));
    }

    // Two users each saving across brelvo.db and another file, from either
    // file's connection: while one waits for brelvo.db it holds nothing of
    // the other file, so the user who holds brelvo.db finishes.
    void doisArquivosNumaOrdem_data()
    {
        QTest::addColumn<QString>("propria");
        QTest::newRow("petrografia com brelvo anexado") << QStringLiteral("petrografia.db");
        QTest::newRow("recmin com brelvo anexado") << QStringLiteral("recmin.db");
    }

    void doisArquivosNumaOrdem()
    {
        QFETCH(QString, propria);
        QTemporaryDir dir;
        const QString brelvo = novoBanco(dir, QStringLiteral("brelvo.db"));
        const QString outroArquivo = novoBanco(dir, propria);

        // The other user holds brelvo.db's write lock.
        db::Connection dono;
        dono.open(brelvo);
        dono.exec(QStringLiteral("BEGIN IMMEDIATE"));

        QSemaphore esperando;
        std::atomic<bool> solto{false};
        QString erro;
        QThread *usuario = QThread::create([&] {
            try {
                db::Connection cn;
                cn.open(outroArquivo);
                db::Anexo a(cn, brelvo, QStringLiteral("b"));
                // Told when the transaction first waits for a lock.
                struct Estado {
                    QSemaphore *esperando;
                    std::atomic<bool> *solto;
                    bool avisou = false;
                } estado{&esperando, &solto};
                sqlite3_busy_handler(
                    cn.handle(),
                    [](void *c, int) -> int {
                        auto *e = static_cast<Estado *>(c);
                        if (!e->avisou) {
                            e->avisou = true;
                            e->esperando->release();
                        }
                        if (e->solto->load())
                            return 0;
                        sqlite3_sleep(2);
                        return 1;
                    },
                    &estado);
                db::Transaction t(cn);
                cn.exec(QStringLiteral("INSERT INTO b.t (v) VALUES (2)"));
                cn.exec(QStringLiteral("INSERT INTO main.t (v) VALUES (2)"));
                t.commit();
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
                esperando.release();
            }
        });
        usuario->start();
        const bool esperou = esperando.tryAcquire(1, 30000);

        // Meanwhile the other file is free: its own user can take it.
        db::Connection sonda;
        sonda.open(outroArquivo);
        sqlite3_busy_timeout(sonda.handle(), 0);
        QString livre = QStringLiteral("livre");
        try {
            sonda.exec(QStringLiteral("BEGIN IMMEDIATE"));
            sonda.exec(QStringLiteral("ROLLBACK"));
        } catch (const db::DbError &e) {
            livre = e.message();
        }
        dono.exec(QStringLiteral("COMMIT"));
        const bool terminou = usuario->wait(QDeadlineTimer(30000));
        solto = true;
        usuario->wait();
        delete usuario;
        QVERIFY(terminou);
        QVERIFY(esperou);
        QCOMPARE(livre, QStringLiteral("livre"));
        QCOMPARE(erro, QString());
        // Both rows in, once brelvo.db was let go.
        QCOMPARE(sonda.scalar(QStringLiteral("SELECT count(*) FROM t"))->toLongLong(), 2);
    }
};

QTEST_GUILESS_MAIN(TstEsperaLock)
#include "tst_espera_lock.moc"
