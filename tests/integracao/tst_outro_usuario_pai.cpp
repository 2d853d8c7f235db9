// Another user at work on the same parent while a window enters its row:
// - a table that holds one row per parent (the petrographic register and the
//   mesoscopy per sample, the mineral resource per outcrop): the row the
//   other user recorded for that parent meanwhile stops the save with one
//   box, nothing written, the typing kept; "Cancela&r" shows the stored row;
// - a parent in the other database file (the sample, the outcrop), deleted
//   meanwhile: one box, nothing written (no orphan row), the window emptied.
// "Another user" is a connection of its own to the file.
#include "AfloramentoGlobais.h"
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "LookupCombo.h"
#include "RegistroAfloramento.h"
#include "RegistroOcorrencia.h"
#include "RegistroPetrografia.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmClasPetro.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Demo outcrop of DEMO's sheet without a resource.
constexpr qint64 kAflo = 2;
constexpr qint64 kFolhaDemo = 206232130;
constexpr qint64 kAmostra = 777001;

QVariant valorEm(db::Connection &cn, const QString &sql, const db::Params &p = {})
{
    const auto v = cn.scalar(sql, p);
    return v ? *v : QVariant();
}

bool escolheCodigo(LookupCombo *c, qint64 codigo)
{
    const int i = c->findData(codigo);
    if (i < 0)
        return false;
    c->setCurrentIndex(i);
    return true;
}

void primeiraDeCada(std::initializer_list<LookupCombo *> combos)
{
    for (LookupCombo *c : combos)
        c->setCurrentIndex(c->itemText(0).isEmpty() && c->count() > 1 ? 1 : 0);
}

// One window of a parent's row, as the tests drive it.
struct Janela {
    QString arquivo;     // the file the other user writes: its row's (B) or its parent's (A)
    QString tabela;      // the window's table, and its parent column
    QString colunaPai;
    qint64 pai = 0;      // the parent's key
    std::function<RecordWindow &()> abreNova;   // a new entry, typed in
    QString outroGrava;  // the other user's row for the same parent
    QString deles;       // what marks it
    QString registro, paraPai; // the box's names (B)
    QString apagaPai;    // the other user's delete of the parent (A)
    QString nomePai;
    std::function<QString(RecordWindow &)> digitado; // what the typing left on screen
};

} // namespace

class TstOutroUsuarioPai : public QObject {
    Q_OBJECT

    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;
    db::Connection outro;
    qint64 rocha = 0;

    void abreAfloramento()
    {
        frmAfloramento::pk = kAflo;
        frmAfloramento::acao = -1;
        Forms::get<frmAfloramento>().mostra();
    }

    frmIncluir_Petro &abreRegistro()
    {
        abreAfloramento();
        frmIncluir_Petro::abre(QString::number(kAflo), QString::number(rocha));
        return *Forms::loaded<frmIncluir_Petro>();
    }

