// Nothing typed is lost when a window goes with its parent: the road of the
// thin-section register beside the petrographic register and the mesoscopy
// it hid, and every window that closes or hides children (outcrop, rock list,
// petrographic register, resource, hubs) with a child holding typed text.
// The parent's "&Sair" asks the question the child asks when the user closes
// it; "Cancel" keeps both with the text; "OK" closes both and stores nothing.

#include "AplicacaoDeTeste.h"
#include "ApoioPercurso.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "Form.h"
#include "Grid.h"
#include "LookupCombo.h"
#include "RecordWindow.h"
#include "frmAfloramento.h"
#include "frmClasPetro.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Rochas.h"
#include "frmIncluir_Substancia.h"
#include "frmRochas.h"
#include "frmRochas_Complementos.h"
#include "frmRochas_TexturasdaRocha.h"
#include "frmSubstancia.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace percurso_teste;

namespace {
int conta(db::Connection &cn, const QString &sql, const db::Params &p = {})
{
    const auto v = cn.scalar(sql, p);
    return v ? v->toInt() : -1;
}

// The demo granite's register on its sample, registered now.
frmIncluir_Petro *registroDoGranito(qint64 *amostra)
{
    qint64 aflo = 0, granito = 0;
    frmIncluir_Rochas *rocha = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &granito);
    if (!rocha)
        return nullptr;
    clica(rocha->cmdPetro);
    frmIncluir_Petro *r = Forms::loaded<frmIncluir_Petro>();
    if (!r || !escolhe(r->cbAmColetada, QStringLiteral("AR-0006-A (Granito)")))
        return nullptr;
    clica(r->cmdSalvar);
    *amostra = frmIncluir_Petro::pk;
    return r;
}

// What one road left open: the window whose "&Sair" is pressed, the child
// with text typed in it, the text as the box shows it, and what is stored.
struct Estrada {
    Form *pai = nullptr;
    RecordWindow *filha = nullptr;
    std::function<QString()> digitado;
    std::function<int()> gravados; // rows or values the typing would change
    QString esperado;              // the box's text after typing
};
} // namespace

class TstPercursoDigitado : public QObject {
    Q_OBJECT

private slots:
    void init() { iniciaPercurso(); }
    void cleanup() { encerraPercurso(); }
    void mesoscopiaAtrasDoRegistro();
    void fecharAFilha();
    void paiComFilhaDigitada_data();
    void paiComFilhaDigitada();
    void hubComEditorDigitado();
};

void TstPercursoDigitado::mesoscopiaAtrasDoRegistro()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    qint64 amostra = 0;
    frmIncluir_Petro *registro = registroDoGranito(&amostra);
    QVERIFY(registro);
    SEM_CAIXAS(rec);
    // The thin-section register beside, then "&Mesoscopia", which hides the register.
    clica(registro->cmdClasPetro);
    frmClasPetro *lamina = Forms::loaded<frmClasPetro>();
    QVERIFY(lamina && lamina->isVisible());
    clica(registro->cmdMesoscopia);
    frmIncluir_Meso *meso = Forms::loaded<frmIncluir_Meso>();
    QVERIFY(meso && meso->isVisible() && meso->emEdicao());
    QTest::keyClicks(meso->txtTam, QStringLiteral("12.5"));
    QCOMPARE(meso->txtTam->text(), QStringLiteral("12,5"));
    // The thin-section register closes: the register comes back.
    clica(lamina->cmdSair);
    QVERIFY(!Forms::isLoaded<frmClasPetro>());
    QVERIFY(registro->isVisible());
    SEM_CAIXAS(rec);

    // The register's "&Sair": the question; Cancel keeps both and the size.
    rec.responde(MsgResposta::Cancelar);
    clica(registro->cmdSair);
    QCOMPARE(rec.textos(), QStringList{frase::sairSemGravar});
    QCOMPARE(Forms::loaded<frmIncluir_Petro>(), registro);
    QCOMPARE(Forms::loaded<frmIncluir_Meso>(), meso);
    QVERIFY(meso->isVisible() && meso->emEdicao());
    QCOMPARE(meso->txtTam->text(), QStringLiteral("12,5"));

    // Asked again, OK: both close, nothing of the mesoscopy stored, the rock is back.
    rec.limpa();
    clica(registro->cmdSair);
    QCOMPARE(rec.textos(), QStringList{frase::sairSemGravar});
    QVERIFY(!Forms::isLoaded<frmIncluir_Meso>());
    QVERIFY(!Forms::isLoaded<frmIncluir_Petro>());
    QCOMPARE(conta(cnPetrografia, QStringLiteral("SELECT COUNT(*) FROM PET_MESOSCOPIA WHERE COD_AMOSTRA = ?1"), {amostra}),
             0);
    frmIncluir_Rochas *rocha = Forms::loaded<frmIncluir_Rochas>();
    QVERIFY(rocha && rocha->isVisible());
}

