// A save writes what the user confirmed. Its run meets another program's
// write lock on brelvo.db and waits; while it waits, the windows keep
// answering and change under it: the input's widget, the owner another
// window names (the rock), the caption beside the input. When the lock goes
// the stored row holds the values and the owner as confirmed, and a
// conflict's box names the caption as it read then. The real sample window
// of the demo's rock 8 (outcrop JS-0002, sample JS-0002-A).
#include "AplicacaoDeTeste.h"
#include "ApoioEspera.h"
#include "ApoioPercurso.h"
#include "Mensagens.h"
#include "OutroPrograma.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_AmostrasColetadas.h"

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
};

BRELVO_TEST_MAIN(TstGravacaoConfirmada)
#include "tst_gravacao_confirmada.moc"
