// Each kind of field's binding, without a window: a stored value shown in
// its input, what the input gives back for the column, its state and
// whether it is empty. What it gives back, shown again in a fresh input of
// the same kind, gives the same state: a save of an untouched field would
// write what was read. A lookup shows no entry for a code its list lost.
#include "Vinculo.h"
#include "LookupCombo.h"
#include "RecordWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

namespace {
enum class Tipo { Texto, TextoVazioComoTexto, Area, Decimal, Inteiro, Lookup, Marca, Valor };

struct Caso {
    Tipo tipo;
    db::Value guardado;
    QString texto;        // what the input shows ("1" / "0" for a tick)
    db::Value valor;      // what it gives for the column
    bool vazia;
    bool numero;          // its text reads as a number of its kind
};
} // namespace

Q_DECLARE_METATYPE(Caso)

class TstVinculos : public QObject {
    Q_OBJECT

    db::Connection m_cn;

    // A field of the kind, with a fresh input.
    CampoDeRegistro campo(Tipo tipo, std::vector<std::unique_ptr<QWidget>> &donos)
    {
        CampoDeRegistro c;
        auto caixa = [&] {
            donos.push_back(std::make_unique<QLineEdit>());
            return donos.back().get();
        };
        switch (tipo) {
        case Tipo::Texto:
            c.widget = caixa();
            break;
        case Tipo::TextoVazioComoTexto:
            c.widget = caixa();
            c.vazioComoTexto();
            break;
        case Tipo::Area:
            donos.push_back(std::make_unique<QPlainTextEdit>());
            c.widget = donos.back().get();
            break;
        case Tipo::Decimal:
            c.vinculo = &Vinculo::decimal();
            c.widget = caixa();
            break;
        case Tipo::Inteiro:
            c.vinculo = &Vinculo::inteiro();
            c.widget = caixa();
            break;
        case Tipo::Lookup: {
            c.vinculo = &Vinculo::lookup();
            donos.push_back(std::make_unique<LookupCombo>());
            c.widget = donos.back().get();
            c.sqlLookup = QStringLiteral("SELECT COD, NOME FROM COR ORDER BY COD");
            c.branco = true;
            c.vinculo->preenche(c, m_cn);
            break;
        }
        case Tipo::Marca:
            c.vinculo = &Vinculo::marca();
            donos.push_back(std::make_unique<QCheckBox>());
            c.widget = donos.back().get();
            c.marcado = QStringLiteral("S");
            c.desmarcado = QStringLiteral("N");
            break;
        case Tipo::Valor: {
            // Computed from its box: the box's text, doubled.
            c.vinculo = &Vinculo::valor();
            auto *b = static_cast<QLineEdit *>(caixa());
            c.caixa = b;
            c.valor = [b] { return b->text().isEmpty() ? db::Value() : db::Value(b->text() + b->text()); };
            break;
        }
        }
        return c;
    }

private slots:
    void initTestCase()
    {
        m_cn.open(QStringLiteral(":memory:"), true);
        m_cn.execScript(QStringLiteral("CREATE TABLE COR (COD INTEGER PRIMARY KEY, NOME TEXT);"
                                       "INSERT INTO COR VALUES (0, 'Branco'), (1, 'Azul'), (2, 'Verde');"));
    }

