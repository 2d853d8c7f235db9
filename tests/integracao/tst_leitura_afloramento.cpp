// The outcrop window's rules, the responsible dialog and the login read in a
// part of the user's step, then show: no statement of theirs runs outside a
// part (where nothing could give it up cleanly), and a read the user gives
// up (the wait box's "Cancelar") leaves what is on screen as it was before
// the key or click, and nothing stored changed. "Another user" is a second
// connection holding brelvo.db.
#include "AplicacaoDeTeste.h"
#include "../outcrop/ApoioAfloramento.h" // focoSai
#include "ApoioEspera.h"
#include "ApoioForaDoPasso.h"
#include "ApoioPercurso.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace percurso_teste;

namespace {

// The entry after the current one (round to the first): another choice.
void escolheOutra(QComboBox *c) { c->setCurrentIndex((c->currentIndex() + 1) % c->count()); }

// The inputs the combos' rules touch, as the user reads them.
QStringList quadro(const frmAfloramento *a)
{
    const auto combo = [](const QComboBox *c) {
        return QStringLiteral("%1 [%2 de %3]").arg(c->currentText()).arg(c->currentIndex()).arg(c->count());
    };
    return {combo(a->cbUF),
            combo(a->cbMunicipio) + QLatin1Char(' ') + entradas(a->cbMunicipio).mid(0, 3).join(QLatin1Char('/')),
            combo(a->cbMet),
            a->txtErroLocacional->text(),
            combo(a->cbCC),
            a->txtNumProjeto->text(),
            a->txtBaseCart->text()};
}

const QString kAfloramentos = QStringLiteral("SELECT * FROM BV_CADASTRO_LOCALIZACAO ORDER BY 1");

// The main list of the DEMO user, read.
frmMain &listaPrincipal()
{
    frmMain &m = Forms::get<frmMain>();
    m.show();
    clica(m.cmdLocalizarTudo);
    return m;
}

// A road: what puts the windows where it starts, and the user's key or
// click that runs it.
struct Estrada {
    std::function<void()> prepara;
    std::function<void()> anda;
    bool naJanela = true; // it starts in the outcrop window
};

// The demo outcrop AR-0001 opened from the main list (its responsible
// confirmed), on screen.
frmAfloramento *aberto()
{
    qint64 aflo = 0;
    frmAfloramento *a = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
    if (a)
        a->mostra();
    return a;
}

// The same, in edit mode.
frmAfloramento *emEdicao()
{
    frmAfloramento *a = aberto();
    if (a)
        passeio::poeEmEdicao(a);
    return a;
}

// Each road by its name, for the table of cases; `a` is the outcrop window
// the road starts in, when it starts in one.
Estrada estrada(const QString &nome, frmAfloramento *&a)
{
    if (nome == QStringLiteral("estado"))
        return {[&a] { a = emEdicao(); }, [&a] { escolheOutra(a->cbUF); }};
    if (nome == QStringLiteral("método"))
        return {[&a] { a = emEdicao(); }, [&a] { escolheOutra(a->cbMet); }};
    if (nome == QStringLiteral("centro de custo digitado"))
        return {[&a] { a = emEdicao(); },
                [&a] {
                    // Entering the box selects its text; the key picks "2402".
                    a->cbCC->lineEdit()->selectAll();
                    QTest::keyClick(a->cbCC, '2');
                }};
    if (nome == QStringLiteral("Norte?"))
        return {[&a] { a = emEdicao(); }, [&a] { clica(a->chkHNorte); }};
    if (nome == QStringLiteral("latitude deixada"))
        return {[&a] {
                    a = emEdicao();
                    redigita(a->txtLatitude, QStringLiteral("20,3"));
                },
                [&a] { focoSai(a->txtLatitude); }};
    if (nome == QStringLiteral("excluir recusado"))
        return {[&a] { a = aberto(); },
                [&a] { clica(a->cmdDelete); }};
    if (nome == QStringLiteral("aberto da lista principal"))
        return {[] { listaPrincipal(); },
                [] {
                    frmMain &m = Forms::get<frmMain>();
                    bool confirmou = false;
                    quandoAberta<frmGeologo>([](frmGeologo *g) { clica(g->cmdOK); }, &confirmou);
                    duploClique(m.MSF_Afloramento, linhaCom(m.MSF_Afloramento, 1, QStringLiteral("AR-0001")));
                    QVERIFY(confirmou);
                },
                false};
    if (nome == QStringLiteral("responsável: unidade regional"))
        return {[] { listaPrincipal(); },
                [] {
                    frmMain &m = Forms::get<frmMain>();
                    bool feito = false;
                    quandoAberta<frmGeologo>(
                        [](frmGeologo *g) {
                            clica(g->radioResponsavel[1]);
                            clica(g->cmdCancel);
                        },
                        &feito);
                    duploClique(m.MSF_Afloramento, linhaCom(m.MSF_Afloramento, 1, QStringLiteral("AR-0001")));
                    QVERIFY(feito);
                },
                false};
    if (nome == QStringLiteral("&Novo do afloramento"))
        return {[&a] { a = aberto(); },
                [&a] {
                    bool confirmou = false;
                    quandoAberta<frmGeologo>(
                        [](frmGeologo *g) {
                            // Someone with initials: no prompt for them.
                            for (int i = 0; i < g->cbGeologo->count() && g->cbGeologo->currentIndex() < 0; ++i)
                                if (g->cbGeologo->itemText(i).contains(QLatin1Char('(')))
                                    g->cbGeologo->setCurrentIndex(i);
                            clica(g->cmdOK);
                        },
                        &confirmou);
                    clica(a->cmdAdd);
                    QVERIFY(confirmou);
                }};
    if (nome == QStringLiteral("login"))
        return {[] {
                    frmLogin &l = Forms::get<frmLogin>();
                    l.mostra();
                    QTest::keyClicks(l.txtUserName, QStringLiteral("demo"));
                    QTest::keyClicks(l.txtPassword, QStringLiteral("demo"));
                },
                [] { clica(Forms::get<frmLogin>().cmdOK); },
                false};
    return {};
}

} // namespace

