// A name typed into a list, the keys made by the X server as the user's
// are: the outcrop's "Datum*" ("1 - SAD-69") and the contact's "Rocha 2*"
// ("202  Filito  2  21  Cota:905") select the entry with a word of its name
// beginning with it ("fil", "s" selected nothing and the save then asked for
// the field); names are read accents and case aside ("sao jo" in
// "Município" and "superintendencia regional de belo" in the thin section's
// "Local de armazenamento" picked Sabará and Belém); a text that then finds
// nothing puts the list back as it was before it, marked, never a
// half-match. A contact whose rocks were chosen by name is saved. The keys
// reach the list also when the window manager left the X server's keyboard
// on the window the contact's modal window blocks (they were dropped while
// the contact showed as active). After "&Alterar" the keys typed into the
// substance's list start a new search (they went after "Minério de ferro",
// which turned red).
//
// The executable runs itself once per screen size on a display of its own
// (Xvfb and the window manager BRELVO_DESKTOP names).

#include "ApoioEstradas.h"
#include "ApoioPercurso.h"
#include "ApoioTeclado.h"
#include "EntradaX.h"
#include "QuadroX.h"
#include "TelaVirtual.h"
#include "frmClasPetro.h"
#include "frmContato.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Substancia.h"

#include <QPointer>

using namespace percurso_teste;

namespace {

// The list given the keyboard in its window, the window given it by the
// window system; then the keys typed through the X server (with its keyboard
// on `tecladoEm` when given), and what the list shows once they have all
// come (or the failure).
QString digitaNaLista(LookupCombo *c, const QString &teclas, const QString &esperado, bool marcada,
                      QWidget *tecladoEm = nullptr, bool ondeAJanelaPos = false)
{
    QPointer<LookupCombo> p(c);
    // Given by the window itself (a mode switch), or by the test.
    if (!ondeAJanelaPos) {
        c->window()->activateWindow();
        c->setFocus(Qt::TabFocusReason);
    }
    if (!passeio::espera([&] { return p && QGuiApplication::focusWindow() == c->window()->windowHandle()
                                      && QApplication::focusWidget() == c; },
                         15000))
        return QStringLiteral("a lista não recebeu o teclado: ") + ondeEsta();
    if (!(tecladoEm ? entrada_x::digitaEm(xcb_window_t(tecladoEm->winId()), teclas) : entrada_x::digita(teclas)))
        return QStringLiteral("sem tecla para \"%1\"").arg(teclas);
    const auto mostra = [&] {
        return p ? QStringLiteral("\"%1\"%2").arg(p->escolhido() ? p->currentText() : QString(),
                                                   p->semCorrespondencia() ? QStringLiteral(" marcada") : QString())
                 : QStringLiteral("(fechada)");
    };
    const QString quer = QStringLiteral("\"%1\"%2").arg(esperado, marcada ? QStringLiteral(" marcada") : QString());
    if (!passeio::espera([&] { return mostra() == quer; }, 10000))
        return QStringLiteral("\"%1\" digitado: a lista mostra %2, esperado %3 (%4)").arg(teclas, mostra(), quer, ondeEsta());
    return QString();
}

} // namespace

class TstListasDigitadas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciadorSeHouver(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // A list's keys make one search while they come within the keyboard
        // interval: a busy machine must not split the name.
        QApplication::setKeyboardInputInterval(600000);
    }
    void init() { iniciaPercurso(); }
    void cleanup() { encerraPercurso(); }
    void nomeDigitado_data();
    void nomeDigitado();
};

void TstListasDigitadas::nomeDigitado_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<bool>("noAbridor"); // the X server's keyboard on the window the list's blocks
    QTest::newRow("Datum, s") << "Datum" << "s" << "1 - SAD-69" << false << false;
    QTest::newRow("Datum, cor") << "Datum" << "cor" << "2 - Córrego Alegre" << false << false;
    QTest::newRow("Datum, 3 pelo código") << "Datum" << "3" << "3 - WGS-84" << false << false;
    // No entry begins "wx": none chosen, as before the keys.
    QTest::newRow("Datum, wx") << "Datum" << "wx" << "" << true << false;
    QTest::newRow("Rocha 2, fil") << "Rocha 2" << "fil" << "202  Filito  2  21  Cota:905" << false << false;
    QTest::newRow("Rocha 2, quartzo") << "Rocha 2" << "quartzo" << "301  Veio de quartzo  3  31  Cota:905" << false << false;
    QTest::newRow("Rocha 2, filx") << "Rocha 2" << "filx" << "" << true << false;
    QTest::newRow("Rocha 2, fil, teclado na lista de contatos")
        << "Rocha 2" << "fil" << "202  Filito  2  21  Cota:905" << false << true;
    // AR-0002 lies in Itabirito, MG.
    QTest::newRow("Município, sao jo") << "Município" << "sao jo" << "São João Batista do Glória" << false << false;
    QTest::newRow("Município, sao g") << "Município" << "sao g" << "São Geraldo" << false << false;
    QTest::newRow("Município, sao x: fica Itabirito") << "Município" << "sao x" << "Itabirito" << true << false;
    QTest::newRow("Local de armazenamento, superintendencia regional de belo")
        << "Local de armazenamento" << "superintendencia regional de belo"
        << "Superintendência Regional de Belo Horizonte" << false << false;
    // The demo section's stored place stays.
    QTest::newRow("Local de armazenamento, superintendencia regional de belx")
        << "Local de armazenamento" << "superintendencia regional de belx" << "Escritório Central" << true << false;
    QTest::newRow("Substância depois de Alterar, prata") << "Substância" << "prata" << "Prata" << false << false;
}

