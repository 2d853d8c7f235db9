// A name typed into a list whose entries begin with a code, the keys made
// by the X server as the user's are: the outcrop's "Datum*" ("1 - SAD-69")
// and the contact's "Rocha 2*" ("202  Filito  2  21  Cota:905") select the
// entry with a word of its name beginning with it ("fil", "s" selected
// nothing and the save then asked for the field); a key that then finds
// nothing leaves the entry and marks the list. A contact whose rocks were
// chosen by name is saved. The keys reach the list also when the window
// manager left the X server's keyboard on the window the contact's modal
// window blocks (they were dropped while the contact showed as active).
//
// The executable runs itself once per screen size on a display of its own
// (Xvfb and the window manager BRELVO_DESKTOP names).

#include "ApoioEstradas.h"
#include "ApoioPercurso.h"
#include "EntradaX.h"
#include "QuadroX.h"
#include "TelaVirtual.h"
#include "frmContato.h"

#include <QPointer>

using namespace percurso_teste;

namespace {

QString ondeEsta()
{
    const QWindow *j = QGuiApplication::focusWindow();
    const QWidget *w = QApplication::focusWidget();
    return QStringLiteral("janela %1, controle %2")
        .arg(j ? j->title() : QStringLiteral("nenhuma"), w ? w->objectName() : QStringLiteral("nenhum"));
}

// The list given the keyboard in its window, the window given it by the
// window system; then the keys typed through the X server (with its keyboard
// on `tecladoEm` when given), and what the list shows once they have all
// come (or the failure).
QString digitaNaLista(LookupCombo *c, const QString &teclas, const QString &esperado, bool marcada,
                      QWidget *tecladoEm = nullptr)
{
    QPointer<LookupCombo> p(c);
    c->window()->activateWindow();
    c->setFocus(Qt::TabFocusReason);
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
    QTest::newRow("Datum, wx") << "Datum" << "wx" << "3 - WGS-84" << true << false;
    QTest::newRow("Rocha 2, fil") << "Rocha 2" << "fil" << "202  Filito  2  21  Cota:905" << false << false;
    QTest::newRow("Rocha 2, quartzo") << "Rocha 2" << "quartzo" << "301  Veio de quartzo  3  31  Cota:905" << false << false;
    QTest::newRow("Rocha 2, filx") << "Rocha 2" << "filx" << "202  Filito  2  21  Cota:905" << true << false;
    QTest::newRow("Rocha 2, fil, teclado na lista de contatos")
        << "Rocha 2" << "fil" << "202  Filito  2  21  Cota:905" << false << true;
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
    // AR-0002: a filite and a quartz vein.
    qint64 aflo = 0;
    QPointer<frmAfloramento> o = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
    QVERIFY(o);
    o->mostra();
    if (lista == QLatin1String("Datum")) {
        clica(o->cmdEdit);
        QVERIFY(o->emEdicao());
        o->cbDatum->setCurrentIndex(-1); // none chosen yet
        const QString erro = digitaNaLista(o->cbDatum, teclas, esperado, marcada);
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
