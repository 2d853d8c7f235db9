// The outcrop's rules without a window: whose outcrop it is (for the save's
// sheet and for a delete), the first rock of a new outcrop, checked and
// written, and the field number (shape, padding, prefix, typing, uniqueness,
// the renumbering of samples and thin sections).

#include "Apoio.h"
#include "Conexoes.h"
#include "NumeroCampo.h"
#include "RegrasAfloramento.h"

#include <QtTest>
#include <memory>

namespace {
// The two sheet codes let one inserted outcrop either match the user's base or not; the ownership
// tests compare them against QString::number of these values, so they must differ.
const qint64 kFolhaDemo = 206232130;    // SF-23-X-A-III, DEMO's base
const qint64 kFolhaGeologo = 206232120; // SF-23-X-A-II, GEOLOGO's

// Inserts one outcrop with fixed coordinates, municipality, type, notes and geologist, so that
// only the sheet, the field number and the cost centre vary. It returns the new row's id from
// lastInsertId, and every caller uses that id to find the row again.
qint64 insereAfloramento(const QVariant &folha, const QString &numero = QStringLiteral("AR-0050"), qint64 centro = 1)
{
    // The numbered placeholders bind by position in {folha, numero, centro}. That is why ?2, the
    // field number, can come first in VALUES and still take the second element.
    cnPrincipal.exec(QStringLiteral(
                         "INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, LATITUDE, STNORTE, LONGITUDE, COD_DATUM,"
                         " COD_FOLHA, COD_MUNICIPIO, TOPONIMIA, COD_METODO_GEOPOS, COD_CENTRO_DE_CUSTO,"
                         " COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO) VALUES"
                         " (?2, '-20.25', 0, '-43.75', 1, ?1, 3106200, 'Serra', 1, ?3, 11, 'Quartzito', 1)"),
                     {folha, numero, centro});
    // This id is read right after the insert on the same connection, so it belongs to this
    // outcrop.
    return cnPrincipal.lastInsertId();
}

// A sample of its own rock under the outcrop, with its petrography row and
// thin sections (NULL number: none of those).
qint64 insereAmostra(qint64 aflo, const QVariant &numero, const QStringList &laminas = {})
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA,"
                                    " PERCENTAGEM_RX_AFLORAMENTO) VALUES (?1, 101, '10', 100)"),
                     {aflo});
    // Each sample gets its own rock row, so the rock id that the sample points to comes from the
    // previous insert's lastInsertId.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA,"
                                    " NUM_CAMPO_AMOSTRA) VALUES (?1, 9, ?2)"),
                     {cnPrincipal.lastInsertId(), numero});
    // The sample id is kept because it keys both the PET_CADASTRO row and every thin section
    // inserted below.
    const qint64 amostra = cnPrincipal.lastInsertId();
    // A sample only gets a petrography row when it has a number. With a NULL number, numerosDa
    // finds nothing in PET_CADASTRO and returns just {"NULL"}.
    if (!numero.isNull())
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES (?1, ?2)"),
                           {amostra, numero});
    // Thin sections are inserted in the order given. numerosDa reads them back ordered by
    // COD_LAMINA.
    for (const QString &l : laminas)
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA) VALUES (?1, ?2)"),
                           {amostra, l});
    return amostra;
}

