// The outcrop window and the responsible-geologist dialog: field-number and
// number-box keys, sheet lookup through the window, the save's check order and
// messages, the atomic save with renumbering across the main and petrography
// databases, uniqueness per cost centre, the first rock, delete and the dialog.

#include "Apoio.h"
#include "ApoioAfloramento.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Datum.h"
#include "FolhaCartografica.h"
#include "GanchosAfloramento.h"
#include "RegistroAfloramento.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmGeologo.h"

#include <QApplication>

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace {
const qint64 kFolhaDemo = 206232130; // SF-23-X-A-III, the DEMO user's base
const QString kMsgObrig = QStringLiteral("O preenchimento do campo %1 é obrigatório.");

QVariant valor(db::Connection &cn, const QString &sql, const db::Params &p = {})
{
    const auto v = cn.scalar(sql, p);
    return v ? *v : QVariant();
}
QVariant principal(const QString &sql, const db::Params &p = {}) { return valor(cnPrincipal, sql, p); }
QVariant petro(const QString &sql, const db::Params &p = {}) { return valor(cnPetrografia, sql, p); }
qint64 conta(db::Connection &cn, const QString &tabela)
{
    return valor(cn, QStringLiteral("SELECT count(*) FROM ") + tabela).toLongLong();
}

// A complete outcrop of the DEMO user's sheet, as the window saves them.
qint64 insereAfloramento(const QString &numero, qint64 cc, qint64 geologo = 1)
{
    cnPrincipal.exec(QStringLiteral(
        "INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, LATITUDE, STNORTE, LONGITUDE, COD_DATUM, ALTITUDE_M,"
        " COD_FOLHA, COD_MUNICIPIO, DATA_CADASTRO, DIMENSAO_M, TOPONIMIA, COD_METODO_GEOPOS, ERRO_LOCACIONAL,"
        " COD_CENTRO_DE_CUSTO, COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO, wgs_lat, wgs_lon) VALUES"
        " (?1, '-20.25', 0, '-43.75', 1, '12.5', ?2, 3106200, '01/04/2026', '3', 'Serra do Curral', 1, 'x',"
        " ?3, 11, 'Quartzito', ?4, '', '')"),
        {numero, kFolhaDemo, cc, geologo});
    // The new key is the outcrop's COD_AFLORAMENTO_TEMP, which abreGravado, insereRocha and the
    // verification queries all use.
    return cnPrincipal.lastInsertId();
}
qint64 insereRocha(qint64 aflo)
{
    // Adds one rock of type 101 with elevation '10' and 100 % of the outcrop. navegacao counts on
    // this: with one rock cmdContato is disabled, and after a second call it is enabled.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA,"
                                    " PERCENTAGEM_RX_AFLORAMENTO) VALUES (?1, 101, '10', 100)"),
                     {aflo});
    return cnPrincipal.lastInsertId();
}
qint64 insereAmostra(qint64 rocha, const QVariant &numero)
{
    // A null QVariant as numero stores NULL. preparaRenumeracao uses that to check that
    // renumbering leaves unnumbered samples alone.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA,"
                                    " NUM_CAMPO_AMOSTRA) VALUES (?1, 9, ?2)"),
                     {rocha, numero});
    return cnPrincipal.lastInsertId();
}

// Uses isHidden rather than isVisible. isVisible is false whenever a parent window is not shown,
// and most tests never show the window, so this asks only whether the widget itself was hidden.
bool visivel(QWidget *w) { return !w->isHidden(); }
} // namespace