    void idaEVolta_data()
    {
        QTest::addColumn<Caso>("caso");
        const db::Value nulo;
        const auto n = [](qint64 v) { return db::Value(v); };
        const auto t = [](const char *s) { return db::Value(QString::fromUtf8(s)); };
        QTest::newRow("texto") << Caso{Tipo::Texto, t("Granito"), "Granito", t("Granito"), false, false};
        QTest::newRow("texto em branco: NULL") << Caso{Tipo::Texto, t("  "), "  ", nulo, true, false};
        QTest::newRow("texto em branco: ''") << Caso{Tipo::TextoVazioComoTexto, t(" "), " ", t(""), true, false};
        QTest::newRow("texto de várias linhas") << Caso{Tipo::Area, t("a\nb"), "a\nb", t("a\nb"), false, false};
        QTest::newRow("decimal guardado como número") << Caso{Tipo::Decimal, 2.5, "2,5", t("2.5"), false, true};
        QTest::newRow("decimal grande sem expoente") << Caso{Tipo::Decimal, 1000000.0, "1000000", t("1000000"), false, true};
        QTest::newRow("decimal guardado como texto") << Caso{Tipo::Decimal, t("2.50"), "2,50", t("2.50"), false, true};
        QTest::newRow("inteiro") << Caso{Tipo::Inteiro, n(42), "42", n(42), false, true};
        QTest::newRow("inteiro negativo") << Caso{Tipo::Inteiro, n(-7), "-7", n(-7), false, true};
        QTest::newRow("inteiro guardado como texto decimal") << Caso{Tipo::Inteiro, t("4.5"), "4.5", nulo, false, false};
        QTest::newRow("lookup") << Caso{Tipo::Lookup, n(2), "Verde", n(2), false, false};
        QTest::newRow("lookup: código 0 é uma escolha") << Caso{Tipo::Lookup, n(0), "Branco", n(0), false, false};
        QTest::newRow("lookup: código que a lista perdeu") << Caso{Tipo::Lookup, n(9), "", nulo, true, false};
        QTest::newRow("marca marcada") << Caso{Tipo::Marca, t("S"), "1", t("S"), false, false};
        QTest::newRow("marca desmarcada") << Caso{Tipo::Marca, t("N"), "0", t("N"), false, false};
        QTest::newRow("marca de outro valor: desmarcada") << Caso{Tipo::Marca, t("X"), "0", t("N"), false, false};
    }

    void idaEVolta()
    {
        QFETCH(Caso, caso);
        std::vector<std::unique_ptr<QWidget>> donos;
        CampoDeRegistro c = campo(caso.tipo, donos);
        c.vinculo->mostra(c, caso.guardado);
        QWidget *e = c.vinculo->entrada(c);
        QCOMPARE(e, c.widget);
        QCOMPARE(c.vinculo->estado(c), estadoDaEntrada(e));
        if (qobject_cast<QCheckBox *>(e))
            QCOMPARE(QString::number(int(static_cast<QCheckBox *>(e)->isChecked())), caso.texto);
        else
            QCOMPARE(textoDaEntrada(e), caso.texto);
        const db::Value v = c.vinculo->valor(c);
        QCOMPARE(v.isNull(), caso.valor.isNull());
        if (!v.isNull()) {
            QCOMPARE(v.typeId(), caso.valor.typeId());
            QCOMPARE(v, caso.valor);
        }
        QCOMPARE(c.vinculo->vazia(c), caso.vazia);
        QCOMPARE(c.vinculo->leNumero(c), caso.numero);

        // What it gave, shown again in a fresh input, reads as it did (a text
        // an integer field cannot read gives NULL: the window keeps the
        // value as read while the box is untouched).
        if (!caso.vazia && !v.isNull()) {
            CampoDeRegistro outra = campo(caso.tipo, donos);
            outra.vinculo->mostra(outra, v);
            QCOMPARE(outra.vinculo->estado(outra), c.vinculo->estado(c));
            QCOMPARE(outra.vinculo->valor(outra), v);
        }
    }

    // A computed value: no input it shows in; its state is its box and what
    // it computes, and a value composed without a box is as read while it
    // computes the value read (a number stored as text or as a number).
    void valorCalculado()
    {
        std::vector<std::unique_ptr<QWidget>> donos;
        CampoDeRegistro c = campo(Tipo::Valor, donos);
        auto *b = static_cast<QLineEdit *>(c.caixa);
        QCOMPARE(c.vinculo->entrada(c), c.caixa);
        QVERIFY(c.vinculo->temEstado(c));
        c.vinculo->mostra(c, db::Value(QStringLiteral("ignorado")));
        QCOMPARE(b->text(), QString());
        b->setText(QStringLiteral("12"));
        QCOMPARE(c.vinculo->valor(c), db::Value(QStringLiteral("1212")));
        const QString antes = c.vinculo->estado(c);
        QVERIFY(c.vinculo->comoLido(c, db::Value(), antes));
        b->setText(QStringLiteral("13"));
        QVERIFY(c.vinculo->estado(c) != antes);
        QVERIFY(!c.vinculo->comoLido(c, db::Value(), antes));

        CampoDeRegistro composto;
        composto.vinculo = &Vinculo::valor();
        composto.valor = [] { return db::Value(-20.25); };
        QVERIFY(composto.vinculo->temEstado(composto));
        QVERIFY(!composto.vinculo->entrada(composto));
        QVERIFY(composto.vinculo->comoLido(composto, db::Value(QStringLiteral("-20.25")), QString()));
        QVERIFY(composto.vinculo->comoLido(composto, db::Value(-20.25), QString()));
        QVERIFY(!composto.vinculo->comoLido(composto, db::Value(-20.5), QString()));
        composto.valor = []() -> db::Value { throw std::runtime_error("sem valor"); };
        QVERIFY(!composto.vinculo->comoLido(composto, db::Value(-20.25), QString()));
    }

