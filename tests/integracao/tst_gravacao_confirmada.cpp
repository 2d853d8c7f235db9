// A save writes what the user confirmed. Its run meets another program's
// write lock on brelvo.db and waits; while it waits, the windows keep
// answering and change under it: the input's widget, the owner another
// window names (the rock), the caption beside the input. When the lock goes
// the stored row holds the values and the owner as confirmed, and a
// conflict's box names the caption as it read then. The real sample window
// of the demo's rock 8 (outcrop JS-0002, sample JS-0002-A).
// The rules that read stored rows (a rock's duplicate, the shares of one
// elevation or of one matrix row within 100 %) count what the other program
// stored while the save waited.
#include "AplicacaoDeTeste.h"
#include "ApoioEspera.h"
#include "ApoioPercurso.h"
#include "Mensagens.h"
#include "OutroPrograma.h"
#include "frmIncluir_Rochas.h"
#include "RegrasFragmentaria.h"
#include "RegrasRocha.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_ComposicaoFragmentos.h"
#include "frmRochas_Fragmentarias.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

using namespace percurso_teste;

namespace {

constexpr qint64 kRocha = 8;      // JS-0002's
constexpr qint64 kOutraRocha = 1; // AR-0001's: another outcrop, another prefix
constexpr qint64 kAmostra = 3;    // JS-0002-A, class 9

// The sample as stored: rock|number|class.
QString amostra(qint64 chave)
{
    const auto v = cnPrincipal.scalar(
        QStringLiteral("SELECT COD_ROCHA_TEMP || '|' || NUM_CAMPO_AMOSTRA || '|' || COD_TIPO_AMOSTRA"
                       " FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"),
        {chave});
    return v ? v->toString() : QStringLiteral("(nenhuma)");
}

qint64 ultimaAmostra()
{
    return cnPrincipal.scalar(QStringLiteral("SELECT max(COD_AMOSTRA_TEMP) FROM BV_AMOSTRAS_COLETADAS"))->toLongLong();
}

qint64 conta(const QString &sql)
{
    return cnPrincipal.scalar(sql)->toLongLong();
}

} // namespace

class TstGravacaoConfirmada : public QObject, CasoNaPasta {
    Q_OBJECT

private slots:
    void initTestCase() { iniciaPercurso(); }
    void init() { iniciaCaso(); }
    void cleanup() { encerraCaso(); }

    void confirmadoDuranteAEspera_data()
    {
        QTest::addColumn<bool>("nova");       // a new sample, else sample 3 changed
        QTest::addColumn<QString>("muda");    // what changes while the save waits
        QTest::addColumn<QString>("outro");   // what the other program writes under its lock
        QTest::addColumn<QString>("depois");  // the sample saved (or 3) as stored after
        QTest::addColumn<QString>("legenda"); // the caption a conflict's box names; none: saved
        const QString salva = QStringLiteral("8|JS-0002-C|7");
        QTest::newRow("campo simples") << false << "classe" << "" << salva << "";
        QTest::newRow("campo composto") << false << "letra" << "" << salva << "";
        QTest::newRow("dono") << false << "dono" << "" << salva << "";
        QTest::newRow("dono, amostra nova") << true << "dono" << "" << salva << "";
        QTest::newRow("legenda")
            << false << "legenda"
            << "UPDATE BV_AMOSTRAS_COLETADAS SET COD_TIPO_AMOSTRA = 7 WHERE COD_AMOSTRA_TEMP = 3"
            << "8|JS-0002-A|7" << "Tipo Amostra";
    }

    void confirmadoDuranteAEspera()
    {
        QFETCH(bool, nova);
        QFETCH(QString, muda);
        QFETCH(QString, outro);
        QFETCH(QString, depois);
        QFETCH(QString, legenda);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        qint64 aflo = 0;
        QVERIFY(abreAfloramentoDemo(QStringLiteral("JS-0002"), &aflo));
        frmIncluir_Rochas::pk = kRocha;
        frmRochas_AmostrasColetadas::pk = nova ? 0 : kAmostra;
        frmRochas_AmostrasColetadas::acao = -1;
        frmRochas_AmostrasColetadas *f = &Forms::get<frmRochas_AmostrasColetadas>();
        f->mostra();
        if (!nova)
            clica(f->cmdEdit);
        QVERIFY(f->emEdicao());
        QVERIFY(escolhe(f->cbTipoAmostra, QStringLiteral("Amostra de sondagem")));
        f->txtLetra->setText(QStringLiteral("C"));
        QLabel *rotulo = nullptr;
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Tipo Amostra* :"))
                rotulo = l;
        QVERIFY(rotulo);

        // Writers kept out, readers let in: the checks before the save
        // read, the save's transaction is the step's one wait.
        OutroPrograma outroPrograma(cnPrincipal.path(), OutroPrograma::Trava::Escrita);
        QVERIFY(outroPrograma.segura());
        if (!outro.isEmpty())
            outroPrograma.executa(outro.toUtf8());
        bool mudou = false;
        QTimer durante;
        durante.setInterval(20);
        connect(&durante, &QTimer::timeout, this, [&] {
            if (mudou || !dialogoEsperaBanco())
                return;
            mudou = true;
            if (muda == QLatin1String("classe"))
                QVERIFY(escolhe(f->cbTipoAmostra, QStringLiteral("Rocha")));
            else if (muda == QLatin1String("letra"))
                f->txtLetra->setText(QStringLiteral("Z"));
            else if (muda == QLatin1String("dono"))
                frmIncluir_Rochas::pk = kOutraRocha;
            else if (muda == QLatin1String("legenda"))
                rotulo->setText(QStringLiteral("Classe* :"));
            if (outro.isEmpty())
                outroPrograma.solta();
            else
                outroPrograma.confirma();
        });
        durante.start();
        clica(f->cmdSalvar);
        durante.stop();
        QVERIFY2(mudou, "a gravação não esperou");
        QTRY_VERIFY(!dialogoEsperaBanco());

        if (legenda.isEmpty()) {
            QCOMPARE(rec->textos(), QStringList());
            QVERIFY(!f->emEdicao());
        } else {
            QCOMPARE(rec->textos(), QStringList{textoAlteradoPorOutro({legenda}, {}, {})});
            QVERIFY(f->emEdicao());
        }
        QCOMPARE(amostra(nova ? ultimaAmostra() : kAmostra), depois);
        if (nova)
            QCOMPARE(amostra(kAmostra), QStringLiteral("8|JS-0002-A|9"));
    }