namespace {
// Keys of the sample rows that preparaRenumeracao creates. amA and amB belong to outcrop aflo,
// amNula has no number, and outra belongs to a second outcrop that renumbering must not touch.
struct Renumeracao {
    qint64 aflo, amA, amB, amNula, outra;
};
// Builds outcrop AR-0005 with two rocks and three samples ("AR-0005-A", "AR-0005" and NULL), plus
// outcrop AR-0006 with one sample. It then mirrors the numbered samples in the petrography
// database and gives thin sections to amA (two) and outra (one). Renaming AR-0005 to AR-0007 must
// then rewrite exactly the AR-0005 parts, for example "2401-AR-R-0005-B" becomes
// "2401-AR-R-0007-B".
Renumeracao preparaRenumeracao()
{
    Renumeracao r;
    r.aflo = insereAfloramento(QStringLiteral("AR-0005"), 1);
    const qint64 rocha = insereRocha(r.aflo);
    r.amA = insereAmostra(rocha, QStringLiteral("AR-0005-A"));
    // amB hangs off a second rock, so renumbering has to reach samples through every rock of the
    // outcrop, not just the first.
    r.amB = insereAmostra(insereRocha(r.aflo), QStringLiteral("AR-0005"));
    r.amNula = insereAmostra(rocha, QVariant());
    // The control outcrop: its sample and thin section must still read AR-0006 after any
    // renumbering of AR-0005.
    const qint64 outroAflo = insereAfloramento(QStringLiteral("AR-0006"), 1);
    r.outra = insereAmostra(insereRocha(outroAflo), QStringLiteral("AR-0006-A"));
    // Only the three numbered samples get a PET_CADASTRO row; amNula has none in the petrography
    // database.
    for (const auto &[cod, num] : {std::pair{r.amA, QStringLiteral("AR-0005-A")},
                                    std::pair{r.amB, QStringLiteral("AR-0005")},
                                    std::pair{r.outra, QStringLiteral("AR-0006-A")}})
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES (?1, ?2)"),
                           {cod, num});
    // The thin sections are inserted in this order because petrografia sorts them by COD_LAMINA.
    // The expected lists therefore read "-B" first, then the plain number, then the one of outra.
    for (const auto &[cod, num] : {std::pair{r.amA, QStringLiteral("2401-AR-R-0005-B")},
                                    std::pair{r.amA, QStringLiteral("2401-AR-R-0005")},
                                    std::pair{r.outra, QStringLiteral("2401-AR-R-0006")}})
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA) VALUES (?1, ?2)"),
                           {cod, num});
    return r;
}
// Reads the sample numbers in the fixed order amA, amB, amNula, outra, writing "NULL" for a null
// column so the result compares against literals. After renaming to AR-0007 the expected result is
// {"AR-0007-A", "AR-0007", "NULL", "AR-0006-A"}.
QStringList amostras(const Renumeracao &r)
{
    QStringList l;
    for (qint64 a : {r.amA, r.amB, r.amNula, r.outra}) {
        const QVariant v = principal(
            QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"), {a});
        l << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    return l;
}
// The petrography rows of the prepared samples (the demo's own stay apart).
QStringList petrografia(const Renumeracao &r)
{
    QStringList l;
    const db::Params p{r.amA, r.amB, r.outra};
    db::Statement st = cnPetrografia.query(
        QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM PET_CADASTRO WHERE COD_AMOSTRA IN (?1, ?2, ?3) ORDER BY COD_AMOSTRA"), p);
    while (st.next())
        l << st.text(0);
    db::Statement la = cnPetrografia.query(
        QStringLiteral("SELECT NUM_CAMPO_LAMINA FROM PET_CADASTRO_LAMINA WHERE COD_AMOSTRA IN (?1, ?2, ?3) "
                       "ORDER BY COD_LAMINA"), p);
    while (la.next())
        l << la.text(0);
    return l;
}

// The responsible the window saves with: "code prefix altera|mantém".
QString responsavelDe(const frmAfloramento &f)
{
    // An empty optional gives "nenhum". Otherwise the result is, for example, {2, "JS", true}
    // giving "2 JS altera" and {1, "AR", false} giving "1 AR mantém".
    const auto &r = f.responsavel();
    return r ? QStringLiteral("%1 %2 %3").arg(r->codigo).arg(r->sigla, r->alteraPrefixo ? "altera" : "mantém")
             : QStringLiteral("nenhum");
}

} // namespace

// Each test opens frmAfloramento through Forms, while rec captures every message box instead of
// showing it. cleanup discards all forms so the next Forms::get builds a fresh window. The static
// frmAfloramento::pk and acao are read after each save or delete to see which row and mode the
// window ended in.
class TstJanelaAfloramento : public QObject {
    Q_OBJECT

    std::unique_ptr<PastaTeste> pasta;
    // Records each message box's text, title and icon and answers with a preset response. Tests
    // call limpa() right before the step they check, so earlier boxes don't count.
    std::unique_ptr<MessageRecorder> rec;

    // Geologist tests pass "XX", so any prefix that later shows up, such as "AR-", can only have
    // come from the dialog.
    frmAfloramento &abreNovo(const QString &prefixo = QStringLiteral("AR")) { return abreAfloramentoNovo(prefixo); }
    frmAfloramento &abreGravado(qint64 pk)
    {
        // The static pk is set before Forms::get so the window built by that call loads this
        // stored row.
        frmAfloramento::pk = pk;
        return Forms::get<frmAfloramento>();
    }

    // A new outcrop that passes every check.
    void preencheValido(frmAfloramento &f) { preencheAfloramentoValido(f); }

    void fecha()
    {
        // Delivering the pending DeferredDelete events right away makes Forms::isLoaded report
        // false. The next get then builds a new window instead of returning one already scheduled
        // for deletion.
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        // An empty end-of-program action, so closing the last form (delete, cancel) doesn't end
        // the test run.
        Forms::setFimDoPrograma([] {});
        registraJanelasAfloramento();
    }

    // Runs before every test. A new PastaTeste and recorder are built, then the DEMO user and its
    // base sheet are set again. Tests that change strBaseUsuario rely on this reset, and clearing
    // ganchosAfloramento removes the abreRochas hook navegacao installs.
    void init()
    {
        pasta = std::make_unique<PastaTeste>(true, true);
        rec = std::make_unique<MessageRecorder>();
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QString::number(kFolhaDemo);
        ganchosAfloramento() = {};
    }

    void cleanup()
    {
        // Forms are closed first, while the recorder and the folder they may still use exist, and
        // only then are those released.
        fecha();
        rec.reset();
        pasta.reset();
    }

    // --- field-number box ---------------------------------------------------

    void numeroCampoTeclas_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("tecla"); // "\b" = Backspace
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("cursor"); // -1: not checked

        // Taken together, the rows give the mask's rules. Positions 0 to 2 (prefix and dash) take
        // nothing, and a refused key there sends the caret to the end. Positions 3 to 6 take
        // digits only. Position 7 takes a dash or a lower-case letter, which is inserted
        // upper-case after a dash, so "b" gives "-B" with the caret at 9. Position 8 takes a
        // letter in either case. Backspace stops at the prefix.
        QTest::newRow("digit at 2 swallowed, caret to end") << "AR-0" << 2 << "5" << "AR-0" << 4;
        QTest::newRow("letter at 0 swallowed") << "AR-" << 0 << "x" << "AR-" << 3;
        QTest::newRow("backspace at 3 refused") << "AR-0" << 3 << "\b" << "AR-0" << 4;
        QTest::newRow("backspace at 4 deletes") << "AR-5" << 4 << "\b" << "AR-" << 3;
        QTest::newRow("digit at 3") << "AR-" << 3 << "5" << "AR-5" << 4;
        QTest::newRow("digit at 6") << "AR-000" << 6 << "7" << "AR-0007" << 7;
        QTest::newRow("letter at 4 swallowed") << "AR-5" << 4 << "a" << "AR-5" << -1;
        QTest::newRow("dash at 5 swallowed") << "AR-00" << 5 << "-" << "AR-00" << -1;
        QTest::newRow("lower-case b at 7") << "AR-0005" << 7 << "b" << "AR-0005-B" << 9;
        QTest::newRow("upper-case B at 7 refused") << "AR-0005" << 7 << "B" << "AR-0005" << -1;
        QTest::newRow("dash at 7") << "AR-0005" << 7 << "-" << "AR-0005-" << 8;
        QTest::newRow("upper-case B at 8") << "AR-0005-" << 8 << "B" << "AR-0005-B" << 9;
        QTest::newRow("lower-case c at 8") << "AR-0005-" << 8 << "c" << "AR-0005-C" << 9;
        QTest::newRow("digit at 7 refused") << "AR-0005" << 7 << "1" << "AR-0005" << -1;
        QTest::newRow("digit at 8 refused") << "AR-0005-" << 8 << "1" << "AR-0005-" << -1;
        QTest::newRow("backspace at 8") << "AR-0005-" << 8 << "\b" << "AR-0005" << 7;
        QTest::newRow("backspace at 9") << "AR-0005-B" << 9 << "\b" << "AR-0005-" << 8;
        QTest::newRow("blank at 7 refused") << "AR-0005" << 7 << " " << "AR-0005" << -1;
    }
    // Text and caret are set directly and then the key is typed. The "\b" rows send a real
    // Backspace key because keyClicks would type the character. No row may raise a message box.
    void numeroCampoTeclas()
    {
        QFETCH(QString, inicial);
        QFETCH(int, pos);
        QFETCH(QString, tecla);
        QFETCH(QString, esperado);
        QFETCH(int, cursor);
        frmAfloramento &f = abreNovo();
        QVERIFY(f.txtCodBrelvo->isEnabled());
        f.txtCodBrelvo->setText(inicial);
        f.txtCodBrelvo->setCursorPosition(pos);
        if (tecla == QLatin1String("\b"))
            QTest::keyClick(f.txtCodBrelvo, Qt::Key_Backspace);
        else
            QTest::keyClicks(f.txtCodBrelvo, tecla);
        QCOMPARE(f.txtCodBrelvo->text(), esperado);
        if (cursor >= 0)
            QCOMPARE(f.txtCodBrelvo->cursorPosition(), cursor);
        QVERIFY(rec->caixas.isEmpty());
    }

    void numeroCampoSaida_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // On focus out, one to three digits are padded to four, so "AR-5" becomes "AR-0005". A
        // bare prefix or a number already complete, with or without a letter, is left as typed.
        QTest::newRow("one digit") << "AR-5" << "AR-0005";
        QTest::newRow("three digits") << "AR-123" << "AR-0123";
        QTest::newRow("bare prefix stays") << "AR-" << "AR-";
        QTest::newRow("complete stays") << "AR-0005" << "AR-0005";
        QTest::newRow("with letter stays") << "AR-0005-B" << "AR-0005-B";
    }
    void numeroCampoSaida()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        frmAfloramento &f = abreNovo();
        f.txtCodBrelvo->setText(texto);
        focoSai(f.txtCodBrelvo);
        QCOMPARE(f.txtCodBrelvo->text(), esperado);
    }

    // Delete at position 0 of "XY-0005" rewrites the prefix to the window's own "AR" and keeps the
    // digits.
    void numeroCampoDeleteDevolvePrefixo()
    {
        frmAfloramento &f = abreNovo();
        f.txtCodBrelvo->setText(QStringLiteral("XY-0005"));
        f.txtCodBrelvo->setCursorPosition(0);
        QTest::keyClick(f.txtCodBrelvo, Qt::Key_Delete);
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-0005"));
    }

    void ordemDasCoordenadas()
    {
        // Tab follows the screen: Latitude, "Norte?", Longitude; Shift+Tab back.
        frmAfloramento &f = abreNovo();
        // The window must be shown and active for Tab to move real focus. QTRY_COMPARE waits
        // because the focus change arrives through events.
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.txtLatitude->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.txtLatitude));
        const QList<QWidget *> ordem{f.txtLatitude, f.chkHNorte, f.txtLongitude};
        // Starts at 1 because ordem[0] already has focus; each Tab must land on the next widget in
        // the list.
        for (int i = 1; i < ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ordem[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.chkHNorte));
        QVERIFY(rec->caixas.isEmpty());
    }

    void numeroCampoFicaAoLimpar()
    {
        // A masked box: emptying the window leaves it alone.
        frmAfloramento &f = abreNovo();
        f.txtCodBrelvo->setText(QStringLiteral("AR-0005"));
        // LimpaCampos empties the window's boxes; the check is only that the masked field-number
        // box keeps "AR-0005".
        LimpaCampos(&f);
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-0005"));
    }

    // --- number boxes --------------------------------------------------------

    void filtrosValor_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<int>("tecla");    // Qt::Key, 0: use texto
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("mensagem");
        // The rows show each box's filter. A dot becomes a comma ("1.5" gives "1,5"). Letters,
        // minus and slash are swallowed with one message: the altitude's text has no '!', the
        // others do. Blanks pass in altitude and rock dimension but are refused in longitude.
        // Enter raises the message in latitude but not in altitude. Rows "latitude blank" and
        // "latitude minus" exercise txtLongitude.
        QTest::newRow("altitude blank") << "txtAltitude" << 0 << "1 2" << "1 2" << "";
        QTest::newRow("altitude minus") << "txtAltitude" << 0 << "-" << "" << "Valor inválido";
        QTest::newRow("altitude dot") << "txtAltitude" << 0 << "1.5" << "1,5" << "";
        QTest::newRow("altitude enter") << "txtAltitude" << int(Qt::Key_Return) << "" << "" << "";
        QTest::newRow("dimension letter") << "txtDimensao" << 0 << "a" << "" << "Valor inválido!";
        QTest::newRow("dimension slash") << "txtDimensao" << 0 << "/" << "" << "Valor inválido!";
        QTest::newRow("latitude digits") << "txtLatitude" << 0 << "20,5" << "20,5" << "";
        QTest::newRow("latitude dot") << "txtLatitude" << 0 << "20.5" << "20,5" << "";
        QTest::newRow("latitude enter") << "txtLatitude" << int(Qt::Key_Return) << "" << "" << "Valor inválido!";
        QTest::newRow("latitude blank") << "txtLongitude" << 0 << " " << "" << "Valor inválido!";
        QTest::newRow("latitude minus") << "txtLongitude" << 0 << "-" << "" << "Valor inválido!";
        QTest::newRow("elevation letter") << "txtCota" << 0 << "x" << "" << "Valor inválido!";
        QTest::newRow("percentage dot") << "txtPorc_Rocha" << 0 << "5." << "5," << "";
        QTest::newRow("rock dimension blank") << "txtDimensao_Rocha" << 0 << "2 " << "2 " << "";
    }
    void filtrosValor()
    {
        QFETCH(QString, caixa);
        QFETCH(int, tecla);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QFETCH(QString, mensagem);
        frmAfloramento &f = abreNovo();
        // The box is found by objectName, so caixa must match the widget's object name exactly. A
        // nonzero tecla sends that single key instead of texto.
        auto *c = f.findChild<QLineEdit *>(caixa);
        QVERIFY(c);
        if (tecla)
            QTest::keyClick(c, Qt::Key(tecla));
        else
            QTest::keyClicks(c, texto);
        QCOMPARE(c->text(), esperado);
        if (mensagem.isEmpty()) {
            QVERIFY(rec->caixas.isEmpty());
        } else {
            // A refused key must raise exactly one box, with the attention title and the
            // information icon.
            QCOMPARE(rec->caixas.size(), 1);
            QCOMPARE(rec->caixas[0].texto, mensagem);
            QCOMPARE(rec->caixas[0].titulo, kTituloAtencao);
            QCOMPARE(int(rec->caixas[0].icone), int(MsgIcone::Informacao));
        }
    }

    // --- map sheet through the window ---------------------------------------

    void folhaPelaJanela()
    {
        frmAfloramento &f = abreNovo();
        f.txtLatitude->setText(QStringLiteral("20,25"));
        // The lookup runs on focus out, and only once both coordinates are filled.
        focoSai(f.txtLatitude); // longitude still empty: no lookup
        QVERIFY(f.txtBaseCart->text().isEmpty());
        QVERIFY(rec->caixas.isEmpty());

        f.txtLongitude->setText(QStringLiteral("43,75"));
        focoSai(f.txtLongitude);
        // The user's scale (1:100.000), although the 1:250.000 sheet holds the point too.
        QCOMPARE(f.txtBaseCart->text(), QStringLiteral("SF-23-X-A-III"));
        QCOMPARE(f.folhaAtual(), QString::number(kFolhaDemo));
        QVERIFY(!f.txtBaseCart->isEnabled());

        // Typing empties the sheet box and enables it at once.
        f.txtLongitude->setCursorPosition(5);
        QTest::keyClicks(f.txtLongitude, QStringLiteral("9"));
        QVERIFY(f.txtBaseCart->text().isEmpty());
        QVERIFY(f.txtBaseCart->isEnabled());
        f.txtLongitude->setText(QStringLiteral("44,25"));
        focoSai(f.txtLongitude);
        QCOMPARE(f.txtBaseCart->text(), QStringLiteral("SF-23-X-A-II"));

        // "Norte?" repeats the lookup in the north: no sheet there; the
        // longitude box is the one emptied.
        f.chkHNorte->setChecked(true);
        QCOMPARE(rec->textos(), QStringList{kMsgFolhaForaDoBrasil});
        QCOMPARE(rec->caixas[0].titulo, kTituloBrelvo);
        QVERIFY(f.txtBaseCart->text().isEmpty());
        // Toggling the hemisphere box repeats the lookup, and on failure the longitude is emptied
        // while the latitude stays.
        QVERIFY(f.txtLongitude->text().isEmpty());
        QCOMPARE(f.txtLatitude->text(), QStringLiteral("20,25"));
    }

    void folhaNaoEncontradaEsvaziaLatitude()
    {
        // Here the failing focus out is the latitude's, and that is the box emptied; the longitude
        // keeps "43,75".
        frmAfloramento &f = abreNovo();
        f.txtLongitude->setText(QStringLiteral("43,75"));
        f.txtLatitude->setText(QStringLiteral("40"));
        focoSai(f.txtLatitude);
        QCOMPARE(rec->textos(), QStringList{kMsgFolhaForaDoBrasil});
        QVERIFY(f.txtLatitude->text().isEmpty());
        QCOMPARE(f.txtLongitude->text(), QStringLiteral("43,75"));
        QVERIFY(f.txtBaseCart->text().isEmpty());
    }

    // --- range check ----------------------------------------------------------

    void verificaCoordenadasPelaJanela_data()
    {
        QTest::addColumn<bool>("norte");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("rejeitada"); // "", "lat", "lon"
        // Limits taken from the rows. North latitude 6,5 passes and 7 is refused. South latitude
        // 34,9 passes and 35,0 is refused. Longitude 34,0 to 74,9 passes, while 33,9 and 75 are
        // refused. When both are out, the latitude is reported. ",5", with nothing before the
        // comma, is refused as latitude.
        QTest::newRow("north 6,5 passes") << true << "6,5" << "50" << "";
        QTest::newRow("north 7 rejected") << true << "7" << "50" << "lat";
        QTest::newRow("south 34,9 passes") << false << "34,9" << "50" << "";
        QTest::newRow("south 35,0 rejected") << false << "35,0" << "50" << "lat";
        QTest::newRow("west 34,0 passes") << false << "10" << "34,0" << "";
        QTest::newRow("west 74,9 passes") << false << "10" << "74,9" << "";
        QTest::newRow("west 33,9 rejected") << false << "10" << "33,9" << "lon";
        QTest::newRow("west 75 rejected") << false << "10" << "75" << "lon";
        QTest::newRow("latitude first") << false << "40" << "80" << "lat";
        QTest::newRow("nothing before comma") << false << ",5" << "50" << "lat";
    }
    void verificaCoordenadasPelaJanela()
    {
        // A user without a base sheet passes the sheet check with an empty
        // sheet box, so the save reaches the range check.
        QFETCH(bool, norte);
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(QString, rejeitada);
        strBaseUsuario = QStringLiteral("NULL");
        frmAfloramento &f = abreNovo();
        preencheValido(f);
        f.chkHNorte->setChecked(norte);
        // preencheValido may itself raise boxes, for example during its sheet lookup, so the
        // recorder is cleared before the save under test.
        rec->limpa();
        f.txtLatitude->setText(lat);
        f.txtLongitude->setText(lon);
        const qint64 antes = conta(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO"));
        strBaseUsuario = QStringLiteral("NULL");
        const bool gravou = f.Confirmar();
        if (rejeitada.isEmpty()) {
            QVERIFY(!rec->textos().contains(kMsgCoordenadasInvalidas));
            QVERIFY(gravou);
            return;
        }
        QVERIFY(!gravou);
        QCOMPARE(rec->textos(), QStringList{kMsgCoordenadasInvalidas});
        QCOMPARE(rec->caixas[0].titulo, kTituloAtencao);
        QCOMPARE(int(rec->caixas[0].icone), int(MsgIcone::Aviso));
        // coordenadaRejeitada says which box failed and focus is moved to it. No row is written
        // and the window stays in edit mode for another try.
        QCOMPARE(int(f.coordenadaRejeitada()),
                 int(rejeitada == QLatin1String("lat") ? CoordenadaRejeitada::Latitude : CoordenadaRejeitada::Longitude));
        QCOMPARE(f.focusWidget(), rejeitada == QLatin1String("lat") ? f.txtLatitude : f.txtLongitude);
        QCOMPARE(conta(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO")), antes);
        QVERIFY(f.emEdicao());
    }

    // --- save: check order and messages --------------------------------------

    void ordemVerificacao_data()
    {
        QTest::addColumn<QStringList>("quebras");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // Arguments: the row name, the break tokens, the one message expected and the object name
        // that must end with focus. An empty name skips the focus check.
        const auto row = [](const char *nome, QStringList q, QString m, QString foco) {
            QTest::newRow(nome) << q << m << foco;
        };
        row("bare prefix", {"numero:AR-"}, frmAfloramento::kMsgNumeroIncompleto, "txtCodBrelvo");
        row("dash without letter", {"numero:AR-0005-"}, frmAfloramento::kMsgNumeroIncompleto, "txtCodBrelvo");
        row("number before sheet", {"numero:AR-", "semfolha"}, frmAfloramento::kMsgNumeroIncompleto, "txtCodBrelvo");
        row("no sheet", {"semfolha"}, frmAfloramento::kMsgOutroUsuario, "txtLatitude");
        row("sheet of another user", {"outrafolha"}, frmAfloramento::kMsgOutroUsuario, "txtLatitude");
        row("no sheet before date", {"semfolha", "txtData"}, frmAfloramento::kMsgOutroUsuario, "txtLatitude");
        // Focus is not checked for the date: a new window's txtData is disabled, as gravaNovo
        // shows.
        row("no date", {"txtData"}, kMsgObrig.arg("DATA"), "");
        row("no UF", {"cbUF"}, kMsgObrig.arg("UF"), "cbUF");
        row("UF before toponymy", {"txtToponimia", "cbUF"}, kMsgObrig.arg("UF"), "cbUF");
        row("no datum", {"cbDatum"}, kMsgObrig.arg("DATUM"), "cbDatum");
        row("datum before municipality", {"cbMunicipio", "cbDatum"}, kMsgObrig.arg("DATUM"), "cbDatum");
        row("no municipality", {"cbMunicipio"}, kMsgObrig.arg("MUNICÍPIO"), "cbMunicipio");
        row("blank toponymy", {"txtToponimia"}, kMsgObrig.arg("TOPONÍMIA"), "txtToponimia");
        row("no method", {"cbMet"}, kMsgObrig.arg("MÉTODO GEOPOSICIONAMENTO"), "cbMet");
        row("no cost centre", {"cbCC"}, kMsgObrig.arg("CENTRO DE CUSTO"), "cbCC");
        row("no type", {"cbTipoBrelvo"}, kMsgObrig.arg("TIPO AFLORAMENTO"), "cbTipoBrelvo");
        row("no description", {"txtNotas"}, kMsgObrig.arg("DESCRIÇÃO DO AFLORAMENTO"), "txtNotas");
        row("number taken", {"numero:AR-0001"}, frmAfloramento::kMsgNumeroExiste, "txtCodBrelvo");
        row("taken before rock", {"numero:AR-0001", "cbRocha"}, frmAfloramento::kMsgNumeroExiste, "txtCodBrelvo");
        row("no rock type", {"cbRocha", "txtCota"}, kMsgObrig.arg("ROCHA"), "cbRocha");
        row("no elevation", {"txtCota", "porc:"}, kMsgObrig.arg("COTA"), "txtCota");
        row("no percentage", {"porc:"}, kMsgObrig.arg("PERCENTAGEM"), "txtPorc_Rocha");
        // "5,5" and "1,," both fail as not numeric, so the percentage must be a whole number. 0
        // and 101 instead get the range message, and that case also empties the box.
        row("percentage not a number", {"porc:1,,"}, QStringLiteral("Campo numérico."), "txtPorc_Rocha");
        row("fractional percentage", {"porc:5,5"}, QStringLiteral("Campo numérico."), "txtPorc_Rocha");
        row("percentage 0", {"porc:0"}, frmAfloramento::kMsgPercentual, "txtPorc_Rocha");
        row("percentage 101", {"porc:101"}, frmAfloramento::kMsgPercentual, "txtPorc_Rocha");
        row("dimension not a number", {"dim:1,2,3"}, QStringLiteral("Campo numérico."), "txtDimensao_Rocha");
    }
    void ordemVerificacao()
    {
        QFETCH(QStringList, quebras);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        // A stored AR-0001 in cost centre 1, which the valid fill also uses, so the "number taken"
        // rows collide.
        insereAfloramento(QStringLiteral("AR-0001"), 1);
        frmAfloramento &f = abreNovo();
        preencheValido(f);
        for (const QString &q : quebras) {
            // section gives the text after the first colon, and an empty string for tokens without
            // one. So "porc:" sets a blank percentage.
            const QString arg = q.section(QLatin1Char(':'), 1);
            if (q.startsWith(QLatin1String("numero:")))
                f.txtCodBrelvo->setText(arg);
            else if (q == QLatin1String("semfolha"))
                f.txtLongitude->setText(QStringLiteral("43,7")); // changed: the sheet box empties
            else if (q == QLatin1String("outrafolha")) {
                f.txtLongitude->setText(QStringLiteral("44,25"));
                focoSai(f.txtLongitude);
                QCOMPARE(f.txtBaseCart->text(), QStringLiteral("SF-23-X-A-II"));
            } else if (auto *c = f.findChild<QComboBox *>(q)) {
                c->setCurrentIndex(-1); // nothing chosen
            } else if (auto *t = f.findChild<QLineEdit *>(q)) {
                t->setText(QStringLiteral("   ")); // blanks only
            } else if (auto *t = f.findChild<QPlainTextEdit *>(q)) {
                t->setPlainText(QStringLiteral(" "));
            }
            else if (q.startsWith(QLatin1String("porc:")))
                f.txtPorc_Rocha->setText(arg);
            else if (q.startsWith(QLatin1String("dim:")))
                f.txtDimensao_Rocha->setText(arg);
            else
                QFAIL(qPrintable(q));
        }
        rec->limpa();
        const qint64 aflos = conta(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO"));
        const qint64 rochas = conta(cnPrincipal, QStringLiteral("BV_ROCHAS"));
        // A refused save shows exactly one box titled kTituloBrelvo and adds no outcrop or rock
        // row. It stays in insert mode: pk 0, acao 1, OK still shown.
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->textos(), QStringList{mensagem});
        QCOMPARE(rec->caixas[0].titulo, kTituloBrelvo);
        if (!foco.isEmpty()) {
            QVERIFY(f.focusWidget());
            QCOMPARE(f.focusWidget()->objectName(), foco);
        }
        if (mensagem == frmAfloramento::kMsgPercentual)
            QVERIFY(f.txtPorc_Rocha->text().isEmpty());
        QCOMPARE(conta(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO")), aflos);
        QCOMPARE(conta(cnPrincipal, QStringLiteral("BV_ROCHAS")), rochas);
        QVERIFY(f.emEdicao());
        QVERIFY(visivel(f.cmdOK));
        QCOMPARE(frmAfloramento::pk, qint64(0));
        QCOMPARE(frmAfloramento::acao, 1);
    }

    void gravaNovo()
    {
        frmAfloramento &f = abreNovo();
        // A new window starts with today's date, the date box disabled and the rock frame shown.
        QCOMPARE(f.txtData->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!f.txtData->isEnabled());
        QVERIFY(visivel(f.fraRocha));
        preencheValido(f);
        f.txtDimensao_Rocha->setText(QStringLiteral("2,5"));
        SelecionaCombo(f.cbGrauIntemperismo, 2);
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        // After an insert, pk holds the new key, acao becomes -1 and edit mode ends, hiding the
        // rock frame.
        const qint64 pk = frmAfloramento::pk;
        QVERIFY(pk > 0);
        QCOMPARE(frmAfloramento::acao, -1);
        QVERIFY(!f.emEdicao());
        QVERIFY(f.fraRocha->isHidden());
        db::Statement st = cnPrincipal.query(
            QStringLiteral("SELECT AFLO_CAMPO, LATITUDE, LONGITUDE, STNORTE, COD_FOLHA, ALTITUDE_M, DIMENSAO_M,"
                           " COD_DATUM, COD_MUNICIPIO, COD_GEOLOGO, COD_CENTRO_DE_CUSTO, ERRO_LOCACIONAL,"
                           " wgs_lat, wgs_lon, DATA_CADASTRO FROM BV_CADASTRO_LOCALIZACAO"
                           " WHERE COD_AFLORAMENTO_TEMP = ?1"),
            {pk});
        QVERIFY(st.next());
        // Stored forms checked: a south latitude is signed with a dot ("-20.25") and STNORTE 0.
        // The blank outcrop dimension is an empty string, not NULL. The WGS columns are exactly
        // what ConverteDatumWGS84 returns for datum 1, and that output uses a comma.
        QCOMPARE(st.text(0), QStringLiteral("AR-0010"));
        QCOMPARE(st.text(1), QStringLiteral("-20.25"));
        QCOMPARE(st.text(2), QStringLiteral("-43.75"));
        QCOMPARE(st.int64(3), qint64(0));
        QCOMPARE(st.int64(4), kFolhaDemo);
        QCOMPARE(st.text(5), QStringLiteral("850"));
        QVERIFY(!st.isNull(6));
        QCOMPARE(st.text(6), QString());
        QCOMPARE(st.int64(7), qint64(1));
        QCOMPARE(st.int64(8), qint64(3106200));
        QCOMPARE(st.int64(9), qint64(1));
        QCOMPARE(st.int64(10), qint64(1));
        QCOMPARE(st.text(11), QStringLiteral("Dezenas de metros (5 a 15 m)"));
        QString lat, lon;
        ConverteDatumWGS84(1, QStringLiteral("-20.25"), QStringLiteral("-43.75"), lat, lon);
        QCOMPARE(st.text(12), lat);
        QCOMPARE(st.text(13), lon);
        QVERIFY(lat.startsWith(QStringLiteral("-20,25")));
        QCOMPARE(st.text(14), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

        db::Statement r = cnPrincipal.query(
            QStringLiteral("SELECT COD_TIPO_ROCHA, COTA, PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M, COD_GRAU_INTEMPERISMO,"
                           " COD_COR_RX_SA, typeof(COTA) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"),
            {pk});
        QVERIFY(r.next());
        QCOMPARE(r.int64(0), qint64(101));
        // The rock's elevation is kept as text "12.5" (typeof confirms it), the percentage as the
        // integer 100 and the dimension "2,5" as the real 2.5. An unchosen colour descriptor is
        // NULL.
        QCOMPARE(r.text(1), QStringLiteral("12.5"));
        QCOMPARE(r.text(6), QStringLiteral("text"));
        QCOMPARE(r.int64(2), qint64(100));
        QCOMPARE(r.real(3), 2.5);
        QCOMPARE(r.int64(4), qint64(2));
        QVERIFY(r.isNull(5)); // the blank descriptor
        QVERIFY(!r.next());

        // The saved row is shown, as stored.
        QCOMPARE(f.txtLatitude->text(), QStringLiteral("20,25"));
        QCOMPARE(f.txtBaseCart->text(), QStringLiteral("SF-23-X-A-III"));
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-0010"));
        QVERIFY(f.txtCota->text().isEmpty());
        QCOMPARE(strCentroCusto, QStringLiteral("2401"));
    }

    void gravaNorteSemDimensao()
    {
        // North latitude stored unsigned; a blank rock dimension is NULL.
        strBaseUsuario = QStringLiteral("NULL");
        frmAfloramento &f = abreNovo();
        preencheValido(f);
        f.chkHNorte->setChecked(true);
        rec->limpa();
        f.txtLatitude->setText(QStringLiteral("5,5"));
        f.txtLongitude->setText(QStringLiteral("45,1"));
        QVERIFY(f.Confirmar());
        const qint64 pk = frmAfloramento::pk;
        // A north latitude is stored unsigned with STNORTE 1, while the longitude keeps its minus
        // sign. A blank rock dimension is NULL, unlike the outcrop's empty string in gravaNovo.
        QCOMPARE(principal(QStringLiteral("SELECT LATITUDE FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {pk}).toString(), QStringLiteral("5.5"));
        QCOMPARE(principal(QStringLiteral("SELECT LONGITUDE FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {pk}).toString(), QStringLiteral("-45.1"));
        QCOMPARE(principal(QStringLiteral("SELECT STNORTE FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {pk}).toInt(), 1);
        QVERIFY(principal(QStringLiteral("SELECT COD_FOLHA FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                          {pk}).isNull());
        QVERIFY(principal(QStringLiteral("SELECT DIMENSAO_M FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk})
                    .isNull());
    }

    // --- uniqueness per cost centre --------------------------------------------

    void unicoPorCentroCusto_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("cc");
        QTest::addColumn<bool>("aceito");
        // The rows pin the rule: a number may repeat across cost centres but not within one, and
        // the check ignores case ("ar-0001" collides). An edited outcrop may keep its own number.
        // Moving it to a cost centre where that number exists is refused.
        QTest::newRow("new, taken in its cost centre") << true << "AR-0001" << 1 << false;
        QTest::newRow("new, taken in another cost centre") << true << "AR-0001" << 2 << true;
        QTest::newRow("new, lower-case typed twin") << true << "ar-0001" << 1 << false;
        QTest::newRow("edit, own number unchanged") << false << "AR-0002" << 2 << true;
        QTest::newRow("edit, only the cost centre changed to a taken one") << false << "AR-0002" << 1 << false;
        QTest::newRow("edit, number taken in its cost centre") << false << "AR-0003" << 2 << false;
        QTest::newRow("edit, free number") << false << "AR-0009" << 2 << true;
    }
    void unicoPorCentroCusto()
    {
        QFETCH(bool, novo);
        QFETCH(QString, numero);
        QFETCH(int, cc);
        QFETCH(bool, aceito);
        // AR-0001 and AR-0002 in cost centre 1, AR-0003 in cost centre 2, and the outcrop edited
        // in the edit rows, AR-0002, also in cost centre 2.
        insereAfloramento(QStringLiteral("AR-0001"), 1);
        insereAfloramento(QStringLiteral("AR-0002"), 1);
        insereAfloramento(QStringLiteral("AR-0003"), 2);
        const qint64 meu = insereAfloramento(QStringLiteral("AR-0002"), 2);
        frmAfloramento *f;
        if (novo) {
            f = &abreNovo();
            preencheValido(*f);
        } else {
            f = &abreGravado(meu);
            f->Alterar();
            QVERIFY(f->emEdicao());
        }
        f->txtCodBrelvo->setText(numero);
        SelecionaCombo(f->cbCC, cc);
        rec->limpa();
        QCOMPARE(f->Confirmar(), aceito);
        if (aceito) {
            QVERIFY(rec->caixas.isEmpty());
        } else {
            QCOMPARE(rec->textos(), QStringList{frmAfloramento::kMsgNumeroExiste});
            QVERIFY(f->emEdicao());
        }
        // A refused edit leaves the stored cost centre at 2; an accepted one stores the chosen
        // value.
        if (!novo)
            QCOMPARE(principal(QStringLiteral("SELECT COD_CENTRO_DE_CUSTO FROM BV_CADASTRO_LOCALIZACAO"
                                              " WHERE COD_AFLORAMENTO_TEMP = ?1"), {meu}).toInt(),
                     aceito ? cc : 2);
    }

    // --- renumbering and the atomic save -------------------------------------

    void renumeraNasDuasBases()
    {
        // Renaming AR-0005 to AR-0007 rewrites the sample numbers and both petrography tables in
        // one save. The unnumbered sample and everything of AR-0006 stay as they were.
        const Renumeracao r = preparaRenumeracao();
        frmAfloramento &f = abreGravado(r.aflo);
        f.Alterar();
        f.txtCodBrelvo->setText(QStringLiteral("AR-0007"));
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        QCOMPARE(amostras(r), (QStringList{"AR-0007-A", "AR-0007", "NULL", "AR-0006-A"}));
        QCOMPARE(petrografia(r), (QStringList{"AR-0007-A", "AR-0007", "AR-0006-A", "2401-AR-R-0007-B",
                                             "2401-AR-R-0007", "2401-AR-R-0006"}));
        QCOMPARE(principal(QStringLiteral("SELECT AFLO_CAMPO FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {r.aflo}).toString(), QStringLiteral("AR-0007"));

        // A new prefix and cost centre reach the thin sections too.
        f.Alterar();
        f.txtCodBrelvo->setText(QStringLiteral("JS-0007-C"));
        SelecionaCombo(f.cbCC, 2);
        QVERIFY(f.Confirmar());
        QCOMPARE(amostras(r), (QStringList{"JS-0007-A", "JS-0007", "NULL", "AR-0006-A"}));
        QCOMPARE(petrografia(r), (QStringList{"JS-0007-A", "JS-0007", "AR-0006-A", "2402-JS-R-0007-B",
                                             "2402-JS-R-0007", "2401-AR-R-0006"}));
    }

    void gravacaoAtomicaNaEdicao()
    {
        const Renumeracao r = preparaRenumeracao();
        // The last statement of the renumbering fails.
        cnPetrografia.exec(QStringLiteral("CREATE TRIGGER FALHA_LAMINA BEFORE UPDATE ON PET_CADASTRO_LAMINA"
                                          " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
        frmAfloramento &f = abreGravado(r.aflo);
        f.Alterar();
        f.txtCodBrelvo->setText(QStringLiteral("AR-0007"));
        f.txtToponimia->setText(QStringLiteral("Outro lugar"));
        const QStringList amostrasAntes = amostras(r);
        const QStringList petroAntes = petrografia(r);
        // The failed save shows one error box that starts with frase::execucao and carries the
        // trigger's text. Both databases, including the outcrop's number and toponymy, must look
        // as before, and no transaction stays open on the main connection.
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->caixas.size(), 1);
        QCOMPARE(int(rec->caixas[0].icone), int(MsgIcone::Erro));
        QVERIFY(rec->caixas[0].texto.startsWith(frase::execucao));
        QVERIFY(rec->caixas[0].texto.contains(QStringLiteral("falha injetada")));
        QCOMPARE(amostras(r), amostrasAntes);
        QCOMPARE(petrografia(r), petroAntes);
        QCOMPARE(principal(QStringLiteral("SELECT AFLO_CAMPO || '/' || TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO"
                                          " WHERE COD_AFLORAMENTO_TEMP = ?1"), {r.aflo}).toString(),
                 QStringLiteral("AR-0005/Serra do Curral"));
        // The window stays in edit mode (acao 2) with the typed number, so a second "&Confirmar"
        // retries the whole save.
        QVERIFY(f.emEdicao());
        QCOMPARE(frmAfloramento::acao, 2);
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-0007"));
        QVERIFY(!cnPrincipal.inTransaction());

        // The cause removed, a second "&Confirmar" saves everything.
        cnPetrografia.exec(QStringLiteral("DROP TRIGGER FALHA_LAMINA"));
        rec->limpa();
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        QCOMPARE(amostras(r), (QStringList{"AR-0007-A", "AR-0007", "NULL", "AR-0006-A"}));
        QCOMPARE(petrografia(r).mid(3, 2), (QStringList{"2401-AR-R-0007-B", "2401-AR-R-0007"}));
        QVERIFY(!f.emEdicao());
    }

    void gravacaoAtomicaNaInclusao()
    {
        // The first rock fails after the outcrop row went in.
        cnPrincipal.exec(QStringLiteral("CREATE TRIGGER FALHA_ROCHA BEFORE INSERT ON BV_ROCHAS"
                                        " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
        frmAfloramento &f = abreNovo();
        preencheValido(f);
        const qint64 aflos = conta(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO"));
        QVERIFY(!f.Confirmar());
        QCOMPARE(rec->caixas.size(), 1);
        QVERIFY(rec->caixas[0].texto.contains(QStringLiteral("falha injetada")));
        // The outcrop row goes too: the count is unchanged and no AR-0010 exists. pk stays 0 and
        // acao 1, and the rock frame keeps "12,5", so the retry writes both rows.
        QCOMPARE(conta(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO")), aflos);
        QCOMPARE(principal(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE AFLO_CAMPO = 'AR-0010'"))
                     .toInt(), 0);
        QVERIFY(f.emEdicao());
        QCOMPARE(frmAfloramento::pk, qint64(0));
        QCOMPARE(frmAfloramento::acao, 1);
        QVERIFY(visivel(f.fraRocha));
        QCOMPARE(f.txtCota->text(), QStringLiteral("12,5"));

        cnPrincipal.exec(QStringLiteral("DROP TRIGGER FALHA_ROCHA"));
        rec->limpa();
        QVERIFY(f.Confirmar());
        QCOMPARE(conta(cnPrincipal, QStringLiteral("BV_CADASTRO_LOCALIZACAO")), aflos + 1);
        QCOMPARE(principal(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {frmAfloramento::pk}).toInt(), 1);
    }

    // --- showing, editing, cancelling ----------------------------------------

    void mostraGravado()
    {
        // A stored outcrop opens read-only, with the rock frame hidden. The coordinates show
        // unsigned with commas, and UF and municipality are chosen from the stored municipality.
        // strCentroCusto takes the row's cost centre text. Add, edit and delete show, while OK and
        // Cancel are hidden.
        const qint64 aflo = insereAfloramento(QStringLiteral("AR-0005"), 1);
        frmAfloramento &f = abreGravado(aflo);
        QVERIFY(rec->caixas.isEmpty());
        QVERIFY(f.fraRocha->isHidden());
        QVERIFY(!f.emEdicao());
        QVERIFY(!f.txtLatitude->isEnabled());
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-0005"));
        QCOMPARE(f.txtLatitude->text(), QStringLiteral("20,25"));
        QCOMPARE(f.txtLongitude->text(), QStringLiteral("43,75"));
        QCOMPARE(f.txtAltitude->text(), QStringLiteral("12,5"));
        QCOMPARE(f.txtBaseCart->text(), QStringLiteral("SF-23-X-A-III"));
        QCOMPARE(f.folhaAtual(), QString::number(kFolhaDemo));
        QCOMPARE(f.cbUF->currentText(), QStringLiteral("MG"));
        QCOMPARE(f.cbMunicipio->currentText(), QStringLiteral("Belo Horizonte"));
        QCOMPARE(f.cbDatum->currentText(), QStringLiteral("1 - SAD-69"));
        QCOMPARE(f.txtErroLocacional->text(), QStringLiteral("Dezenas de metros (5 a 15 m)"));
        QCOMPARE(f.txtNumProjeto->text(), QStringLiteral("Projeto Quadrilátero Ferrífero"));
        QCOMPARE(strCentroCusto, QStringLiteral("2401"));
        QVERIFY(visivel(f.cmdAdd) && visivel(f.cmdEdit) && visivel(f.cmdDelete));
        QVERIFY(f.cmdOK->isHidden() && f.cmdCancel->isHidden());
        QVERIFY(f.cmdRochas->isEnabled());
    }

    void municipiosDaUF()
    {
        frmAfloramento &f = abreNovo();
        // Choosing another UF reloads the municipality list with that UF's names only and clears
        // the choice. The names come in the order db::compareFolded gives.
        SelecionaCombo(f.cbUF, 31);
        SelecionaCombo(f.cbMunicipio, 3106200);
        SelecionaCombo(f.cbUF, 33); // RJ
        QCOMPARE(f.cbMunicipio->currentIndex(), -1);
        QVERIFY(f.cbMunicipio->count() > 50);
        QStringList nomes;
        for (int i = 0; i < f.cbMunicipio->count(); ++i)
            nomes << f.cbMunicipio->itemText(i);
        QVERIFY(nomes.contains(QStringLiteral("Rio de Janeiro")));
        QVERIFY(!nomes.contains(QStringLiteral("Belo Horizonte")));
        for (int i = 1; i < nomes.size(); ++i)
            QVERIFY2(db::compareFolded(nomes[i - 1], nomes[i]) <= 0, qPrintable(nomes[i]));
    }

    void cancelarReleOuFecha()
    {
        const qint64 aflo = insereAfloramento(QStringLiteral("AR-0005"), 1);
        frmAfloramento &f = abreGravado(aflo);
        f.Alterar();
        QVERIFY(f.emEdicao());
        f.txtToponimia->setText(QStringLiteral("Digitado"));
        f.txtLatitude->setText(QStringLiteral("20,4"));
        // Cancelling an edit rereads the stored row, dropping the typed text, and recomputes the
        // sheet from the stored coordinates.
        f.Cancelar();
        QVERIFY(!f.emEdicao());
        QVERIFY(rec->caixas.isEmpty());
        QCOMPARE(f.txtToponimia->text(), QStringLiteral("Serra do Curral"));
        QCOMPARE(f.txtLatitude->text(), QStringLiteral("20,25"));
        QCOMPARE(f.txtBaseCart->text(), QStringLiteral("SF-23-X-A-III"));
        fecha();

        // On a new window, Cancelar closes the form instead. It is deleted later, hence
        // sendPostedEvents before isLoaded.
        abreNovo();
        Forms::get<frmAfloramento>().Cancelar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::isLoaded<frmAfloramento>());
    }

    void alterarComNovoPrefixo()
    {
        const qint64 aflo = insereAfloramento(QStringLiteral("AR-0005"), 1);
        frmAfloramento &f = abreGravado(aflo);
        // As the geologist dialog confirms another responsible for it.
        f.defineResponsavel({2, QStringLiteral("JS"), true});
        // A responsible with alteraPrefixo true makes Alterar replace the number by its bare
        // prefix "JS-". With {1, "AR", false}, the next Alterar shows the stored AR-0005 again.
        f.Alterar();
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("JS-"));
        f.defineResponsavel({1, QStringLiteral("AR"), false});
        f.Cancelar();
        f.Alterar();
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-0005"));
        f.Cancelar();

        // Once the number with the new prefix is saved, later edits keep it.
        f.defineResponsavel({2, QStringLiteral("JS"), true});
        f.Alterar();
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("JS-"));
        f.txtCodBrelvo->setText(QStringLiteral("JS-0007"));
        // Saving stores geologist 2 with JS-0007 and turns alteraPrefixo off, so later edits, even
        // after a cancel, show the stored number instead of a bare prefix.
        QVERIFY(f.Confirmar());
        QVERIFY(rec->caixas.isEmpty());
        QVERIFY(!f.responsavel()->alteraPrefixo);
        QCOMPARE(principal(QStringLiteral("SELECT COD_GEOLOGO FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {aflo}).toLongLong(),
                 qint64(2));
        QCOMPARE(principal(QStringLiteral("SELECT AFLO_CAMPO FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {aflo}).toString(),
                 QStringLiteral("JS-0007"));
        f.Alterar();
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("JS-0007"));
        f.Cancelar();
        f.Alterar();
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("JS-0007"));
    }

    // --- delete ------------------------------------------------------------------

    void apagaComRecurso()
    {
        const qint64 aflo = insereAfloramento(QStringLiteral("AR-0005"), 1);
        insereRocha(aflo);
        const qint64 outro = insereAfloramento(QStringLiteral("AR-0006"), 1);
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO) VALUES (?1), (?2)"), {aflo, outro});
        frmAfloramento &f = abreGravado(aflo);

        // The first Apagar is answered with Cancelar: the question shows, and the window and both
        // mineral-resource rows stay.
        rec->responde(MsgResposta::Cancelar);
        f.Apagar();
        QCOMPARE(rec->caixas.size(), 1);
        QCOMPARE(rec->caixas[0].texto, frmAfloramento::kPerguntaExcluir);
        // (the demo's own resource stays apart)
        QCOMPARE(valor(cnRecMin, QStringLiteral("SELECT count(*) FROM RM_RECURSOSMINERAIS WHERE COD_AFLO IN (?1, ?2)"),
                       {aflo, outro}).toInt(),
                 2);
        QVERIFY(Forms::isLoaded<frmAfloramento>());

        rec->limpa();
        // After limpa, the second Apagar deletes the outcrop and its rocks, closes the window and
        // sets pk to -1. Only this outcrop's row in RM_RECURSOSMINERAIS goes, so group_concat
        // yields just the other key.
        f.Apagar();
        QCOMPARE(rec->caixas.size(), 1);
        QVERIFY(!Forms::isLoaded<frmAfloramento>());
        QCOMPARE(frmAfloramento::pk, qint64(-1));
        QCOMPARE(principal(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {aflo}).toInt(), 0);
        QCOMPARE(principal(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {aflo}).toInt(),
                 0);
        QCOMPARE(valor(cnRecMin,
                       QStringLiteral("SELECT group_concat(COD_AFLO) FROM RM_RECURSOSMINERAIS WHERE COD_AFLO IN (?1, ?2)"),
                       {aflo, outro}).toString(),
                 QString::number(outro));
    }

    void apagaDeOutraFolha()
    {
        // Logged in with another base sheet: refused before the question, nothing goes.
        const qint64 aflo = insereAfloramento(QStringLiteral("AR-0005"), 1);
        insereRocha(aflo);
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO) VALUES (?1)"), {aflo});
        // The base is switched after the outcrop was stored in the DEMO sheet and before the
        // window opens. The refusal appears as soon as the delete button is clicked.
        strBaseUsuario = QStringLiteral("206232120");
        frmAfloramento &f = abreGravado(aflo);
        f.cmdDelete->click();
        QCOMPARE(rec->textos(), QStringList{kMsgExcluirOutraFolha});
        QCOMPARE(int(rec->caixas[0].icone), int(MsgIcone::Informacao));
        QVERIFY(Forms::isLoaded<frmAfloramento>());
        QVERIFY(!f.emEdicao());
        // Nothing is deleted in either database, the window stays open in browse mode with the
        // same pk and no transaction is left open.
        QCOMPARE(frmAfloramento::pk, aflo);
        QCOMPARE(principal(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {aflo}).toInt(), 1);
        QCOMPARE(principal(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {aflo}).toInt(),
                 1);
        QCOMPARE(valor(cnRecMin, QStringLiteral("SELECT count(*) FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1"), {aflo})
                     .toInt(), 1);
        QVERIFY(!cnPrincipal.inTransaction());

        // Back in its own sheet the same window deletes it, as before.
        strBaseUsuario = QString::number(kFolhaDemo);
        rec->limpa();
        f.cmdDelete->click();
        QCOMPARE(rec->textos(), QStringList{frmAfloramento::kPerguntaExcluir});
        QVERIFY(!Forms::isLoaded<frmAfloramento>());
        QCOMPARE(principal(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                           {aflo}).toInt(), 0);
    }

    void apagaSemAfloramento()
    {
        frmAfloramento &f = abreNovo();
        // A window on a new, unsaved outcrop has nothing to delete and answers with
        // frase::semItem.
        f.Apagar();
        QCOMPARE(rec->textos(), QStringList{frase::semItem});
    }

    // --- navigation ----------------------------------------------------------------

    void navegacao()
    {
        frmAfloramento &f = abreNovo();
        // Without a stored outcrop, the rocks button only shows kMsgSemAfloramento.
        f.cmdRochas_Click();
        QCOMPARE(rec->textos(), QStringList{frmAfloramento::kMsgSemAfloramento});
        fecha();

        const qint64 aflo = insereAfloramento(QStringLiteral("AR-0005"), 1);
        insereRocha(aflo);
        frmAfloramento &g = abreGravado(aflo);
        // ativacao enables cmdContato only with more than one rock. With the hooks cleared in
        // init, rocks and mineral resources answer kMsgIndisponivel.
        g.ativacao();
        QVERIFY(!g.cmdContato->isEnabled()); // one rock
        rec->limpa();
        g.cmdRochas_Click();
        g.cmdRecMin_Click();
        QCOMPARE(rec->textos(), (QStringList{frmAfloramento::kMsgIndisponivel, frmAfloramento::kMsgIndisponivel}));

        int rochas = 0;
        // With the hook set, cmdRochas_Click calls it exactly once. afloramentoAtual already holds
        // this outcrop's key and toponymy, and no box appears.
        ganchosAfloramento().abreRochas = [&] {
            ++rochas;
            QCOMPARE(afloramentoAtual().cod, aflo);
            QCOMPARE(afloramentoAtual().toponimia, QStringLiteral("Serra do Curral"));
        };
        rec->limpa();
        g.cmdRochas_Click();
        QCOMPARE(rochas, 1);
        QVERIFY(rec->caixas.isEmpty());

        insereRocha(aflo);
        g.ativacao();
        QVERIFY(g.cmdContato->isEnabled());
        // Edit mode disables cmdRochas but leaves cmdContato as ativacao set it.
        g.Alterar();
        QVERIFY(g.cmdContato->isEnabled()); // the modes leave it alone
        QVERIFY(!g.cmdRochas->isEnabled());
        g.Cancelar();

        // "&Contatos" hands over to the contact list of this outcrop.
        g.mostra();
        rec->limpa();
        // "&Contatos" opens frmContato with its txtCodBrelvo set to the outcrop key as text, and
        // hides this window.
        g.cmdContato_Click();
        QVERIFY(rec->caixas.isEmpty());
        Form *contatos = Forms::porNome(QStringLiteral("frmContato"));
        QVERIFY(contatos && contatos->isVisible());
        auto *cod = contatos->findChild<QLineEdit *>(QStringLiteral("txtCodBrelvo"));
        QVERIFY(cod);
        QCOMPARE(cod->text(), QString::number(aflo));
        QVERIFY(!g.isVisible());
    }

    // --- geologist dialog ----------------------------------------------------------

    void geologoDigitaResponsavel()
    {
        // pk -1 opens the dialog for a new outcrop. It starts with focus in cbGeologo, and typing
        // "Ana" selects the matching entry.
        abreNovo(QStringLiteral("XX")).show();
        frmGeologo::pk = -1;
        frmGeologo &g = Forms::get<frmGeologo>();
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        // The dialog opens with the responsible list ready for typing.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g.cbGeologo));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ana"));
        QCOMPARE(g.cbGeologo->currentText(),
                 QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
        QVERIFY(rec->caixas.isEmpty());
        // Confirming hands the typing over to the field number, after its prefix.
        g.cmdOK_Click();
        QVERIFY(!Forms::isLoaded<frmGeologo>());
        frmAfloramento &f = *Forms::loaded<frmAfloramento>();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.txtCodBrelvo));
        QTest::keyClicks(f.txtCodBrelvo, QStringLiteral("12"));
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-12"));
    }

    void geologoNovoComIniciais()
    {
        frmAfloramento &f = abreNovo(QStringLiteral("XX"));
        f.txtCodBrelvo->clear();
        frmGeologo::pk = -1;
        frmGeologo &g = Forms::get<frmGeologo>();
        // For a new outcrop the first radio is checked and the initials box is hidden. OK with
        // nothing chosen gives the RESPONSÁVEL message and the dialog stays.
        QVERIFY(g.radioResponsavel[0]->isChecked());
        QVERIFY(g.txtsigla->isHidden());
        g.cmdOK_Click();
        QCOMPARE(rec->textos(), QStringList{QStringLiteral("O preenchimento do campo RESPONSÁVEL é obrigatório.")});
        rec->limpa();
        SelecionaCombo(g.cbGeologo, 1);
        QCOMPARE(g.cbGeologo->currentText(),
                 QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
        QVERIFY(rec->caixas.isEmpty());
        g.cmdOK_Click();
        QVERIFY(!Forms::isLoaded<frmGeologo>());
        // Confirming hands the chosen initials to the window as "AR-", and the responsible is
        // recorded as not changing the prefix.
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AR-"));
        QCOMPARE(responsavelDe(f), QStringLiteral("1 AR mantém"));
    }

    void geologoSemIniciais()
    {
        frmAfloramento &f = abreNovo();
        f.txtCodBrelvo->clear();
        frmGeologo::pk = -1;
        frmGeologo &g = Forms::get<frmGeologo>();
        // The head-office place comes from OBS.
        bool achou = false;
        for (int i = 0; i < g.cbGeologo->count(); ++i)
            achou |= g.cbGeologo->itemText(i) == QLatin1String("Pedro Albuquerque (PA)  -  Rio de Janeiro");
        QVERIFY(achou);
        // Geologist 5 has no initials. Choosing it shows kMsgSigla under the program's title and
        // reveals the initials box.
        SelecionaCombo(g.cbGeologo, 5); // Carlos Teixeira, no initials
        QCOMPARE(rec->textos(), QStringList{frmGeologo::kMsgSigla});
        QCOMPARE(rec->caixas[0].titulo, kTituloPrograma);
        QVERIFY(!g.txtsigla->isHidden());
        QTest::keyClicks(g.txtsigla, QStringLiteral("a"));
        rec->limpa();
        // OK with a single letter is refused. The box upper-cases letters and swallows digits, so
        // "a" then "1b" reads "AB". Those initials become both the prefix and the responsible's
        // initials.
        g.cmdOK_Click();
        QCOMPARE(rec->textos(), QStringList{QStringLiteral("O campo SIGLA deve conter 2 letras")});
        QTest::keyClicks(g.txtsigla, QStringLiteral("1b"));
        QCOMPARE(g.txtsigla->text(), QStringLiteral("AB"));
        g.cmdOK_Click();
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("AB-"));
        QCOMPARE(responsavelDe(f), QStringLiteral("5 AB mantém"));
    }

    void geologoGravadoUnidade()
    {
        const qint64 aflo = insereAfloramento(QStringLiteral("1S-0001"), 1, 911);
        frmAfloramento &f = abreGravado(aflo);
        // pk and flagInserir are set before Forms::get, as in each stored-outcrop dialog test.
        frmGeologo::pk = aflo;
        frmGeologo::flagInserir = true;
        frmGeologo &g = Forms::get<frmGeologo>();
        // Stored geologist 911 opens the dialog on the second radio, whose list has 14 entries,
        // with 911 selected. Confirming unchanged gives its initials "1S" and "mantém".
        QVERIFY(g.radioResponsavel[1]->isChecked());
        QCOMPARE(g.cbGeologo->count(), 14);
        QCOMPARE(g.cbGeologo->currentData().toLongLong(), qint64(911));
        QVERIFY(rec->caixas.isEmpty());
        QVERIFY(g.txtsigla->isHidden());
        g.cmdOK_Click();
        QCOMPARE(responsavelDe(f), QStringLiteral("911 1S mantém"));
    }

    void geologoGravadoTrocaResponsavel()
    {
        const qint64 aflo = insereAfloramento(QStringLiteral("AR-0005"), 1, 1);
        frmAfloramento &f = abreGravado(aflo);
        frmGeologo::pk = aflo;
        frmGeologo::flagInserir = true;
        frmGeologo &g = Forms::get<frmGeologo>();
        QCOMPARE(g.cbGeologo->currentData().toLongLong(), qint64(1));
        // Choosing another responsible for a stored outcrop gives "altera", so Alterar then shows
        // the bare "JS-".
        SelecionaCombo(g.cbGeologo, 2); // João Silva (JS)
        g.cmdOK_Click();
        QCOMPARE(responsavelDe(f), QStringLiteral("2 JS altera"));
        f.Alterar();
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("JS-"));
    }

    // The prefix a confirmation hands over is the outcrop window's own: an
    // outcrop confirmed earlier in the session (another responsible, other
    // initials) leaves nothing behind that reaches this one. Here the list
    // still shows initials another user's table update has since changed,
    // so no row gives new ones: the window keeps its own, and "&Alterar"
    // leaves the stored number as it is.
    void geologoPrefixoDaPropriaJanela()
    {
        // The first outcrop is confirmed with Ana (AR) and closed before the second is opened.
        const qint64 outro = insereAfloramento(QStringLiteral("AR-0001"), 1, 1);
        const qint64 aflo = insereAfloramento(QStringLiteral("JS-0005"), 1, 2);
        abreGravado(outro);
        frmGeologo::pk = outro;
        frmGeologo::flagInserir = true;
        SelecionaCombo(Forms::get<frmGeologo>().cbGeologo, 1); // Ana Ribeiro (AR)
        Forms::get<frmGeologo>().cmdOK_Click();
        fecha();

        frmAfloramento &f = abreGravado(aflo);
        frmGeologo::pk = aflo;
        frmGeologo::flagInserir = true;
        frmGeologo &g = Forms::get<frmGeologo>();
        QCOMPARE(g.cbGeologo->currentData().toLongLong(), qint64(2)); // João Silva (JS)
        // The initials change in the table after the dialog loaded its list, so no row gives new
        // ones. The window keeps "JS" with "mantém", and Alterar shows JS-0005.
        cnPrincipal.exec(QStringLiteral("UPDATE BB_GEOLOGO SET INICIAIS_AMOSTRA = 'JT' WHERE COD_GEOLOGO = 2"));
        g.cmdOK_Click();
        QVERIFY(rec->caixas.isEmpty());
        QCOMPARE(responsavelDe(f), QStringLiteral("2 JS mantém"));
        f.Alterar();
        QCOMPARE(f.txtCodBrelvo->text(), QStringLiteral("JS-0005"));
    }

    void geologoGravadoSemIniciais()
    {
        // Geologist 5 has no initials in the table. The stored number's prefix "CT" fills the
        // shown initials box with no message, and OK keeps "5 CT mantém".
        const qint64 aflo = insereAfloramento(QStringLiteral("CT-0005"), 1, 5);
        frmAfloramento &f = abreGravado(aflo);
        frmGeologo::pk = aflo;
        frmGeologo::flagInserir = true;
        frmGeologo &g = Forms::get<frmGeologo>();
        QVERIFY(rec->caixas.isEmpty());
        QVERIFY(!g.txtsigla->isHidden());
        QCOMPARE(g.txtsigla->text(), QStringLiteral("CT"));
        g.cmdOK_Click();
        QCOMPARE(responsavelDe(f), QStringLiteral("5 CT mantém"));
    }

    void geologoOpcoes()
    {
        abreNovo();
        frmGeologo::pk = -1;
        frmGeologo &g = Forms::get<frmGeologo>();
        // Switching the radio reloads the combo: 14 entries on the second, each shown with
        // initials in parentheses, and 5 on the first.
        g.radioResponsavel[1]->setChecked(true);
        QCOMPARE(g.cbGeologo->count(), 14);
        QVERIFY(g.cbGeologo->itemText(0).endsWith(QLatin1Char(')')));
        QVERIFY(g.cbGeologo->findText(QStringLiteral("Superintendência Regional de Belo Horizonte  -  "
                                                     "Unidade Regional de Belo Horizonte (1S)")) >= 0);
        g.radioResponsavel[0]->setChecked(true);
        QCOMPARE(g.cbGeologo->count(), 5);
        QVERIFY(rec->caixas.isEmpty());
    }

    void geologoCancelarFechaAfloramento()
    {
        abreNovo();
        frmGeologo::pk = -1;
        frmGeologo &g = Forms::get<frmGeologo>();
        // Cancelling the dialog over a new outcrop closes both windows once the deferred deletes
        // are delivered.
        g.cmdCancel_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::isLoaded<frmGeologo>());
        QVERIFY(!Forms::isLoaded<frmAfloramento>());
    }

    void novoAbreGeologo()
    {
        // "&Novo" over a stored outcrop: the dialog, cancelled, closes the window.
        const qint64 aflo = insereAfloramento(QStringLiteral("AR-0005"), 1);
        frmAfloramento &f = abreGravado(aflo);
        // The timer runs once events are processed during the click. The dialog is opened from
        // inside cmdAdd's click, so it is answered from there.
        QTimer::singleShot(0, [] {
            if (frmGeologo *g = Forms::loaded<frmGeologo>())
                g->cmdCancel_Click();
        });
        f.cmdAdd->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A cancelled dialog closes the outcrop window.
        QVERIFY(!Forms::isLoaded<frmAfloramento>());

        // Confirmed: a new outcrop with the chosen prefix, the rock frame shown.
        frmAfloramento &h = abreGravado(aflo);
        QTimer::singleShot(0, [] {
            if (frmGeologo *g = Forms::loaded<frmGeologo>()) {
                SelecionaCombo(g->cbGeologo, 2);
                g->cmdOK_Click();
            }
        });
        h.cmdAdd->click();
        QVERIFY(Forms::isLoaded<frmAfloramento>());
        // Confirmed, the window switches to a new outcrop with the chosen prefix (pk 0, acao 1,
        // rock frame shown). Text boxes are empty, while combos such as the cost centre keep their
        // values.
        QCOMPARE(h.txtCodBrelvo->text(), QStringLiteral("JS-"));
        QCOMPARE(frmAfloramento::pk, qint64(0));
        QCOMPARE(frmAfloramento::acao, 1);
        QVERIFY(h.emEdicao());
        QVERIFY(visivel(h.fraRocha));
        QVERIFY(h.txtToponimia->text().isEmpty());
        QCOMPARE(h.cbCC->currentText(), QStringLiteral("2401")); // the combos keep their values
        // The rock list is filled but nothing is chosen, and the colour combo offers a blank first
        // entry.
        QVERIFY(h.cbRocha->count() > 0);
        QCOMPARE(h.cbRocha->currentIndex(), -1);
        QCOMPARE(h.cbCorRXSa->itemText(0), QString());
        QCOMPARE(h.cbCorRXSa->findText(QString()), 0);
    }
};

// With QApplication included, QTEST_MAIN builds a widget application, which the window tests need,
// and runs every private slot in turn.
QTEST_MAIN(TstJanelaAfloramento)
#include "tst_janela_afloramento.moc"
