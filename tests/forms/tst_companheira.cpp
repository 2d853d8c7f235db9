// The record window's companion row: a row of another table saved with each
// new row, checked after the window's own checks, written in the same
// transaction under the new key, its frame shown only while no row is
// stored.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "JanelasTeste.h"
#include "Montagem.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// The companion as its check leaves it.
struct Historico {
    QString nome;
};

// An item window whose new item is saved with a history row (TT_HIST):
// "Nome*" its own mandatory box, "Histórico*" the companion's.
class frmTeste_ComHistorico : public RecordWindowT<frmTeste_ComHistorico> {
public:
    // Declares the record on TT_ITEM keyed by COD_ITEM, then binds the boxes; "Nome" gets its
    // mandatory check here, and the tests expect that check to run before the companion's.
    frmTeste_ComHistorico() : RecordWindowT(QStringLiteral("frmTeste_ComHistorico"))
    {
        Ficha f;
        f.titulo = QStringLiteral("Item com histórico");
        f.tabela = QStringLiteral("TT_ITEM");
        f.chave = QStringLiteral("COD_ITEM");
        f.cabecalhoAfloramentoAtual = false;
        declara(f);
        txtNome = caixaTexto(this, QStringLiteral("txtNome"), 50);
        corpo()->addWidget(txtNome);
        fraHistorico = new QGroupBox(QStringLiteral("Histórico"), this);
        txtHistorico = caixaTexto(fraHistorico, QStringLiteral("txtHistorico"), 50);
        auto *l = new QVBoxLayout(fraHistorico);
        l->addWidget(txtHistorico);
        corpo()->addWidget(fraHistorico);
        // COD_TIPO comes from a function returning 1 rather than from a box, so a new row always
        // has a type without the window showing one.
        valor(QStringLiteral("COD_TIPO"), [] { return db::Value(1); });
        texto(txtNome, QStringLiteral("NOME")).obrigatorio(QStringLiteral("NOME"));
        // The first function checks the history box and returns nullopt to refuse the save. The
        // second writes the history row with the key the new item received.
        companheira<Historico>(
            fraHistorico,
            [this]() -> std::optional<Historico> {
                // Counts the calls so the tests can tell whether the companion was asked. It stays
                // 0 when "Nome" is refused first and becomes 1 when only the history is missing.
                ++conferencias;
                if (txtHistorico->text().isEmpty()) {
                    recusa(txtHistorico, QStringLiteral("O preenchimento do campo HISTÓRICO é obrigatório."));
                    return std::nullopt;
                }
                return Historico{txtHistorico->text()};
            },
            [](db::Connection &cn, qint64 chave, const Historico &h) {
                // When this statement fails, the test falhaDesfazTudo expects the TT_ITEM row
                // already inserted to be gone too, and no transaction left open.
                cn.exec(QStringLiteral("INSERT INTO TT_HIST (COD_ITEM, NOME) VALUES (?1, ?2)"), {chave, h.nome});
            });
    }
    QLineEdit *txtNome, *txtHistorico;
    QGroupBox *fraHistorico;
    // Static so the count survives the window's creation and disposal; init sets it back to 0
    // before each test.
    static inline int conferencias = 0;
};

// scalar returns an optional: with no row, such as an empty TT_HIST, the result is an empty
// QVariant. An empty QVariant reads as 0 or as an empty string.
QVariant valor(const QString &sql, const db::Params &p = {})
{
    const auto v = cnPrincipal.scalar(sql, p);
    return v ? *v : QVariant();
}

// The table name is joined into the SQL as text, so only the literal names these tests pass are
// used.
int conta(const char *tabela) { return valor(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabela)).toInt(); }

} // namespace

class TstCompanheira : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;

    // A key of -1 opens the window on a new row. The tests then expect the companion's frame to be
    // shown and Confirmar to insert.
    frmTeste_ComHistorico &abreNovo()
    {
        frmTeste_ComHistorico::pk = -1;
        return Forms::get<frmTeste_ComHistorico>();
    }

