// A rule on a combo's choice reads, then shows: a read given up at the wait
// box's "Cancelar" puts the choice back on the one whose dependents are on
// screen and leaves them as they were, with no box; a failed read is told
// once and leaves no dependents of another choice. The metallogeny cascade
// is such a rule over recmin.db; "another user" is a second connection
// holding that file.
#include "AplicacaoDeTeste.h"
#include "ApoioEspera.h"
#include "LeituraExibicao.h"
#include "RegrasListasRecurso.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <stdexcept>

using namespace percurso_teste;

namespace {

QString estado(const QComboBox *c)
{
    return QStringLiteral("%1 [%2] {%3}").arg(c->currentText()).arg(c->currentIndex()).arg(entradas(c).join(QLatin1Char('|')));
}

void escolheCodigo(QComboBox *c, qint64 codigo) { c->setCurrentIndex(c->findData(codigo)); }

// The entry after the current one (round to the first): another choice.
void escolheOutra(QComboBox *c) { c->setCurrentIndex((c->currentIndex() + 1) % c->count()); }

} // namespace

class TstLeituraExibicao : public QObject, CasoNaPasta {
    Q_OBJECT

private slots:
    void initTestCase() { iniciaPercurso(); }
    void init() { iniciaCaso(); }
    void cleanup() { encerraCaso(); }

    void cascataDesistida_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::newRow("processo") << QStringLiteral("processo");
        QTest::newRow("classe") << QStringLiteral("classe");
        QTest::newRow("modelo") << QStringLiteral("modelo");
    }

    // Given up, every list as before the choice; with the file free the
    // same choice fills what is below it.
    void cascataDesistida()
    {
        QFETCH(QString, lista);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        // Hydrothermal-magmatic, porphyry, its first model and type: every
        // list filled and chosen.
        QWidget dono;
        QList<LookupCombo *> listas;
        for (int i = 0; i < 4; ++i)
            listas << new LookupCombo(LookupCombo::Lista, &dono);
        const CascataMetalogenia regra(cnRecMin, listas[0], listas[1], listas[2], listas[3]);
        listas[0]->preenche(cnRecMin,
                            QStringLiteral("SELECT COD_PROCESSO, DES_PROCESSO FROM BB_PROCESSO ORDER BY COD_PROCESSO"), false);
        escolheCodigo(listas[0], 3);
        escolheCodigo(listas[1], 9);
        listas[2]->setCurrentIndex(0);
        listas[3]->setCurrentIndex(0);
        const auto tela = [&listas] {
            QStringList t;
            for (const LookupCombo *c : std::as_const(listas))
                t << estado(c);
            return t;
        };
        for (const LookupCombo *c : std::as_const(listas))
            QVERIFY(c->escolhido());
        LookupCombo *escolhida = listas[QStringList{"processo", "classe", "modelo"}.indexOf(lista)];
        QVERIFY(escolhida->count() > 1);
        const QStringList antes = tela();
        rec->limpa();
        {
            OutroUsuario outro(cnRecMin.path());
            CancelaEsperas cancela;
            escolheOutra(escolhida);
            QCOMPARE(cancela.vezes, 1);
        }
        QCOMPARE(tela(), antes);
        SEM_CAIXAS(*rec);
        escolheOutra(escolhida);
        QVERIFY(tela() != antes);
        QVERIFY(!listas[3]->escolhido());
        SEM_CAIXAS(*rec);
    }

    // A failed read is told once and shows nothing; the choice shown is then
    // none, so a read given up after it puts the combo back on no entry.
    void falhaEDesistencia()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        LookupCombo combo;
        combo.aplica({false, {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")}, {1, 2, 3}});
        QLineEdit caixaTexto;
        regraDaEscolha<QString>(
            &combo, &caixaTexto,
            [](const Escolha &e) {
                if (e.codigo == 2)
                    throw std::runtime_error("falha de leitura");
                return QStringLiteral("%1 %2").arg(e.texto).arg(
                    cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM BB_PROCESSO"))->toLongLong() > 0);
            },
            [&caixaTexto](const std::optional<QString> &t) { caixaTexto.setText(t.value_or(QString())); },
            contaFalha(QStringLiteral("Ocorreu um erro na execução da tarefa.")));
        rec->limpa();
        combo.setCurrentIndex(0);
        QCOMPARE(caixaTexto.text(), QStringLiteral("um 1"));
        SEM_CAIXAS(*rec);
        combo.setCurrentIndex(1);
        QCOMPARE(caixaTexto.text(), QString());
        QCOMPARE(rec->caixas.size(), 1);
        QCOMPARE(combo.currentIndex(), 1);
        rec->limpa();
        {
            OutroUsuario outro(cnRecMin.path());
            CancelaEsperas cancela;
            combo.setCurrentIndex(2);
            QCOMPARE(cancela.vezes, 1);
        }
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(caixaTexto.text(), QString());
        SEM_CAIXAS(*rec);
        combo.setCurrentIndex(2);
        QCOMPARE(caixaTexto.text(), QStringLiteral("três 1"));
    }
};

BRELVO_TEST_MAIN(TstLeituraExibicao)
#include "tst_leitura_exibicao.moc"