// The sample's number in both databases and its thin sections' numbers.
QStringList numerosDa(qint64 amostra)
{
    QStringList l;
    const auto a = cnPrincipal.scalar(
        QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"), {amostra});
    // A missing row and a NULL column both read as the text "NULL". This is how the numberless
    // sample can be compared with a plain list.
    l << (a && !a->isNull() ? a->toString() : QStringLiteral("NULL"));
    // The list holds the main database's number, then the petrography numbers, then the
    // thin-section numbers. For example: {JS-0007-A, JS-0007-A, 9912-JS-R-0007-B, 9912-JS-R-0007}.
    db::Statement p = cnPetrografia.query(
        QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM PET_CADASTRO WHERE COD_AMOSTRA = ?1"), {amostra});
    while (p.next())
        l << p.text(0);
    db::Statement la = cnPetrografia.query(
        QStringLiteral("SELECT NUM_CAMPO_LAMINA FROM PET_CADASTRO_LAMINA WHERE COD_AMOSTRA = ?1 ORDER BY COD_LAMINA"),
        {amostra});
    while (la.next())
        l << la.text(0);
    return l;
}

// Builds a first rock that validaPrimeiraRocha accepts. primeiraRochaRecusada spoils one field of
// it at a time, so each row's refusal comes from that field alone. The elevation uses a comma as
// its decimal mark.
DigitacaoRocha rochaValida()
{
    DigitacaoRocha d;
    d.tipo = 101;
    d.cota = QStringLiteral("12,5");
    d.percentual = QStringLiteral("100");
    return d;
}
} // namespace

// Lets RecusaRocha be a QTest data column, and so travel in the QVariant that QFETCH reads.
Q_DECLARE_METATYPE(RecusaRocha)

class TstRegrasAfloramento : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;

private slots:
    // One folder serves the whole class. Rows inserted by one test stay visible to later ones
    // unless the test deletes them, and donoDaDemonstracao relies on demo outcrops 1 and 5 being
    // present.
    void initTestCase() { pasta = std::make_unique<PastaTeste>(true, true); }
    // Resetting the pointer destroys the folder after the last test has run.
    void cleanupTestCase() { pasta.reset(); }

    // As these rows read, a complete number is a two-character code, "-", exactly four digits, and
    // optionally "-" plus one letter, in either case.
    void numeroCompleto_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("completo");
        QTest::newRow("código e dígitos") << "AR-0001" << true;
        QTest::newRow("com letra, em minúsculas") << "ar-0001-b" << true;
        QTest::newRow("unidade regional") << "1S-0420-Z" << true;
        QTest::newRow("traço sem letra") << "AR-0001-" << false;
        QTest::newRow("três dígitos") << "AR-001" << false;
        QTest::newRow("sem traço") << "AR0001" << false;
        QTest::newRow("duas letras no fim") << "AR-0001-AB" << false;
        QTest::newRow("letra entre os dígitos") << "AR-00A1" << false;
        QTest::newRow("só o prefixo") << "AR-" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void numeroCompleto()
    {
        QFETCH(QString, numero);
        QFETCH(bool, completo);
        QCOMPARE(NumeroCampo::completo(numero), completo);
    }

    // completa pads the digits after the prefix to four with zeros and drops blanks, so "AR- 7"
    // becomes "AR-0007". A bare prefix, four digits or a lettered number come back unchanged.
    void numeroCompletado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("completado");
        QTest::newRow("um dígito") << "AR-5" << "AR-0005";
        QTest::newRow("três dígitos") << "AR-123" << "AR-0123";
        QTest::newRow("prefixo só") << "AR-" << "AR-";
        QTest::newRow("quatro dígitos") << "AR-0005" << "AR-0005";
        QTest::newRow("com letra") << "AR-0005-B" << "AR-0005-B";
        QTest::newRow("dígito com brancos") << "AR- 7" << "AR-0007";
    }
    void numeroCompletado()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, completado);
        QCOMPARE(NumeroCampo::completa(digitado), completado);
    }

    // The key rule at the shape's edges: the prefix, the digits, the "-"
    // and the letter after them.
    void numeroTecla_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("novo");
        // Inside the prefix, a letter or a Backspace on its "-" gives EngoleFim. One place past
        // the prefix, a Backspace gives Passa.
        QTest::newRow("letra no prefixo") << "AR-" << 1 << "x" << int(TeclaNumeroCampo::EngoleFim) << "";
        QTest::newRow("apagar o traço do prefixo") << "AR-" << 3 << "\b" << int(TeclaNumeroCampo::EngoleFim) << "";
        QTest::newRow("apagar o primeiro dígito") << "AR-1" << 4 << "\b" << int(TeclaNumeroCampo::Passa) << "";
        QTest::newRow("dígito") << "AR-12" << 5 << "3" << int(TeclaNumeroCampo::Passa) << "";
        QTest::newRow("letra entre os dígitos") << "AR-12" << 5 << "a" << int(TeclaNumeroCampo::Engole) << "";
        QTest::newRow("traço depois dos dígitos") << "AR-0005" << 7 << "-" << int(TeclaNumeroCampo::Passa) << "";
        // Right after four digits, a lowercase "b" gives Substitui with the text completed to "-B"
        // in uppercase, while an uppercase "B" in the same place is swallowed. After an existing
        // "-", it is the uppercase letter that substitutes.
        QTest::newRow("minúscula depois dos dígitos") << "AR-0005" << 7 << "b" << int(TeclaNumeroCampo::Substitui)
                                                      << "AR-0005-B";
        QTest::newRow("maiúscula depois dos dígitos") << "AR-0005" << 7 << "B" << int(TeclaNumeroCampo::Engole) << "";
        QTest::newRow("maiúscula depois do traço") << "AR-0005-" << 8 << "B" << int(TeclaNumeroCampo::Substitui)
                                                   << "AR-0005-B";
        QTest::newRow("dígito depois do traço") << "AR-0005-" << 8 << "1" << int(TeclaNumeroCampo::Engole) << "";
    }
    void numeroTecla()
    {
        QFETCH(QString, texto);
        QFETCH(int, pos);
        QFETCH(QString, tecla);
        QFETCH(int, acao);
        QFETCH(QString, novo);
        // Each row's key is a single character. acao is compared as int because the data column
        // stores it as int.
        const TeclaNumeroCampo r = NumeroCampo::tecla(texto, pos, tecla.at(0)); // "\b": Backspace
        QCOMPARE(int(r.acao), acao);
        QCOMPARE(r.texto, novo);
    }

    void numeroPrefixo()
    {
        QCOMPARE(NumeroCampo::prefixo(QStringLiteral("AR")), QStringLiteral("AR-"));
        QCOMPARE(NumeroCampo::siglaDe(QStringLiteral("1S-0420-Z")), QStringLiteral("1S"));
        // Fourteen regional units come back as a quoted SQL tuple: 1C–3C, 1N–7N and 1S–4S.
        QCOMPARE(NumeroCampo::unidadesSql(),
                 QStringLiteral("('1C','2C','3C','1N','2N','3N','4N','5N','6N','7N','1S','2S','3S','4S')"));
        // ehUnidade ignores blanks and case, so " 2n " and "3s" pass. It rejects digits outside
        // each letter's range, a plain two-letter code, an empty string and a lone digit.
        for (const char *u : {"1C", "3C", "1N", "7N", "1S", "4S", " 2n ", "3s"})
            QVERIFY2(NumeroCampo::ehUnidade(QString::fromLatin1(u)), u);
        for (const char *p : {"AR", "4C", "8N", "5S", "0N", "", "1"})
            QVERIFY2(!NumeroCampo::ehUnidade(QString::fromLatin1(p)), p);
    }

    // A number clashes only when the same text, in either case, sits in the same cost centre on
    // another outcrop. A lettered "JS-0901-A" does not clash with a stored "JS-0901".
    void numeroEmUso_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<qint64>("centro");
        QTest::addColumn<bool>("proprio"); // the outcrop that holds it asks
        QTest::addColumn<bool>("emUso");
        QTest::newRow("no mesmo centro de custo") << "JS-0901" << qint64(1) << false << true;
        QTest::newRow("em minúsculas") << "js-0901" << qint64(1) << false << true;
        QTest::newRow("em outro centro de custo") << "JS-0901" << qint64(2) << false << false;
        QTest::newRow("o próprio afloramento") << "JS-0901" << qint64(1) << true << false;
        QTest::newRow("com letra, livre") << "JS-0901-A" << qint64(1) << false << false;
    }
    void numeroEmUso()
    {
        QFETCH(QString, numero);
        QFETCH(qint64, centro);
        QFETCH(bool, proprio);
        QFETCH(bool, emUso);
        const qint64 aflo = insereAfloramento(kFolhaDemo, QStringLiteral("JS-0901"), 1);
        // Only the "o próprio afloramento" row passes the holder's id, so the holder doesn't clash
        // with itself. The other rows pass 0.
        QCOMPARE(NumeroCampo::emUso(cnPrincipal, numero, centro, proprio ? aflo : qint64(0)), emUso);
        // Deleting the row keeps data rows independent; otherwise the next row would find two
        // JS-0901 outcrops.
        cnPrincipal.exec(QStringLiteral("DELETE FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {aflo});
    }

    // An edited outcrop's new number reaches its samples in both databases
    // and their thin sections: code, digits and the cost centre change; the
    // sample's and the thin section's own letters stay; a sample without a
    // number and another outcrop's samples are left alone.
    void numeroRenumera()
    {
        // A second outcrop with the next number holds the "alheia" sample. This shows that
        // renumbering reaches only aflo's samples.
        const qint64 aflo = insereAfloramento(kFolhaDemo, QStringLiteral("AR-0050"), 1);
        const qint64 outro = insereAfloramento(kFolhaDemo, QStringLiteral("AR-0051"), 1);
        // One thin-section number ends in "-B" and the other has no letter, so the test covers
        // both ways a section's letter is kept.
        const qint64 comLetra = insereAmostra(aflo, QStringLiteral("AR-0050-A"),
                                              {QStringLiteral("2401-AR-R-0050-B"), QStringLiteral("2401-AR-R-0050")});
        const qint64 semLetra = insereAmostra(aflo, QStringLiteral("AR-0050"));
        const qint64 semNumero = insereAmostra(aflo, QVariant());
        const qint64 alheia = insereAmostra(outro, QStringLiteral("AR-0051-A"), {QStringLiteral("2401-AR-R-0051")});
        {
            // Built from both connections under the name "pet" and kept alive until after the
            // commit. renumeraAmostras receives only cnPrincipal, yet the checks below expect
            // petrography rows to change.
            db::Anexo pet(cnPrincipal, cnPetrografia, QStringLiteral("pet"));
            db::Transaction t(cnPrincipal);
            // Traced through: "js-0007-c" is uppercased and its own letter dropped. "AR-0050-A"
            // becomes "JS-0007-A", keeping the sample's "A". "2401-AR-R-0050-B" becomes
            // "9912-JS-R-0007-B", whose leading part is the "9912" at the start of the cost-centre
            // text.
            NumeroCampo::renumeraAmostras(cnPrincipal, aflo, QStringLiteral("js-0007-c"), QStringLiteral("9912 Serra"));
            t.commit();
        }
        QCOMPARE(numerosDa(comLetra), (QStringList{QStringLiteral("JS-0007-A"), QStringLiteral("JS-0007-A"),
                                                   QStringLiteral("9912-JS-R-0007-B"), QStringLiteral("9912-JS-R-0007")}));
        QCOMPARE(numerosDa(semLetra), (QStringList{QStringLiteral("JS-0007"), QStringLiteral("JS-0007")}));
        // The numberless sample stays NULL; it does not pick up the outcrop's number.
        QCOMPARE(numerosDa(semNumero), QStringList{QStringLiteral("NULL")});
        QCOMPARE(numerosDa(alheia), (QStringList{QStringLiteral("AR-0051-A"), QStringLiteral("AR-0051-A"),
                                                 QStringLiteral("2401-AR-R-0051")}));
    }

    // Ownership compares the outcrop's sheet with the user's base as text. An empty base owns
    // nothing, not even an outcrop on a real sheet.
    void donoDoAfloramento_data()
    {
        QTest::addColumn<QVariant>("folha");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("dono");
        QTest::newRow("own sheet") << QVariant(kFolhaDemo) << QString::number(kFolhaDemo) << true;
        QTest::newRow("another user's sheet") << QVariant(kFolhaGeologo) << QString::number(kFolhaDemo) << false;
        QTest::newRow("no sheet, a user with a base") << QVariant() << QString::number(kFolhaDemo) << false;
        // The save writes NULL for an outcrop without a sheet only when the
        // user's base reads "NULL": that user may delete it too.
        QTest::newRow("no sheet, base NULL") << QVariant() << QStringLiteral("NULL") << true;
        QTest::newRow("empty base") << QVariant(kFolhaDemo) << QString() << false;
    }
    void donoDoAfloramento()
    {
        QFETCH(QVariant, folha);
        QFETCH(QString, base);
        QFETCH(bool, dono);
        // These rows are never deleted, and each data row adds another AR-0050 outcrop. The
        // verdict is taken for one id, so earlier rows don't sway it.
        const qint64 aflo = insereAfloramento(folha);
        QCOMPARE(afloramentoDoUsuario(cnPrincipal, aflo, base), dono);
        // The same verdict as the save's sheet rule on the sheet it would write.
        QCOMPARE(folhaDoUsuario(folha.isNull() ? QStringLiteral("NULL") : folha.toString(), base), dono);
    }

    void donoDaDemonstracao()
    {
        // The demo's AR-0001 (outcrop 1) lies in DEMO's sheet, JS-0002 (5) in GEOLOGO's.
        QVERIFY(afloramentoDoUsuario(cnPrincipal, 1, QString::number(kFolhaDemo)));
        QVERIFY(!afloramentoDoUsuario(cnPrincipal, 1, QString::number(kFolhaGeologo)));
        QVERIFY(afloramentoDoUsuario(cnPrincipal, 5, QString::number(kFolhaGeologo)));
        QVERIFY(!afloramentoDoUsuario(cnPrincipal, 5, QString::number(kFolhaDemo)));
        // No such outcrop: nobody's.
        QVERIFY(!afloramentoDoUsuario(cnPrincipal, 99999, QString::number(kFolhaDemo)));
    }

    // The comma is the decimal mark. "5,5" reads as a number but is refused as fractional, while
    // "1,," and "1,2,3" don't read as numbers at all. "0" and "101" are refused for range, and an
    // elevation of only blanks counts as empty.
    void primeiraRochaRecusada_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<RecusaRocha>("recusa");
        QTest::newRow("no type") << "tipo" << "" << RecusaRocha::Tipo;
        QTest::newRow("blank elevation") << "cota" << "  " << RecusaRocha::Cota;
        QTest::newRow("no percentage") << "porc" << "" << RecusaRocha::Percentual;
        QTest::newRow("percentage no number") << "porc" << "1,," << RecusaRocha::PercentualNumerico;
        QTest::newRow("fractional percentage") << "porc" << "5,5" << RecusaRocha::PercentualNumerico;
        QTest::newRow("percentage 0") << "porc" << "0" << RecusaRocha::PercentualFaixa;
        QTest::newRow("percentage 101") << "porc" << "101" << RecusaRocha::PercentualFaixa;
        QTest::newRow("dimension no number") << "dim" << "1,2,3" << RecusaRocha::Dimensao;
    }
    void primeiraRochaRecusada()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(RecusaRocha, recusa);
        DigitacaoRocha d = rochaValida();
        // The "tipo" row ignores texto and clears the optional type. Any campo not named here,
        // such as "dim", goes to the dimension.
        if (campo == QLatin1String("tipo"))
            d.tipo.reset();
        else if (campo == QLatin1String("cota"))
            d.cota = texto;
        else if (campo == QLatin1String("porc"))
            d.percentual = texto;
        else
            d.dimensao = texto;
        const auto r = validaPrimeiraRocha(d);
        // The result is a variant holding either the refusal for a field or the PrimeiraRocha that
        // is ready to write.
        QVERIFY(std::holds_alternative<RecusaRocha>(r));
        QCOMPARE(std::get<RecusaRocha>(r), recusa);
    }

    void primeiraRochaOrdem()
    {
        // A missing type comes before an empty elevation, which comes before an empty percentage.
        DigitacaoRocha d;
        QCOMPARE(std::get<RecusaRocha>(validaPrimeiraRocha(d)), RecusaRocha::Tipo);
        d.tipo = 101;
        QCOMPARE(std::get<RecusaRocha>(validaPrimeiraRocha(d)), RecusaRocha::Cota);
        d.cota = QStringLiteral("10");
        QCOMPARE(std::get<RecusaRocha>(validaPrimeiraRocha(d)), RecusaRocha::Percentual);
    }

    void primeiraRochaGravada()
    {
        const qint64 aflo = insereAfloramento(kFolhaDemo);
        DigitacaoRocha d = rochaValida();
        // "5,0" passes as a whole percentage and is stored as 5, unlike "5,5", which is refused.
        d.percentual = QStringLiteral("5,0");
        d.dimensao = QStringLiteral("2,5");
        d.grau = 2;
        const auto r = validaPrimeiraRocha(d);
        QVERIFY(std::holds_alternative<PrimeiraRocha>(r));
        {
            db::Transaction t(cnPrincipal);
            // The write runs inside the caller's transaction, and the rows are only read back
            // after the commit.
            gravaPrimeiraRocha(cnPrincipal, aflo, std::get<PrimeiraRocha>(r));
            t.commit();
        }
        db::Statement st = cnPrincipal.query(
            QStringLiteral("SELECT COD_TIPO_ROCHA, COTA, typeof(COTA), PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M,"
                           " COD_GRAU_INTEMPERISMO, COD_COR_RX_SA FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"),
            {aflo});
        QVERIFY(st.next());
        QCOMPARE(st.int64(0), qint64(101));
        // The elevation stays text with a point for its decimal mark: "12,5" comes back as "12.5"
        // and typeof reports text. DIMENSAO_M "2,5", by contrast, reads as the real 2.5.
        QCOMPARE(st.text(1), QStringLiteral("12.5"));
        QCOMPARE(st.text(2), QStringLiteral("text"));
        QCOMPARE(st.int64(3), qint64(5));
        QCOMPARE(st.real(4), 2.5);
        QCOMPARE(st.int64(5), qint64(2));
        QVERIFY(st.isNull(6)); // no descriptor chosen: NULL
        // Exactly one rock row was written for this outcrop.
        QVERIFY(!st.next());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because this .cpp defines the Q_OBJECT
// class.
QTEST_MAIN(TstRegrasAfloramento)
#include "tst_regras_afloramento.moc"
