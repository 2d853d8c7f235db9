// Every window the demo's roads reach, in each mode it comes in or is put
// in (a stored row browsed, "&Alterar", a new row): every access key it
// draws, pressed as a user presses it, presses the control it is drawn
// under and nothing else, and never reaches a delete (LetrasDaJanela.h).
// And the rock record's "&Petrografia" beside "A&pagar": its letter, then
// Return on whatever comes, never deletes the rock.

#include "AplicacaoDeTeste.h"
#include "ApoioEstradas.h"
#include "Atalhos.h"
#include "CaixasReais.h"
#include "LetrasDaJanela.h"
#include "PasseioJanelas.h"
#include "RecordWindow.h"
#include "frmIncluir_Rochas.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <algorithm>

using namespace percurso_teste;

namespace {

class Conferencia {
public:
    QStringList falhas;
    QSet<QString> vistas; // "window [mode]" pressed through
    int janelas = 0;
    int letras = 0;
    QMap<QString, QSet<QString>> movidas; // window -> "declared -> shown [mode]"

    // A window as the walk brings it; a record window browsing a stored row
    // also in edit mode, and one on a new row as it came.
    void confere(Form *f, const QString &estrada)
    {
        ++janelas;
        auto *r = dynamic_cast<RecordWindow *>(f);
        if (!r) {
            anota(f, QStringLiteral("janela"), estrada);
            return;
        }
        QPointer<RecordWindow> p(r);
        anota(r, r->emEdicao() ? (r->emNovoRegistro() ? QStringLiteral("novo") : QStringLiteral("edição"))
                               : QStringLiteral("navegação"),
              estrada);
        if (!p || p->emEdicao() || !p->cmdEdit->isVisible() || !p->cmdEdit->isEnabled())
            return;
        bool editando = false;
        passeio::comModaisFechados([&] { editando = passeio::poeEmEdicao(p); });
        if (!p || !editando)
            return;
        anota(p, QStringLiteral("edição"), estrada);
        passeio::comModaisFechados([&] { passeio::cancelaEdicao(p); });
    }

private:
    void anota(Form *f, const QString &modo, const QString &estrada)
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        f->activateWindow();
        const QString onde = QStringLiteral("%1 [%2] (%3)").arg(f->nome(), modo, estrada);
        if (!passeio::espera([&] { return f->isActiveWindow(); }, 5000)) {
            falhas << onde + QStringLiteral(": a janela não ficou ativa");
            return;
        }
        vistas.insert(QStringLiteral("%1 [%2]").arg(f->nome(), modo));
        for (const QList<QWidget *> &ws : letras::porLetra(f))
            for (QWidget *w : ws) {
                ++letras;
                const QString declarada = atalhos::legendaDeclarada(w);
                if (declarada != letras::legendaDe(w))
                    movidas[f->nome()].insert(QStringLiteral("%1 -> %2 [%3]").arg(declarada, letras::legendaDe(w), modo));
            }
        falhas << letras::confere(f, onde);
    }
};

} // namespace


class TstAtalhosJanelas : public QObject {
    Q_OBJECT
    PasseioConferido<Conferencia> m_p;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { encerraPercurso(); }
    void afloramento_data();
    void afloramento();
    void petrografia();
    void recurso();
    void principalELogin();
    void janelasVistas();
    void petrografiaNaoApagaRocha();
};

void TstAtalhosJanelas::initTestCase()
{
    m_p.inicia();
}

void TstAtalhosJanelas::cleanupTestCase()
{
    m_p.encerra();
}

void TstAtalhosJanelas::afloramento_data()
{
    linhasDosAfloramentos();
}

// A demo outcrop, its "&Novo", and every window it leads to.
void TstAtalhosJanelas::afloramento()
{
    QFETCH(QString, campo);
    m_p.percorre([&](passeio::PasseioJanelas &p) { return passeiaAfloramento(p, campo); });
}

// The petrographic register, the thin section beside it, and everything the
// section leads to.
void TstAtalhosJanelas::petrografia()
{
    m_p.percorre([](passeio::PasseioJanelas &p) { return passeiaPetrografia(p); });
}

// A mine stored for an outcrop, and everything it leads to.
void TstAtalhosJanelas::recurso()
{
    m_p.percorre(passeiaRecurso);
}