    // A composed value: which of its inputs changed is told input by input
    // (a parent's never), and its value takes each input changed here from
    // the window, every other one as stored now: the window's row read
    // again, the parent through the connection, the window's context only
    // where the parent is not found.
    void valorComposto()
    {
        m_cn.execScript(QStringLiteral("CREATE TABLE PAI (NOME TEXT); INSERT INTO PAI VALUES ('P1');"
                                       "CREATE TABLE LINHA (NUM TEXT, LETRA TEXT); INSERT INTO LINHA VALUES ('X-1', 'A');"));
        QLineEdit num, letra;
        QCheckBox marca;
        CampoDeRegistro c;
        c.vinculo = &Vinculo::composto();
        InsumoComposto pai;
        pai.pai = [] {
            return [](db::Connection &cn) { return *cn.scalar(QStringLiteral("SELECT NOME FROM PAI")); };
        };
        pai.daqui = [] { return db::Value(QStringLiteral("contexto")); };
        InsumoComposto n{{&num, &marca}, [&] { return db::Value(num.text()); },
                         [](db::Connection &, const LinhaLida &l) { return l.valor(QStringLiteral("NUM")); }, {}};
        InsumoComposto l{{&letra}, [&] { return db::Value(letra.text()); },
                         [](db::Connection &, const LinhaLida &l) { return l.valor(QStringLiteral("LETRA")); }, {}};
        c.insumos = {pai, n, l};
        c.compoe = [](const QList<db::Value> &v) {
            QStringList t;
            for (const db::Value &x : v)
                t << x.toString();
            return db::Value(t.join(QLatin1Char('/')));
        };
        QVERIFY(c.vinculo->temEstado(c));
        QCOMPARE(c.vinculo->entrada(c), &num);
        QCOMPARE(c.vinculo->emColunaDecimal(), nullptr);
        num.setText(QStringLiteral("X-1"));
        letra.setText(QStringLiteral("A"));
        const QString lido = c.vinculo->estado(c);
        QCOMPARE(c.vinculo->mudadosAqui(c, lido), (QList<bool>{false, false, false}));
        QVERIFY(c.vinculo->comoLido(c, db::Value(), lido));
        letra.setText(QStringLiteral("B"));
        QCOMPARE(c.vinculo->mudadosAqui(c, lido), (QList<bool>{false, false, true}));
        QVERIFY(!c.vinculo->comoLido(c, db::Value(), lido));
        marca.setChecked(true); // any input of an input changes it
        const QList<bool> mudados = c.vinculo->mudadosAqui(c, lido);
        QCOMPARE(mudados, (QList<bool>{false, true, true}));

        // Another user changed the row and the parent meanwhile.
        m_cn.execScript(QStringLiteral("UPDATE LINHA SET NUM = 'X-2', LETRA = 'C'; UPDATE PAI SET NOME = 'P2';"));
        LinhaLida agora;
        db::Statement st = m_cn.query(QStringLiteral("SELECT * FROM LINHA"));
        QVERIFY(st.next());
        agora.le(st);
        // The inputs as the user confirmed them: typing after the confirm
        // (a save that runs again after a lock) changes nothing written.
        CampoEntregue entregue{&c, std::nullopt};
        entregue.confirma();
        const QList<db::Value> daqui = entregue.insumosConfirmados;
        const QList<InsumoComposto::LeituraDoPai> pais = entregue.paisConfirmados;
        letra.setText(QStringLiteral("Z"));
        QCOMPARE(c.vinculo->valorAgora(c, m_cn, agora, mudados, daqui, pais).toString(), QStringLiteral("P2/X-1/B"));
        QCOMPARE(c.vinculo->valorAgora(c, m_cn, agora, {false, false, true}, daqui, pais).toString(), QStringLiteral("P2/X-2/B"));
        QCOMPARE(c.vinculo->valorAgora(c, m_cn, agora, {false, false, false}, daqui, pais).toString(), QStringLiteral("P2/X-2/C"));
        m_cn.exec(QStringLiteral("UPDATE PAI SET NOME = NULL"));
        QCOMPARE(c.vinculo->valorAgora(c, m_cn, agora, {false, false, false}, daqui, pais).toString(),
                 QStringLiteral("contexto/X-2/C"));
        QCOMPARE(entregue.valor().toString(), QStringLiteral("contexto/X-1/B"));
        letra.setText(QStringLiteral("B"));
        // The window's own value: every input as it gives it.
        QCOMPARE(c.vinculo->valor(c).toString(), QStringLiteral("contexto/X-1/B"));
    }

