// A list's read while another connection holds its file: nothing on screen
// changes until the read went through (no emptied list, no model signal
// during the wait), and then the new rows come in one reset. A read given
// up leaves the list as it was (rows, current row, scroll) beside a window,
// else empty and marked not read. A read that fails shows the rows it got
// before the failure, and the failure reaches the caller (its box).

#include "Apoio.h"
#include "EsperaBanco.h"
#include "Grid.h"
#include "ListaGrid.h"
#include "db/Database.h"
#include "db/Espera.h"

#include <QDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

const int kLinhas = 60;

// The grid's data rows as "code|name", one a row.
QStringList linhasDe(const Grid &g)
{
    QStringList r;
    for (int i = 1; i < g.rows(); ++i)
        r << g.textMatrix(i, 1) + QLatin1Char('|') + g.textMatrix(i, 2);
    return r;
}

// Every signal of the model a view or a slot could act on.
struct SinaisDoModelo {
    explicit SinaisDoModelo(QAbstractItemModel *m)
        : reset(m, &QAbstractItemModel::modelReset),
          aposReset(m, &QAbstractItemModel::modelAboutToBeReset),
          removidas(m, &QAbstractItemModel::rowsAboutToBeRemoved),
          inseridas(m, &QAbstractItemModel::rowsAboutToBeInserted),
          dados(m, &QAbstractItemModel::dataChanged),
          arranjo(m, &QAbstractItemModel::layoutAboutToBeChanged)
    {
    }
    int total() const
    {
        return int(reset.size() + aposReset.size() + removidas.size() + inseridas.size() + dados.size()
                   + arranjo.size());
    }
    QSignalSpy reset, aposReset, removidas, inseridas, dados, arranjo;
};

} // namespace