void TstPercursoDigitado::fecharAFilha()
{
    // The user's own close asks the same question, only when something was
    // typed: a new row left untouched, or a touch that changed nothing, closes
    // at once.
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    qint64 amostra = 0;
    frmIncluir_Petro *registro = registroDoGranito(&amostra);
    QVERIFY(registro);
    clica(registro->cmdMesoscopia);
    frmIncluir_Meso *meso = Forms::loaded<frmIncluir_Meso>();
    QVERIFY(meso && meso->emEdicao());
    clica(meso->cmdSair);
    SEM_CAIXAS(rec);
    QVERIFY(!Forms::isLoaded<frmIncluir_Meso>());

    clica(registro->cmdMesoscopia);
    meso = Forms::loaded<frmIncluir_Meso>();
    QTest::keyClicks(meso->txtTam, QStringLiteral("3"));
    QTest::keyClick(meso->txtTam, Qt::Key_Backspace);
    QVERIFY(!meso->digitacaoPendente());
    clica(meso->cmdSair);
    SEM_CAIXAS(rec);
    QVERIFY(!Forms::isLoaded<frmIncluir_Meso>());

    clica(registro->cmdMesoscopia);
    meso = Forms::loaded<frmIncluir_Meso>();
    QTest::keyClicks(meso->txtTam, QStringLiteral("3"));
    rec.responde(MsgResposta::Cancelar);
    meso->close(); // the title-bar button
    QCOMPARE(rec.textos(), QStringList{frase::sairSemGravar});
    QCOMPARE(Forms::loaded<frmIncluir_Meso>(), meso);
    QCOMPARE(meso->txtTam->text(), QStringLiteral("3"));
    // "Cancela&r" leaves edit mode: nothing is pending any more.
    clica(meso->cmdCancel);
    rec.limpa();
    clica(meso->cmdSair);
    SEM_CAIXAS(rec);
    QVERIFY(!Forms::isLoaded<frmIncluir_Meso>());
}

void TstPercursoDigitado::paiComFilhaDigitada_data()
{
    QTest::addColumn<int>("caminho");
    QTest::addColumn<bool>("pergunta");
    QTest::newRow("registro petrográfico e lâmina") << 0 << true;
    QTest::newRow("registro petrográfico e mesoscopia") << 1 << true;
    QTest::newRow("afloramento, lista de rochas e rocha") << 2 << true;
    QTest::newRow("afloramento e recurso mineral") << 3 << true;
    // The substance list stays while its record is open: it brings the
    // record forward, no question, nothing closes.
    QTest::newRow("recurso, lista e substância") << 4 << false;
}