// The windows before the outcrop's: the login and the main list.
void TstAtalhosJanelas::principalELogin()
{
    m_p.percorre([this](passeio::PasseioJanelas &) {
        frmLogin &l = Forms::get<frmLogin>();
        l.show();
        m_p.conf->confere(&l, QStringLiteral("login"));
        l.hide();
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QStringLiteral("206232130");
        frmMain &m = Forms::get<frmMain>();
        m.mostra();
        m_p.conf->confere(&m, QStringLiteral("lista principal"));
        return true;
    });
}

// The walk pressed through the windows, in every mode, the rock's and the
// resource's (letters asked for twice) among them.
void TstAtalhosJanelas::janelasVistas()
{
    QStringList vistas(m_p.conf->vistas.begin(), m_p.conf->vistas.end());
    vistas.sort();
    qInfo("%d janelas, %d letras: %s", m_p.conf->janelas, m_p.conf->letras, qPrintable(vistas.join(QStringLiteral("; "))));
    for (auto it = m_p.conf->movidas.cbegin(); it != m_p.conf->movidas.cend(); ++it) {
        QStringList m(it.value().begin(), it.value().end());
        m.sort();
        qInfo("%s: %s", qPrintable(it.key()), qPrintable(m.join(QStringLiteral("; "))));
    }
    QVERIFY(m_p.conf->janelas >= 60);
    for (const char *v : {"frmLogin [janela]", "frmMain [janela]", "frmIncluir_Rochas [navegação]", "frmIncluir_Rochas [edição]", "frmIncluir_Rochas [novo]",
                          "frmIncluir_Recursos [navegação]", "frmIncluir_Recursos [edição]", "frmAfloramento [edição]",
                          "frmIncluir_Petro [navegação]", "frmClasPetro [navegação]"})
        QVERIFY2(m_p.conf->vistas.contains(QString::fromUtf8(v)), v);
}

// The first rock of a demo outcrop with two (its delete in reach): the letter "&Petrografia" draws, then Return on whatever came up,
// as quick hands do. The petrographic register comes, and the rock stays.
void TstAtalhosJanelas::petrografiaNaoApagaRocha()
{
    PastaTeste pasta(true, true);
    iniciaPercurso();
    CaixasReais caixas; // a box that comes is answered by Return
    qint64 aflo = 0;
    frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
    QVERIFY(o);
    clica(o->cmdRochas);
    frmRochas *rochas = Forms::loaded<frmRochas>();
    QVERIFY(rochas && rochas->grid->rows() > 2);
    const qint64 rocha = rochas->grid->textMatrix(1, 1).toLongLong();
    duploClique(rochas->grid, 1);
    frmIncluir_Rochas *r = Forms::loaded<frmIncluir_Rochas>();
    QVERIFY(r && r->isVisible());
    QVERIFY(r->cmdDelete->isVisible() && r->cmdDelete->isEnabled());
    auto guardada = [rocha] {
        return cnPrincipal.scalar(QStringLiteral("SELECT COUNT(*) FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"), {rocha})
            ->toLongLong();
    };
    QCOMPARE(guardada(), 1);
    r->activateWindow();
    QVERIFY(passeio::espera([r] { return r->isActiveWindow(); }, 5000));
    const QString letra = letras::letraDesenhada(r->cmdPetro->text());
    QVERIFY(!letra.isEmpty());
    QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : r;
    QTest::keyClick(foco, Qt::Key(QKeySequence(letra)[0].key()), Qt::AltModifier);
    auto petro = [] {
        auto *p = Forms::loaded<frmIncluir_Petro>();
        return p && p->isVisible() ? p : nullptr;
    };
    QVERIFY(passeio::espera([&] { return petro() || !caixas.caixas.isEmpty(); }, 10000));
    if (frmIncluir_Petro *p = petro()) {
        QVERIFY(passeio::espera([p] { return p->isActiveWindow(); }, 5000));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p, Qt::Key_Return);
    }
    QVERIFY(passeio::espera([] { return !QApplication::activeModalWidget(); }, 10000));
    QCOMPARE(guardada(), 1);
    // The register, or its word that the rock lacks a petrographic sample;
    // never the delete's question.
    const QString textos = caixas.textos().join(QLatin1Char('\n'));
    QVERIFY2(!textos.contains(QLatin1String("excluir")), qPrintable(textos));
    QVERIFY(petro() || textos.contains(QStringLiteral("Petrográfica")));
}

BRELVO_TEST_MAIN(TstAtalhosJanelas)
#include "tst_atalhos_janelas.moc"
