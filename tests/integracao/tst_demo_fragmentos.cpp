// The demo conglomerate's fragment compositions hold what a user could type:
// each stored size, shown in its box, typed again key by key through the
// box's filter comes out the same, and saving it stores it unchanged.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "Conexoes.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_ComposicaoFragmentos.h"
#include "frmRochas_Fragmentarias.h"

#include <QLineEdit>
#include <QtTest>

using namespace percurso_teste;

class TstDemoFragmentos : public QObject {
    Q_OBJECT

private slots:
    // Each test function runs between iniciaPercurso() and encerraPercurso(), so every run starts
    // from the same setup.
    void init() { iniciaPercurso(); }
    void cleanup() { encerraPercurso(); }
    void tamanhosDigitaveis();
};

void TstDemoFragmentos::tamanhosDigitaveis()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    QList<qint64> chaves;
    qint64 matriz = 0, rocha = 0;
    {
        // Collects every composition key in key order; matriz and rocha keep the values of the
        // last row read, and the parent windows' keys are set to those below.
        db::Statement st = cnPrincipal.query(QStringLiteral(
            "SELECT c.COD_COMP_FRAG_TEMP, m.COD_ROCHA_FRAG_MATR_TEMP, m.COD_ROCHA_TEMP FROM BV_COMPOSICAO_FRAGMENTOS_ROCHA c "
            "JOIN BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ m ON m.COD_ROCHA_FRAG_MATR_TEMP = c.COD_ROCHA_FRAG_MATR "
            "ORDER BY c.COD_COMP_FRAG_TEMP"));
        while (st.next()) {
            chaves << st.value(0).toLongLong();
            matriz = st.value(1).toLongLong();
            rocha = st.value(2).toLongLong();
        }
    }
    // With no compositions in the demo data there would be nothing to check, so the test fails
    // here instead of passing empty.
    QVERIFY(!chaves.isEmpty());
    frmIncluir_Rochas::pk = rocha;
    frmRochas_Fragmentarias::pk = matriz;
    for (const qint64 k : chaves) {
        // Reads the column's stored text for key k anew on each call, so after the save it shows
        // what Confirmar() wrote.
        const auto guardado = [k](const char *coluna) {
            return cnPrincipal
                .scalar(QStringLiteral("SELECT %1 FROM BV_COMPOSICAO_FRAGMENTOS_ROCHA WHERE COD_COMP_FRAG_TEMP = ?1")
                            .arg(QLatin1String(coluna)),
                        {k})
                ->toString();
        };
        const QString max = guardado("TAMANHO_MAXIMO"), min = guardado("TAMANHO_MINIMO");
        // Set before Forms::get so the window opens on row k.
        frmRochas_ComposicaoFragmentos::pk = k;
        auto &f = Forms::get<frmRochas_ComposicaoFragmentos>();
        f.Alterar();
        QVERIFY(f.emEdicao());
        for (QLineEdit *caixa : {f.txtMax, f.txtMin}) {
            const QString mostrado = caixa->text();
            QVERIFY2(!mostrado.isEmpty(), qPrintable(QString::number(k)));
            caixa->clear();
            // Typed key by key through the box's filter: a character the filter drops or changes
            // makes the compare below fail.
            QTest::keyClicks(caixa, mostrado);
            QCOMPARE(caixa->text(), mostrado);
        }
        SEM_CAIXAS(rec);
        QVERIFY(f.Confirmar());
        SEM_CAIXAS(rec);
        // The stored text must match its value from before the edit, unchanged by the save.
        QCOMPARE(guardado("TAMANHO_MAXIMO"), max);
        QCOMPARE(guardado("TAMANHO_MINIMO"), min);
        // Unloaded so the next Forms::get opens a fresh window on the next key.
        f.unload();
        QVERIFY(!Forms::isLoaded<frmRochas_ComposicaoFragmentos>());
    }
}

BRELVO_TEST_MAIN(TstDemoFragmentos)
#include "tst_demo_fragmentos.moc"