private slots:
    // Each test gets a fresh folder, a fresh message recorder and fresh test tables. The
    // end-of-program hook is set to a function that does nothing.
    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        rec = std::make_unique<MessageRecorder>();
        criaTabelasTeste();
        Forms::setFimDoPrograma([] {});
        frmTeste_ComHistorico::conferencias = 0;
    }
    // Windows are discarded and their deferred deletions run before the recorder and the folder
    // are reset.
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rec.reset();
        pasta.reset();
    }

    void gravaComONovo()
    {
        frmTeste_ComHistorico &f = abreNovo();
        QVERIFY(!f.fraHistorico->isHidden());
        f.txtNome->setText(QStringLiteral("Itabirito"));
        f.txtHistorico->setText(QStringLiteral("Coletado em 2026"));
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        const qint64 k = frmTeste_ComHistorico::pk;
        QVERIFY(k > 0);
        // Joins key and text in SQL, so one comparison checks that the history row carries the new
        // item's key as well as its text.
        QCOMPARE(valor(QStringLiteral("SELECT COD_ITEM || '/' || NOME FROM TT_HIST")).toString(),
                 QString::number(k) + QStringLiteral("/Coletado em 2026"));
        // Stored: the frame goes; "&Novo" brings it back.
        QVERIFY(f.fraHistorico->isHidden());
        // Starting another new row shows the companion's frame again.
        f.Novo();
        QVERIFY(!f.fraHistorico->isHidden());
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("conferencias");
        // The window's own checks come first: the companion is not asked.
        QTest::newRow("own check first") << "" << "" << "O preenchimento do campo NOME é obrigatório." << 0;
        QTest::newRow("companion refuses") << "Itabirito" << ""
                                           << "O preenchimento do campo HISTÓRICO é obrigatório." << 1;
    }
    void recusas()
    {
        QFETCH(QString, nome);
        QFETCH(QString, historico);
        QFETCH(QString, mensagem);
        QFETCH(int, conferencias);
        frmTeste_ComHistorico &f = abreNovo();
        f.txtNome->setText(nome);
        f.txtHistorico->setText(historico);
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->textos(), QStringList{mensagem});
        QCOMPARE(frmTeste_ComHistorico::conferencias, conferencias);
        QCOMPARE(conta("TT_ITEM"), 0);
        QCOMPARE(conta("TT_HIST"), 0);
        QVERIFY(f.emEdicao());
        QCOMPARE(frmTeste_ComHistorico::acao, 1);
        QVERIFY(!f.fraHistorico->isHidden());
    }

    void falhaDesfazTudo()
    {
        // The companion's statement fails after the row went in: neither stays.
        frmTeste_ComHistorico &f = abreNovo();
        f.txtNome->setText(QStringLiteral("Itabirito"));
        f.txtHistorico->setText(QStringLiteral("FALHA2"));
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->caixas.size(), 1);
        QCOMPARE(int(rec->caixas[0].icone), int(MsgIcone::Erro));
        QCOMPARE(conta("TT_ITEM"), 0);
        QCOMPARE(conta("TT_HIST"), 0);
        // A failed save leaves no transaction open, so the retry below starts a new one.
        QVERIFY(!cnPrincipal.inTransaction());
        QVERIFY(f.emEdicao());
        // After the failure the key reads 0 instead of the -1 set by abreNovo.
        QCOMPARE(frmTeste_ComHistorico::pk, qint64(0));
        QCOMPARE(frmTeste_ComHistorico::acao, 1);

        // The same window, still editing, is confirmed again. The item and its history row are
        // then stored together, under the same key.
        rec->limpa();
        f.txtHistorico->setText(QStringLiteral("Corrigido"));
        QVERIFY(f.Confirmar());
        QCOMPARE(conta("TT_ITEM"), 1);
        QCOMPARE(valor(QStringLiteral("SELECT COD_ITEM FROM TT_HIST")).toLongLong(), frmTeste_ComHistorico::pk);
    }

    void soComONovo()
    {
        // An edit of a stored row neither checks nor writes the companion.
        cnPrincipal.exec(QStringLiteral("INSERT INTO TT_ITEM (COD_TIPO, NOME) VALUES (1, 'Antes')"));
        // The row goes in behind the window's back, and its key opens the window on a stored row.
        // There the frame is already hidden, and the companion's check never runs.
        frmTeste_ComHistorico::pk = cnPrincipal.lastInsertId();
        frmTeste_ComHistorico &f = Forms::get<frmTeste_ComHistorico>();
        QVERIFY(f.fraHistorico->isHidden());
        f.Alterar();
        QVERIFY(f.fraHistorico->isHidden());
        f.txtNome->setText(QStringLiteral("Depois"));
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        QCOMPARE(frmTeste_ComHistorico::conferencias, 0);
        QCOMPARE(conta("TT_HIST"), 0);
        QCOMPARE(valor(QStringLiteral("SELECT NOME FROM TT_ITEM")).toString(), QStringLiteral("Depois"));
    }
};

QTEST_MAIN(TstCompanheira)
#include "tst_companheira.moc"