    // Over a column the table declares as a decimal: a text box reads and
    // writes the decimal way, a whole number is left alone.
    void emColunaDecimal()
    {
        QCOMPARE(Vinculo::texto().emColunaDecimal(), &Vinculo::decimal());
        QCOMPARE(Vinculo::decimal().emColunaDecimal(), &Vinculo::decimal());
        QCOMPARE(Vinculo::inteiro().emColunaDecimal(), nullptr);
        QCOMPARE(Vinculo::valor().emColunaDecimal(), &Vinculo::valor());

        // The table's declared types decide, whatever their spelling; a
        // box over such a column takes "." typed as ",".
        m_cn.execScript(QStringLiteral("CREATE TABLE MEDIDA (ID INTEGER PRIMARY KEY, Cota REAL, LAT double precision,"
                                       " TEOR NUMERIC(10,2), AREA DECIMAL, ESP FLOAT, QTD INTEGER, NOME VARCHAR(20),"
                                       " OBS TEXT, SEMTIPO);"));
        const QSet<QString> decimais = colunasDecimais(m_cn, QStringLiteral("MEDIDA"));
        QCOMPARE(decimais, (QSet<QString>{QStringLiteral("COTA"), QStringLiteral("LAT"), QStringLiteral("TEOR"),
                                          QStringLiteral("AREA"), QStringLiteral("ESP")}));
        std::vector<std::unique_ptr<QWidget>> donos;
        CampoDeRegistro cota = campo(Tipo::Texto, donos), nome = campo(Tipo::Texto, donos),
                        qtd = campo(Tipo::Inteiro, donos);
        cota.coluna = QStringLiteral("cota");
        nome.coluna = QStringLiteral("NOME");
        qtd.coluna = QStringLiteral("ESP"); // declared whole in the window: stays whole
        for (CampoDeRegistro *c : {&cota, &nome, &qtd})
            segueColunaDecimal(*c, decimais);
        QCOMPARE(cota.vinculo, &Vinculo::decimal());
        QCOMPARE(nome.vinculo, &Vinculo::texto());
        QCOMPARE(qtd.vinculo, &Vinculo::inteiro());
        auto *caixa = static_cast<QLineEdit *>(cota.widget);
        QTest::keyClicks(caixa, QStringLiteral("1180.5"));
        QCOMPARE(caixa->text(), QStringLiteral("1180,5"));
        QCOMPARE(cota.vinculo->valor(cota).toDouble(), 1180.5);
    }

    // One description of a combo for both snapshots: the same entry in a
    // list filled again is no change; no entry and the blank one differ.
    void estadoDoCombo()
    {
        std::vector<std::unique_ptr<QWidget>> donos;
        CampoDeRegistro c = campo(Tipo::Lookup, donos);
        auto *cb = static_cast<LookupCombo *>(c.widget);
        c.vinculo->mostra(c, db::Value(qint64(2)));
        const QString antes = estadoDaEntrada(cb);
        cb->clear();
        cb->addItem(QStringLiteral("Verde"), qint64(2));
        cb->setCurrentIndex(0);
        QCOMPARE(estadoDaEntrada(cb), antes);
        cb->setCurrentIndex(-1);
        const QString nenhuma = estadoDaEntrada(cb);
        cb->insertItem(0, QString());
        cb->setCurrentIndex(0);
        QVERIFY(estadoDaEntrada(cb) != nenhuma);
        QVERIFY(estadoDaEntrada(cb) != antes);
    }
};

QTEST_MAIN(TstVinculos)
#include "tst_vinculos.moc"