void TstPercursoDigitado::paiComFilhaDigitada()
{
    QFETCH(int, caminho);
    QFETCH(bool, pergunta);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    Estrada e;
    qint64 aflo = 0, chave = 0;
    switch (caminho) {
    case 0:
    case 1: {
        frmIncluir_Petro *registro = registroDoGranito(&chave);
        QVERIFY(registro);
        e.pai = registro;
        if (caminho == 0) {
            clica(registro->cmdClasPetro);
            auto *l = Forms::loaded<frmClasPetro>();
            QVERIFY(l && l->emEdicao());
            QTest::keyClicks(l->txtNotas, QStringLiteral("Lamina quebrada."));
            e.filha = l;
            e.digitado = [l] { return l->txtNotas->toPlainText(); };
            e.esperado = QStringLiteral("Lamina quebrada.");
            e.gravados = [chave] {
                return conta(cnPetrografia, QStringLiteral("SELECT COUNT(*) FROM PET_CADASTRO_LAMINA WHERE COD_AMOSTRA = ?1"),
                             {chave});
            };
        } else {
            clica(registro->cmdMesoscopia);
            auto *m = Forms::loaded<frmIncluir_Meso>();
            QVERIFY(m && m->emEdicao());
            QTest::keyClicks(m->txtTam, QStringLiteral("0.5"));
            e.filha = m;
            e.digitado = [m] { return m->txtTam->text(); };
            e.esperado = QStringLiteral("0,5");
            e.gravados = [chave] {
                return conta(cnPetrografia, QStringLiteral("SELECT COUNT(*) FROM PET_MESOSCOPIA WHERE COD_AMOSTRA = ?1"),
                             {chave});
            };
        }
        break;
    }
    case 2: {
        frmIncluir_Rochas *r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &chave);
        QVERIFY(r);
        e.pai = Forms::loaded<frmAfloramento>();
        clica(r->cmdEdit);
        redigita(r->txtCota, QStringLiteral("1234.5"));
        e.filha = r;
        e.digitado = [r] { return r->txtCota->text(); };
        e.esperado = QStringLiteral("1234,5");
        e.gravados = [chave] {
            return conta(cnPrincipal, QStringLiteral("SELECT COUNT(*) FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1 AND COTA LIKE '1234%'"),
                         {chave});
        };
        break;
    }
    case 3: {
        frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
        QVERIFY(o);
        clica(o->cmdRecMin);
        auto *r = Forms::loaded<frmIncluir_Recursos>();
        QVERIFY(r && r->emEdicao() && !o->isVisible());
        QTest::keyClicks(r->txtIdaMin, QStringLiteral("2090.5"));
        e.pai = o;
        e.filha = r;
        e.digitado = [r] { return r->txtIdaMin->text(); };
        e.esperado = QStringLiteral("2090,5");
        e.gravados = [aflo] {
            return conta(cnRecMin, QStringLiteral("SELECT COUNT(*) FROM RM_RECURSOSMINERAIS WHERE COD_AFLO = ?1"), {aflo});
        };
        break;
    }
    case 4: {
        frmAfloramento *o = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(o);
        clica(o->cmdRecMin);
        auto *r = Forms::loaded<frmIncluir_Recursos>();
        QVERIFY(r && !r->emEdicao());
        clica(r->cmdSubst);
        auto *l = Forms::loaded<frmSubstancia>();
        QVERIFY(l && l->isVisible());
        clica(l->cmdIncluir);
        auto *s = Forms::loaded<frmIncluir_Substancia>();
        QVERIFY(s && s->emEdicao());
        QTest::keyClicks(s->txtIdaMin, QStringLiteral("3.5"));
        chave = frmIncluir_Recursos::pk;
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = ?1");
        const int antes = conta(cnRecMin, sql, {chave});
        e.pai = r;
        e.filha = s;
        e.digitado = [s] { return s->txtIdaMin->text(); };
        e.esperado = QStringLiteral("3,5");
        e.gravados = [chave, sql, antes] { return conta(cnRecMin, sql, {chave}) - antes; };
        break;
    }
    }
    QVERIFY(e.pai && e.filha);
    QCOMPARE(e.digitado(), e.esperado);
    QVERIFY(e.filha->digitacaoPendente());
    rec.limpa();

    QPointer<Form> pai = e.pai;
    QPointer<RecordWindow> filha = e.filha;
    rec.responde(MsgResposta::Cancelar);
    e.pai->unload();
    QCOMPARE(rec.textos(), pergunta ? QStringList{frase::sairSemGravar} : QStringList());
    QVERIFY(pai && pai->carregada());
    QVERIFY(filha && filha->carregada() && filha->emEdicao());
    QVERIFY(filha->isVisible());
    QCOMPARE(e.digitado(), e.esperado);
    QCOMPARE(e.gravados(), 0);
    if (!pergunta)
        return;

    rec.limpa();
    e.pai->unload(); // OK
    QCOMPARE(rec.textos(), QStringList{frase::sairSemGravar});
    QVERIFY(!filha->carregada());
    QVERIFY(!pai->carregada());
    QCOMPARE(e.gravados(), 0);
    // Nothing of the chain is left loaded.
    for (Form *f : Forms::carregadas())
        QVERIFY2(f->janelaMae() != pai.data(), qPrintable(f->nome()));
}

void TstPercursoDigitado::hubComEditorDigitado()
{
    // A hub's editor is modal over it; were the hub to close under it, the
    // editor's typing is asked for the same way.
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    qint64 aflo = 0, rocha = 0;
    frmIncluir_Rochas *r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &rocha);
    QVERIFY(r);
    const int antes = conta(cnPrincipal, QStringLiteral("SELECT COUNT(*) FROM BV_ROCHA_X_TEXTURA WHERE COD_ROCHA_TEMP = ?1"),
                            {rocha});
    bool visto = false, mudou = false, perguntou = false, ficou = false, foram = false;
    quandoAberta<frmRochas_Complementos>([&](frmRochas_Complementos *h) {
        frmRochas_TexturasdaRocha::pk = -1;
        frmRochas_TexturasdaRocha::acao = -1;
        auto &t = Forms::get<frmRochas_TexturasdaRocha>();
        t.mostra();
        const int indice = t.cbTextura->currentIndex();
        t.cbTextura->setFocus();
        QTest::keyClick(t.cbTextura, Qt::Key_Down);
        mudou = t.cbTextura->currentIndex() != indice && t.digitacaoPendente();
        rec.responde(MsgResposta::Cancelar);
        h->unload();
        perguntou = rec.textos() == QStringList{frase::sairSemGravar};
        ficou = h->carregada() && t.carregada();
        rec.limpa();
        h->unload();
        foram = rec.textos() == QStringList{frase::sairSemGravar} && !Forms::isLoaded<frmRochas_TexturasdaRocha>()
                && !Forms::isLoaded<frmRochas_Complementos>();
        if (Forms::isLoaded<frmRochas_Complementos>())
            Forms::loaded<frmRochas_Complementos>()->hide();
    }, &visto);
    clica(r->cmdComplementos);
    QVERIFY(visto);
    QVERIFY(mudou);
    QVERIFY(perguntou);
    QVERIFY(ficou);
    QVERIFY(foram);
    QCOMPARE(conta(cnPrincipal, QStringLiteral("SELECT COUNT(*) FROM BV_ROCHA_X_TEXTURA WHERE COD_ROCHA_TEMP = ?1"), {rocha}),
             antes);
}

BRELVO_TEST_MAIN(TstPercursoDigitado)
#include "tst_percurso_digitado.moc"