    void registraAmostra()
    {
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, "
                                          "COD_FOLHA, COD_ROCHA) VALUES (?1, 'XX-0002-A', ?2, ?3, ?4)"),
                           {kAmostra, kAflo, kFolhaDemo, rocha});
    }

    Janela janela(const QString &nome)
    {
        Janela j;
        const QString petrografia = pasta->caminho(QStringLiteral("bd/petrografia.db"));
        j.apagaPai = QStringLiteral("DELETE FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = %1").arg(kAmostra);
        j.nomePai = QStringLiteral("a amostra");
        j.paraPai = QStringLiteral("esta amostra");
        j.pai = kAmostra;
        j.colunaPai = QStringLiteral("COD_AMOSTRA");
        if (nome == QLatin1String("registro")) {
            j.arquivo = petrografia;
            j.tabela = QStringLiteral("PET_CADASTRO");
            j.registro = QStringLiteral("o registro petrográfico");
            j.outroGrava = QStringLiteral("INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES (%1, 'DELE')")
                               .arg(kAmostra);
            j.deles = QStringLiteral("NUM_CAMPO_AMOSTRA = 'DELE'");
            j.abreNova = [this]() -> RecordWindow & {
                frmIncluir_Petro &f = abreRegistro();
                escolheCodigo(f.cbAmColetada, kAmostra);
                return f;
            };
            j.digitado = [](RecordWindow &w) { return static_cast<frmIncluir_Petro &>(w).cbAmColetada->currentText(); };
        } else if (nome == QLatin1String("mesoscopia")) {
            j.arquivo = petrografia;
            j.tabela = QStringLiteral("PET_MESOSCOPIA");
            j.registro = QStringLiteral("a mesoscopia");
            j.outroGrava = QStringLiteral("INSERT INTO PET_MESOSCOPIA (COD_AMOSTRA, TAMANHO_AMOSTRA_CM) VALUES (%1, 'DELE')")
                               .arg(kAmostra);
            j.deles = QStringLiteral("TAMANHO_AMOSTRA_CM = 'DELE'");
            j.abreNova = [this]() -> RecordWindow & {
                registraAmostra();
                frmIncluir_Petro::pk = kAmostra;
                abreRegistro();
                frmIncluir_Petro::pk = kAmostra;
                Forms::loaded<frmIncluir_Petro>()->Mesoscopia();
                frmIncluir_Meso &f = *Forms::loaded<frmIncluir_Meso>();
                f.txtTam->setText(QStringLiteral("12,5"));
                primeiraDeCada({f.cbGImp, f.cbIndTContato, f.cbCorFresca, f.cbGMax, f.cbGMed, f.cbGMin, f.cbConsist});
                return f;
            };
            j.digitado = [](RecordWindow &w) { return static_cast<frmIncluir_Meso &>(w).txtTam->text(); };
        } else if (nome == QLatin1String("lamina")) {
            j.arquivo = petrografia;
            j.tabela = QStringLiteral("PET_CADASTRO_LAMINA");
            j.abreNova = [this]() -> RecordWindow & {
                registraAmostra();
                abreRegistro();
                frmIncluir_Petro::pk = kAmostra;
                Forms::loaded<frmIncluir_Petro>()->Microscopia();
                frmClasPetro &f = *Forms::loaded<frmClasPetro>();
                primeiraDeCada({f.cbNPetrografo, f.cbTSecao, f.cbArmSecao});
                f.txtNotas->setPlainText(QStringLiteral("Notas minhas"));
                return f;
            };
        } else {
            j.arquivo = pasta->caminho(QStringLiteral("bd/recmin.db"));
            j.tabela = QStringLiteral("RM_RECURSOSMINERAIS");
            j.colunaPai = QStringLiteral("COD_AFLO");
            j.pai = kAflo;
            j.registro = QStringLiteral("o recurso mineral");
            j.paraPai = QStringLiteral("este afloramento");
            j.outroGrava = QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO, POSICAO_N_H) VALUES (%1, 'DELE')")
                               .arg(kAflo);
            j.deles = QStringLiteral("POSICAO_N_H = 'DELE'");
            j.apagaPai = QStringLiteral("DELETE FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = %1").arg(kAflo);
            j.nomePai = QStringLiteral("o afloramento");
            j.abreNova = [this]() -> RecordWindow & {
                abreAfloramento();
                frmIncluir_Recursos::abre();
                frmIncluir_Recursos &f = *Forms::loaded<frmIncluir_Recursos>();
                SelecionaCombo(f.cbStatus, qint64(1));
                f.cbGrauImp->setCurrentIndex(0);
                SelecionaCombo(f.cbSubstancia, qint64(1));
                SelecionaCombo(f.cbTipoGenetico, qint64(1));
                SelecionaCombo(f.cbImportancia, qint64(1));
                return f;
            };
            j.digitado = [](RecordWindow &w) { return static_cast<frmIncluir_Recursos &>(w).cbSubstancia->currentText(); };
        }
        return j;
    }

    int linhasDoPai(const Janela &j)
    {
        db::Connection &cn = j.tabela == QLatin1String("RM_RECURSOSMINERAIS") ? cnRecMin : cnPetrografia;
        return valorEm(cn, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?1").arg(j.tabela, j.colunaPai), {j.pai})
            .toInt();
    }

private slots:
    void initTestCase()
    {
        Forms::setFimDoPrograma([] {});
        registraJanelasAfloramento();
        registraJanelasPetrografia();
        registraJanelasOcorrencia();
    }

    void init()
    {
        pasta = std::make_unique<PastaTeste>(true, true);
        rec = std::make_unique<MessageRecorder>();
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QString::number(kFolhaDemo);
        strCentroCusto = QStringLiteral("1523");
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                                        "PERCENTAGEM_RX_AFLORAMENTO) VALUES (?1, 101, '10', 100)"),
                         {kAflo});
        rocha = cnPrincipal.lastInsertId();
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_AMOSTRA_TEMP, COD_ROCHA_TEMP, "
                                        "COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES (?1, ?2, 9, 'XX-0002-A')"),
                         {kAmostra, rocha});
        if (!valorEm(cnPetrografia, QStringLiteral("SELECT count(*) FROM PET_BB_PETROGRAFO")).toInt())
            cnPetrografia.exec(QStringLiteral("INSERT INTO PET_BB_PETROGRAFO VALUES (1, 'Petrógrafo')"));
    }

    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        outro.close();
        rec.reset();
        pasta.reset();
    }

    void outroGravouParaOPai_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("registro petrográfico por amostra") << "registro";
        QTest::newRow("mesoscopia por amostra") << "mesoscopia";
        QTest::newRow("recurso mineral por afloramento") << "recurso";
    }

    // Both users begin the parent's row; the other one saves first.
    void outroGravouParaOPai()
    {
        QFETCH(QString, nome);
        const Janela j = janela(nome);
        RecordWindow &f = j.abreNova();
        QVERIFY(f.emEdicao());
        const QString meu = j.digitado(f);
        QVERIFY(!meu.isEmpty());
        QVERIFY2(rec->caixas.isEmpty(), qPrintable(rec->textos().join(QLatin1Char('|'))));

        outro.open(j.arquivo);
        outro.exec(j.outroGrava);
        const qint64 deles = outro.lastInsertId();

        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->textos(), QStringList{QStringLiteral("Outro usuário acabou de gravar %1 para %2. Nada foi gravado. "
                                                           "Use \"Cancelar\" para ver o registro gravado.")
                                                .arg(j.registro, j.paraPai)});
        // Theirs alone, untouched; the typing still on screen.
        QCOMPARE(linhasDoPai(j), 1);
        QCOMPARE(valorEm(outro, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?1 AND %3").arg(j.tabela, j.colunaPai, j.deles),
                         {j.pai})
                     .toInt(),
                 1);
        QVERIFY(f.emEdicao());
        QCOMPARE(j.digitado(f), meu);

        // "Cancela&r": their row, as stored.
        rec->limpa();
        f.Cancelar();
        QVERIFY(!f.emEdicao());
        QCOMPARE(f.chaveAtual(), deles);
        QCOMPARE(f.rsT.valor(j.colunaPai).toLongLong(), j.pai);
        QVERIFY(rec->caixas.isEmpty());
        // From there "&Alterar" edits their row.
        f.Alterar();
        QVERIFY(f.emEdicao());
        QCOMPARE(f.acaoAtual(), 2);
        QVERIFY(rec->caixas.isEmpty());
    }

    void paiExcluidoPorOutro_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("registro petrográfico: a amostra") << "registro";
        QTest::newRow("mesoscopia: a amostra") << "mesoscopia";
        QTest::newRow("lâmina: a amostra") << "lamina";
        QTest::newRow("recurso mineral: o afloramento") << "recurso";
    }

    // The other user deletes the parent in the main file while the row is typed.
    void paiExcluidoPorOutro()
    {
        QFETCH(QString, nome);
        const Janela j = janela(nome);
        RecordWindow &f = j.abreNova();
        QVERIFY(f.emEdicao());
        QVERIFY2(rec->caixas.isEmpty(), qPrintable(rec->textos().join(QLatin1Char('|'))));
        const int antes = linhasDoPai(j);

        outro.open(pasta->caminho(QStringLiteral("bd/brelvo.db")));
        outro.exec(j.apagaPai);

        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->textos(), QStringList{QStringLiteral("Outro usuário excluiu %1 deste registro depois que ele foi "
                                                           "aberto nesta tela. Nada foi gravado. A tela será limpa.")
                                                .arg(j.nomePai)});
        QCOMPARE(linhasDoPai(j), antes); // no row without its parent
        QVERIFY(f.chaveAtual() <= 0);
        // The main file is free again: nothing of the save kept it.
        outro.exec(QStringLiteral("BEGIN IMMEDIATE"));
        outro.exec(QStringLiteral("ROLLBACK"));
    }

    // The register still takes a sample registered before the entry began:
    // its field number is rewritten, no second row, no box.
    void registroJaExistenteAtualiza()
    {
        registraAmostra();
        cnPetrografia.exec(QStringLiteral("UPDATE PET_CADASTRO SET NUM_CAMPO_AMOSTRA = 'VELHO' WHERE COD_AMOSTRA = ?1"),
                           {kAmostra});
        frmIncluir_Petro &f = abreRegistro();
        QVERIFY(escolheCodigo(f.cbAmColetada, kAmostra));
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        QCOMPARE(valorEm(cnPetrografia, QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM PET_CADASTRO WHERE COD_AMOSTRA = ?1"),
                         {kAmostra})
                     .toString(),
                 QStringLiteral("XX-0002-A"));
    }
};

QTEST_MAIN(TstOutroUsuarioPai)
#include "tst_outro_usuario_pai.moc"
