// How a window is left: Escape never closes one, whatever its kind or mode;
// a hub is its opener's child, so closing the opener closes the hub and its
// editor first, asking about what was typed there.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "JanelasTeste.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace {
// Fixture built anew by init for every test and row and destroyed by cleanup, so each test gets
// its own folder, message recorder, test tables and current-outcrop source.
struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        criaTabelasTeste();
        setFonteAfloramentoAtual([] { return AfloramentoAtual{1, QStringLiteral("Serra Azul")}; });
        // Replaces the end-of-program action with one that does nothing, so unloading every window
        // in a test runs no end-of-program step.
        Forms::setFimDoPrograma([] {});
    }
    ~Ambiente()
    {
        // Windows are unloaded first, then deferred deletes are flushed, so none outlive this
        // fixture or reach the next test's.
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFonteAfloramentoAtual({});
    }
};

// Inserts one item owned by 1 and returns its generated key; both tests open windows over it.
qint64 insereItem()
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_ITEM (COD_DONO, COD_TIPO, NOME, COTA, QTD, ATIVO) "
                                    "VALUES (1, 1, 'Primeiro', '10.5', 7, 'S')"));
    return cnPrincipal.lastInsertId();
}

frmTeste_Item &abreItem(qint64 pk)
{
    // The key goes through a static, so it must be set before Forms::get builds the window.
    frmTeste_Item::pk = pk;
    frmTeste_Item &f = Forms::get<frmTeste_Item>();
    f.txtCod->setText(QStringLiteral("1"));
    f.txtToponimia->setText(QStringLiteral("Serra Azul"));
    f.mostra();
    return f;
}

// The hub over the stored item, and its note editor with a text typed.
frmTeste_Nota &notaDigitada(frmTeste_Hub *&hub)
{
    // Statics again set before each Forms::get, as in abreItem.
    frmTeste_Hub::dono = 1;
    frmTeste_Nota::dono = 1;
    hub = &Forms::get<frmTeste_Hub>();
    hub->mostra();
    frmTeste_Nota::pk = -1;
    frmTeste_Nota::acao = -1;
    frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
    n.mostra();
    n.txtTexto->setFocus();
    // Typing into the focused editor leaves typing pending, which hubFechaComSeuAbridor checks
    // with digitacaoPendente.
    QTest::keyClicks(n.txtTexto, QStringLiteral("Veio de quartzo"));
    return n;
}
} // namespace

class TstSaidaJanelas : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }
    void escapeNuncaFecha_data();
    void escapeNuncaFecha();
    void hubFechaComSeuAbridor();
};

void TstSaidaJanelas::escapeNuncaFecha_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("registro navegando") << "registro";
    QTest::newRow("registro com digitação") << "digitado";
    QTest::newRow("lista") << "lista";
    QTest::newRow("hub") << "hub";
    QTest::newRow("editor do hub com digitação") << "editor";
}

// Each row opens one window, sends Escape twice (to its focused control, then to the window), and
// expects the window still loaded and visible, no message shown and any typed text unchanged.
void TstSaidaJanelas::escapeNuncaFecha()
{
    QFETCH(QString, janela);
    Form *f = nullptr;
    QLineEdit *digitada = nullptr;
    const qint64 item = insereItem();
    if (janela == QLatin1String("registro")) {
        f = &abreItem(item);
    } else if (janela == QLatin1String("digitado")) {
        frmTeste_Item &r = abreItem(-1);
        r.txtNome->setFocus();
        QTest::keyClicks(r.txtNome, QStringLiteral("Basalto fresco"));
        f = &r;
        digitada = r.txtNome;
    } else if (janela == QLatin1String("lista")) {
        frmTeste_Lista &l = Forms::get<frmTeste_Lista>();
        l.txtCodBrelvo->setText(QStringLiteral("1"));
        l.mostra();
        f = &l;
    } else {
        frmTeste_Hub *hub = nullptr;
        frmTeste_Nota &n = notaDigitada(hub);
        if (janela == QLatin1String("hub")) {
            // The editor's typing is dropped and the editor unloaded first, so the hub alone is
            // tested, with nothing pending.
            n.descartaDigitacao();
            n.unload();
            f = hub;
        } else {
            f = &n;
            digitada = n.txtTexto;
        }
    }
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QString texto = digitada ? digitada->text() : QString();
    // Escape goes to the focused widget only when it lies inside this window; otherwise it goes to
    // the window itself.
    QWidget *alvo = QApplication::focusWidget() && QApplication::focusWidget()->window() == f
                        ? QApplication::focusWidget()
                        : static_cast<QWidget *>(f);
    QTest::keyClick(alvo, Qt::Key_Escape);
    QTest::keyClick(f, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(f->carregada());
    QVERIFY(f->isVisible());
    QCOMPARE(amb->rec.textos(), QStringList());
    if (digitada)
        QCOMPARE(digitada->text(), texto);
}

void TstSaidaJanelas::hubFechaComSeuAbridor()
{
    const qint64 item = insereItem();
    frmTeste_Item &r = abreItem(item);
    frmTeste_Hub *hub = nullptr;
    frmTeste_Nota &n = notaDigitada(hub);
    QCOMPARE(hub->janelaMae(), static_cast<Form *>(&r));
    QVERIFY(n.digitacaoPendente());
    // QPointer turns null when its window is destroyed, so the checks below cannot read a deleted
    // window.
    QPointer<Form> pr = &r, ph = hub, pn = &n;

    // Cancel keeps the whole chain, the text as typed.
    amb->rec.responde(MsgResposta::Cancelar);
    // Unloading the opener reaches the editor through the hub and asks one question; Cancel keeps
    // all three windows loaded.
    r.unload();
    QCOMPARE(amb->rec.textos(), QStringList{frase::sairSemGravar});
    QVERIFY(pr && pr->carregada());
    QVERIFY(ph && ph->carregada());
    QVERIFY(pn && pn->carregada());
    QCOMPARE(n.txtTexto->text(), QStringLiteral("Veio de quartzo"));

    // OK: editor, hub, then the opener; nothing saved.
    amb->rec.limpa();
    // The same question is asked again; afterwards none of the three windows is loaded, and the
    // count of zero in TT_NOTA shows the typed note was never saved.
    r.unload();
    QCOMPARE(amb->rec.textos(), QStringList{frase::sairSemGravar});
    QVERIFY(!Forms::isLoaded<frmTeste_Nota>());
    QVERIFY(!Forms::isLoaded<frmTeste_Hub>());
    QVERIFY(!Forms::isLoaded<frmTeste_Item>());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM TT_NOTA"))->toInt(), 0);
}

QTEST_MAIN(TstSaidaJanelas)
#include "tst_saida_janelas.moc"