class TstLeituraAfloramento : public QObject, CasoNaPasta {
    Q_OBJECT

private slots:
    void initTestCase() { iniciaPercurso(); }

    void init() { iniciaCasoDoDemo(); }

    void cleanup() { encerraCaso(); }

    // Every statement of these roads runs in a part of the user's step.
    void semLeituraForaDoPasso_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char *n : {"estado", "método", "centro de custo digitado", "Norte?", "latitude deixada",
                              "excluir recusado", "aberto da lista principal", "responsável: unidade regional",
                              "&Novo do afloramento", "login"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }

    void semLeituraForaDoPasso()
    {
        QFETCH(QString, nome);
        frmAfloramento *a = nullptr;
        const Estrada e = estrada(nome, a);
        QVERIFY(e.prepara && e.anda);
        e.prepara();
        QVERIFY(a || !e.naJanela);
        rec->limpa();
        // The delete's question answered "No": nothing goes.
        rec->responde(MsgResposta::Nao);
        {
            const ForaDoPasso fora;
            e.anda();
            QVERIFY2(ForaDoPasso::lista().isEmpty(), qPrintable(ForaDoPasso::lista().join(QLatin1Char('\n'))));
        }
    }

    // The most used rules given up at the wait box's "Cancelar": the combo
    // goes back to its choice before the key or click, what depends on it
    // stays as it was (never the municipalities of another state, never
    // another method's error), no box, nothing stored; with the file free
    // again the same key or click does what it always did.
    void desistenciaDeixaComoEstava_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("estado") << QStringLiteral("estado");
        QTest::newRow("método") << QStringLiteral("método");
        QTest::newRow("centro de custo digitado") << QStringLiteral("centro de custo digitado");
    }

    void desistenciaDeixaComoEstava()
    {
        QFETCH(QString, nome);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 100);
        frmAfloramento *a = nullptr;
        const Estrada e = estrada(nome, a);
        QVERIFY(e.prepara && e.anda);
        e.prepara();
        QVERIFY(a && a->emEdicao());
        const QStringList antes = quadro(a);
        const QStringList gravados = linhasGuardadas(cnPrincipal, kAfloramentos);
        rec->limpa();
        {
            OutroUsuario outro(cnPrincipal.path());
            CancelaEsperas cancela;
            e.anda();
            QCOMPARE(cancela.vezes, 1);
            QVERIFY(outro.segurando());
        }
        QCOMPARE(quadro(a), antes);
        QVERIFY(a->emEdicao());
        SEM_CAIXAS(*rec);
        QCOMPARE(linhasGuardadas(cnPrincipal, kAfloramentos), gravados);
        // The file free: the same road reads and shows.
        e.anda();
        QVERIFY(quadro(a) != antes);
        SEM_CAIXAS(*rec);
    }
};

BRELVO_TEST_MAIN(TstLeituraAfloramento)
#include "tst_leitura_afloramento.moc"