class TstListaLida : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_cn;

    QString arquivo() const { return m_dir.filePath(QStringLiteral("lista.db")); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(arquivo());
        m_cn = std::make_unique<db::Connection>();
        m_cn->open(arquivo(), true);
        m_cn->exec(QStringLiteral("CREATE TABLE ITEM (COD INTEGER PRIMARY KEY, DONO INTEGER, NOME TEXT)"));
        db::Transaction tr(*m_cn);
        for (int i = 1; i <= kLinhas; ++i)
            m_cn->exec(QStringLiteral("INSERT INTO ITEM (COD, DONO, NOME) VALUES (?1, 1, ?2)"),
                       {qint64(i), QStringLiteral("Item %1").arg(i)});
        tr.commit();
    }

    void cleanup() { m_cn.reset(); }

    void leitura_data()
    {
        QTest::addColumn<bool>("jaLida");   // the list showed rows before this read
        QTest::addColumn<bool>("aoLado");   // read by a window beside it: in that window's part, then shown
        QTest::addColumn<QString>("fim");   // cancela: the user gives the wait up; solta: the
                                            // other lets go; erro: the read fails half-way
        QTest::addColumn<QString>("depois"); // antigas, novas, parciais (read before a failure), nenhuma
        QTest::addColumn<bool>("naoLida");
        QTest::newRow("primeira leitura desistida") << false << false << "cancela" << "nenhuma" << true;
        QTest::newRow("recarga ao lado desistida") << true << true << "cancela" << "antigas" << false;
        QTest::newRow("recarga desistida, não ao lado") << true << false << "cancela" << "nenhuma" << true;
        QTest::newRow("recarga lida depois da espera") << true << true << "solta" << "novas" << false;
        QTest::newRow("primeira leitura depois da espera") << false << false << "solta" << "novas" << false;
        QTest::newRow("erro na leitura") << true << true << "erro" << "parciais" << false;
        QTest::newRow("erro na primeira leitura") << false << false << "erro" << "parciais" << false;
    }

    void leitura()
    {
        QFETCH(bool, jaLida);
        QFETCH(bool, aoLado);
        QFETCH(QString, fim);
        QFETCH(QString, depois);
        QFETCH(bool, naoLida);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        const QScopedValueRollback<int> limite(db::esperaLockMs, 60000);
        MessageRecorder rec;

        Grid g;
        g.resize(320, 200);
        ListaGrid lista;
        lista.grid = &g;
        lista.colunas = {{QStringLiteral("Código"), 1000, 6}, {QStringLiteral("Nome"), 3000, 1}};
        lista.consulta = QStringLiteral("SELECT COD, NOME FROM ITEM WHERE DONO = ?1 ORDER BY COD");
        lista.conexao = m_cn.get();
        lista.monta();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        if (jaLida) {
            QCOMPARE(lista.preenche(1), kLinhas);
            g.setRow(40);
            g.scrollToBottom();
            QCoreApplication::processEvents();
        }
        const QStringList antigas = linhasDe(g);
        const int linhaAntes = g.row();
        const int rolagemAntes = g.verticalScrollBar()->value();
        QVERIFY(!jaLida || rolagemAntes > 0);

        // What the read finds once it goes through differs from what is shown.
        m_cn->exec(QStringLiteral("UPDATE ITEM SET NOME = 'Item novo' WHERE COD = 1"));
        m_cn->exec(QStringLiteral("INSERT INTO ITEM (COD, DONO, NOME) VALUES (?1, 1, 'Item a mais')"),
                   {qint64(kLinhas + 1)});
        if (fim == QLatin1String("erro")) {
            // Fails on a row half-way: the rows before it were read.
            lista.consulta = QStringLiteral("SELECT COD, CASE WHEN COD = 30 THEN abs(-9223372036854775807 - 1) "
                                            "ELSE NOME END FROM ITEM WHERE DONO = ?1 ORDER BY COD");
        }

        std::optional<db::Connection> outro;
        if (fim != QLatin1String("erro")) {
            outro.emplace();
            outro->open(arquivo());
            outro->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        }

        SinaisDoModelo sinais(g.model());
        // Seen from the event loop while the read waits.
        int vistas = 0;
        bool caixaVista = false;
        QStringList diferencas;
        QTimer durante;
        durante.setInterval(20);
        connect(&durante, &QTimer::timeout, this, [&] {
            ++vistas;
            const auto difere = [&diferencas](const QString &d) {
                if (!diferencas.contains(d))
                    diferencas << d;
            };
            if (linhasDe(g) != antigas)
                difere(QStringLiteral("%1 linhas").arg(g.rows() - 1));
            if (sinais.total() != 0)
                difere(QStringLiteral("%1 sinais do modelo").arg(sinais.total()));
            if (g.row() != linhaAntes || g.naoLida())
                difere(QStringLiteral("linha %1%2").arg(g.row()).arg(g.naoLida() ? QStringLiteral(" não lida") : QString()));
            QDialog *d = dialogoEsperaBanco();
            if (!d || caixaVista)
                return;
            caixaVista = true;
            if (fim == QLatin1String("cancela")) {
                auto *b = d->findChild<QPushButton *>(QStringLiteral("cmdCancelar"));
                QVERIFY(b);
                QTest::mouseClick(b, Qt::LeftButton);
            } else {
                outro->exec(QStringLiteral("ROLLBACK"));
            }
        });
        durante.start();

        int lidas = -2;
        bool lancou = false;
        try {
            if (aoLado) {
                Grid::Leitura leitura(g.cols());
                if (repete([&] { leitura.le([&](Grid::Linhas &l) { lista.le(1, l); }); })) {
                    g.mostra(leitura);
                    lidas = g.rows() - 1;
                } else {
                    lidas = -1;
                }
            } else {
                lidas = lista.preenche(1);
            }
        } catch (const db::DbError &) {
            lancou = true; // its caller's catch shows the box
        }
        durante.stop();
        outro.reset();

        QVERIFY2(diferencas.isEmpty(), qPrintable(QStringLiteral("na espera: ") + diferencas.join(QStringLiteral("; "))));
        QCOMPARE(rec.textos(), QStringList());
        if (fim == QLatin1String("erro")) {
            QVERIFY(lancou);
        } else {
            QVERIFY(!lancou);
            QVERIFY2(caixaVista && vistas > 0, "a leitura não esperou");
        }
        if (depois == QLatin1String("antigas")) {
            QCOMPARE(lidas, -1);
            QCOMPARE(linhasDe(g), antigas);
            QCOMPARE(g.row(), linhaAntes);
            QCOMPARE(g.verticalScrollBar()->value(), rolagemAntes);
            QCOMPARE(sinais.total(), 0);
        } else if (depois == QLatin1String("novas") || depois == QLatin1String("parciais")) {
            const bool parciais = depois == QLatin1String("parciais");
            const int n = parciais ? 29 : kLinhas + 1;
            QCOMPARE(lidas, parciais ? -2 : n);
            QCOMPARE(g.rows(), n + 1);
            QCOMPARE(g.textMatrix(1, 2), QStringLiteral("Item novo"));
            QCOMPARE(g.textMatrix(n, 2), parciais ? QStringLiteral("Item 29") : QStringLiteral("Item a mais"));
            // One step on screen: a reset, no row taken out or put in one by one.
            QCOMPARE(sinais.reset.size(), 1);
            QCOMPARE(sinais.removidas.size(), 0);
            QCOMPARE(sinais.inseridas.size(), 0);
            QCOMPARE(g.row(), 0);
        } else {
            QCOMPARE(lidas, -1);
            QCOMPARE(g.rows(), 1);
        }
        QCOMPARE(g.naoLida(), naoLida);

        // The next read, the file free, shows the list as stored.
        lista.consulta = QStringLiteral("SELECT COD, NOME FROM ITEM WHERE DONO = ?1 ORDER BY COD");
        QCOMPARE(lista.preenche(1), kLinhas + 1);
        QVERIFY(!g.naoLida());
        QCOMPARE(g.textMatrix(1, 2), QStringLiteral("Item novo"));
    }
};

QTEST_MAIN(TstListaLida)
#include "tst_lista_lida.moc"