void TstListasDigitadas::nomeDigitado()
{
    QFETCH(QString, lista);
    QFETCH(QString, teclas);
    QFETCH(QString, esperado);
    QFETCH(bool, marcada);
    QFETCH(bool, noAbridor);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    if (lista == QLatin1String("Local de armazenamento")) {
        frmIncluir_Petro *registro = registraAmostraDemo();
        QVERIFY(registro);
        clica(registro->cmdClasPetro);
        QPointer<frmClasPetro> lamina = Forms::loaded<frmClasPetro>();
        QVERIFY(lamina && lamina->isVisible());
        if (!lamina->emEdicao())
            clica(lamina->cmdEdit); // the demo's stored section
        QVERIFY(lamina && lamina->emEdicao());
        const QString erro = digitaNaLista(lamina->cbArmSecao, teclas, esperado, marcada);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        return;
    }
    if (lista == QStringLiteral("Substância")) {
        QPointer<frmIncluir_Substancia> sub = abreSubstanciaDemo(QStringLiteral("AR-0001"), QStringLiteral("Principal"));
        QVERIFY(sub);
        QCOMPARE(sub->cbSubstancia->currentText(), QStringLiteral("Minério de ferro"));
        // Beside its list, which some window managers leave the keyboard to
        // (metacity refuses the program's own request): a click on it, on a
        // box it shows disabled, as the user would.
        sub->activateWindow();
        if (!passeio::espera([&] { return !sub || QGuiApplication::focusWindow() == sub->windowHandle(); }, 2000) && sub)
            QVERIFY(entrada_x::clique(sub->txtCodSubst->mapToGlobal(sub->txtCodSubst->rect().center())));
        if (const QString e = comoAssentou(sub); !e.isEmpty())
            QFAIL(qPrintable(e));
        // "&Alterar" clicked as the user does; the window puts the keyboard in the list.
        QVERIFY(clicaNoServidor(sub->cmdEdit));
        QVERIFY(passeio::espera([&] { return !sub || (sub->emEdicao() && QApplication::focusWidget() == sub->cbSubstancia); },
                                10000));
        const QString erro = digitaNaLista(sub->cbSubstancia, teclas, esperado, marcada, nullptr, true);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        if (sub)
            clica(sub->cmdCancel);
        return;
    }
    // AR-0002: a filite and a quartz vein.
    qint64 aflo = 0;
    QPointer<frmAfloramento> o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
    QVERIFY(o);
    o->mostra();
    if (lista == QLatin1String("Datum") || lista == QStringLiteral("Município")) {
        clica(o->cmdEdit);
        QVERIFY(o->emEdicao());
        if (lista == QLatin1String("Datum"))
            o->cbDatum->setCurrentIndex(-1); // none chosen yet
        const QString erro = digitaNaLista(lista == QLatin1String("Datum") ? o->cbDatum : o->cbMunicipio, teclas,
                                           esperado, marcada);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        clica(o->cmdCancel);
        return;
    }
    QCOMPARE(lista, QStringLiteral("Rocha 2"));
    clica(o->cmdContato);
    QPointer<frmContato> l = Forms::loaded<frmContato>();
    QVERIFY(l && l->isVisible());
    const qint64 antes = cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_RELACAO_CONTATO"))->toLongLong();
    QString erro = QStringLiteral("o contato não abriu");
    bool salvou = false, aberta = false;
    quandoAberta<frmIncluir_Contato>(
        [&](frmIncluir_Contato *f) {
            QPointer<frmIncluir_Contato> pf(f);
            erro = digitaNaLista(f->cbRocha2, teclas, esperado, marcada, noAbridor ? l.data() : nullptr);
            if (erro.isEmpty() && pf && !marcada) {
                // The other rock and a contact type, and the save takes the name's choice.
                f->cbContato->setCurrentIndex(0);
                f->cbRocha1->setCurrentIndex(f->cbRocha2->currentIndex() == 0 ? 1 : 0);
                salvou = f->Confirmar();
            }
            if (pf)
                passeio::fecha(pf);
        },
        &aberta);
    l->Incluir();
    QVERIFY(aberta);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    if (!marcada) {
        QVERIFY2(salvou, qPrintable(rec.textos().join(QLatin1Char('|'))));
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_RELACAO_CONTATO"))->toLongLong(), antes + 1);
    }
    SEM_CAIXAS(rec);
}

int main(int argc, char **argv) { return na_tela::principal<TstListasDigitadas>(argc, argv, 300000, "Totals"); }

#include "tst_listas_digitadas_xvfb.moc"