    void regraComOGravadoNaEspera_data()
    {
        QTest::addColumn<QString>("janela");  // what the user saves
        QTest::addColumn<QString>("outro");   // what the other program stores while the save waits
        QTest::addColumn<QString>("caixa");   // the save's one box
        QTest::addColumn<QString>("contagem"); // what is stored after
        QTest::addColumn<qint64>("esperado");
        // AR-0006 (outcrop 8) has its granite at 990 m only; the user's new
        // granite goes to 10 m, 40 %.
        const QString granitos =
            QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = 8 AND COTA = '10'");
        QTest::newRow("rocha duplicada")
            << "rocha"
            << "INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, PERCENTAGEM_RX_AFLORAMENTO) "
               "VALUES (8, 101, '10', 40)"
            << msgRocha::duplicada << granitos << qint64(1);
        QTest::newRow("rochas acima de 100 % na cota")
            << "rocha"
            << "INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, PERCENTAGEM_RX_AFLORAMENTO) "
               "VALUES (8, 210, '10', 70)"
            << msgRocha::excedeu << granitos << qint64(1);
        // The conglomerate's matrix row 1 holds 60 % and 40 %: the 60 edited
        // to 50, another user's 20 % stored meanwhile.
        QTest::newRow("fragmentos acima de 100 %")
            << "fragmento"
            << "INSERT INTO BV_COMPOSICAO_FRAGMENTOS_ROCHA (COD_ROCHA_FRAG_MATR, COD_NATUREZA_FRAGMENTO, "
               "COD_TIPO_ROCHA, PERCENTUAL) VALUES (1, 8, 202, 20)"
            << msgFragmentaria::excedeu
            << "SELECT count(*) FROM BV_COMPOSICAO_FRAGMENTOS_ROCHA WHERE COD_ROCHA_FRAG_MATR = 1 AND PERCENTUAL = 60"
            << qint64(1);
    }

    void regraComOGravadoNaEspera()
    {
        QFETCH(QString, janela);
        QFETCH(QString, outro);
        QFETCH(QString, caixa);
        QFETCH(QString, contagem);
        QFETCH(qint64, esperado);
        const QScopedValueRollback<int> espera(mostraEsperaMs, 100);
        RecordWindow *f = nullptr;
        if (janela == QLatin1String("rocha")) {
            qint64 aflo = 0, rocha = 0;
            frmIncluir_Rochas *r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha);
            QVERIFY(r);
            clica(r->cmdAdd);
            QVERIFY(escolhe(r->cbRocha, QStringLiteral("Granito")));
            redigita(r->txtCota, QStringLiteral("10"));
            redigita(r->txtPorc_Rocha, QStringLiteral("40"));
            f = r;
        } else {
            frmRochas_Fragmentarias::pk = 1;
            frmRochas_ComposicaoFragmentos::pk =
                conta(QStringLiteral("SELECT COD_COMP_FRAG_TEMP FROM BV_COMPOSICAO_FRAGMENTOS_ROCHA "
                                     "WHERE COD_ROCHA_FRAG_MATR = 1 AND PERCENTUAL = 60"));
            frmRochas_ComposicaoFragmentos::acao = -1;
            auto *c = &Forms::get<frmRochas_ComposicaoFragmentos>();
            c->mostra();
            clica(c->cmdEdit);
            redigita(c->txtPerc, QStringLiteral("50"));
            f = c;
        }
        QVERIFY(f->emEdicao());
        // Alone, the save would pass: the other program's row is not
        // committed yet, and readers still see the file as it was.
        OutroPrograma outroPrograma(cnPrincipal.path(), OutroPrograma::Trava::Escrita);
        QVERIFY(outroPrograma.segura());
        outroPrograma.executa(outro.toUtf8());
        const SoltaNaEspera solta([&outroPrograma] { outroPrograma.confirma(); });
        clica(f->cmdSalvar);
        QVERIFY2(solta.soltou, "a gravação não esperou");
        QTRY_VERIFY(!dialogoEsperaBanco());
        QCOMPARE(rec->textos(), QStringList{caixa});
        QVERIFY(f->emEdicao());
        QCOMPARE(conta(contagem), esperado);
    }
};

BRELVO_TEST_MAIN(TstGravacaoConfirmada)
#include "tst_gravacao_confirmada.moc"
