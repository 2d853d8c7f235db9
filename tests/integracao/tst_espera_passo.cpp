// A user's step (a save, a load, a list fill) that meets another user's
// lock waits as one, outside SQLite, on the real windows: what the windows'
// events start meanwhile (a window shown again, a second click) never runs
// inside the wait on the waiting connection, the bound covers the whole
// step, and a step that gave up leaves nothing that looks like a result.
// "Another user" is a second connection holding brelvo.db, let go from a
// timer of this thread.
#include "AplicacaoDeTeste.h"
#include "ApoioEspera.h"
#include "ApoioPercurso.h"
#include "CaixasReais.h"
#include "OutroPrograma.h"
#include "PrazoTeste.h"
#include "DanosBanco.h"
#include "EsperaBanco.h"
#include "frmMain.h"
#include "RegrasRocha.h"
#include "frmIncluir_Rochas.h"
#include "frmContato.h"
#include "Auxiliares.h"
#include "db/Borda.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>

using namespace percurso_teste;

namespace {

// A widget that reads in its own event handler: a posted or sent event of
// type User, or its show.
class Leitor : public QWidget {
public:
    std::function<void()> aoEvento;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User || e->type() == QEvent::Show)
            aoEvento();
        return QWidget::event(e);
    }
};

// A validator whose check reads, as a list-backed input's could.
class ValidadorQueLe : public db::ValidadorNaBorda {
public:
    std::function<void()> aoValidar;

protected:
    State valida(QString &, int &) const override
    {
        aoValidar();
        return Acceptable;
    }
};

} // namespace

class TstEsperaPasso : public QObject, CasoNaPasta {
    Q_OBJECT

private slots:
    void initTestCase() { iniciaPercurso(); }
    void init() { iniciaCaso(); }
    void cleanup() { encerraCaso(); }

    // During a save's wait the outcrop window is shown again (minimised and
    // restored, another window clicked and back): its activation read waits
    // for the save instead of failing on the waiting connection, and the
    // user's clicks meanwhile (a second "&Confirmar", which the save's end
    // turns into "&Novo") reach nothing.
    void eventosDuranteAGravacao_data()
    {
        QTest::addColumn<QString>("evento");
        QTest::newRow("mostrada de novo") << QStringLiteral("mostra");
        QTest::newRow("segundo clique") << QStringLiteral("clique");
    }

    void eventosDuranteAGravacao()
    {
        QFETCH(QString, evento);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(f);
        f->show();
        clica(f->cmdEdit);
        QVERIFY(f->emEdicao());
        redigita(f->txtToponimia, QStringLiteral("Serra do Curral Norte"));
        const qint64 afloramentos =
            cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toLongLong();

        auto outro = std::make_unique<OutroUsuario>(cnPrincipal.path());
        int eventos = 0;
        QTimer durante;
        durante.setInterval(150);
        connect(&durante, &QTimer::timeout, this, [&] {
            if (!f || ++eventos > 3)
                return;
            if (evento == QLatin1String("mostra")) {
                f->hide();
                f->show();
            } else {
                // Past the double-click interval: a click of its own.
                QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            }
        });
        durante.start();
        QTimer::singleShot(900, this, [&] { outro->solta(); });
        clica(f->cmdOK);
        durante.stop();
        outro.reset();
        QVERIFY(eventos >= 3);

        QVERIFY(f);
        // Saved once, no box, the window showing the saved row.
        QTRY_VERIFY(!dialogoEsperaBanco());
        QCOMPARE(rec->textos(), QStringList());
        QCOMPARE(toponimia(aflo), QStringLiteral("Serra do Curral Norte"));
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toLongLong(),
                 afloramentos);
        QVERIFY(!f->emEdicao());
        QCOMPARE(frmAfloramento::acao, -1);
        QCOMPARE(frmAfloramento::pk, aflo);
        QCOMPARE(f->txtToponimia->text(), QStringLiteral("Serra do Curral Norte"));
        // The activation asked while the save waited ran after it.
        const bool contatos =
            cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {aflo})
                ->toLongLong()
            >= 2;
        QCOMPARE(f->cmdContato->isEnabled(), contatos);
    }

    // A window opened behind a lock nobody lets go: its load's reads draw on
    // one bound, then one box that says nothing was read, and the window is
    // not shown (it would show nothing of the stored row).
    void cargaComUmLimite()
    {
        const QScopedValueRollback<int> limite(db::esperaLockMs, 1500);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
        const auto k = cnPrincipal.scalar(
            QStringLiteral("SELECT COD_AFLORAMENTO_TEMP FROM BV_CADASTRO_LOCALIZACAO WHERE AFLO_CAMPO = 'AR-0001'"));
        QVERIFY(k);
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QStringLiteral("206232130");
        OutroUsuario outro(cnPrincipal.path());
        frmAfloramento::acao = -1;
        frmAfloramento::pk = k->toLongLong();
        QElapsedTimer relogio;
        relogio.start();
        QPointer<frmAfloramento> f = &Forms::get<frmAfloramento>();
        const qint64 ms = relogio.elapsed();
        // Every read of the load waited on one clock: well under two bounds
        // (each read waiting its own bound takes many).
        QVERIFY2(ms < 2 * db::esperaLockMs, qPrintable(QString::number(ms)));
        QCOMPARE(rec->textos(),
                 QStringList{kMsgBancoOcupadoLeitura.arg(
                     QDir::toNativeSeparators(QFileInfo(cnPrincipal.path()).absoluteFilePath()))});
        QVERIFY(f);
        QVERIFY(f->naoLida());
        f->mostra();
        QVERIFY(f.isNull() || !f->isVisible());
        QTRY_VERIFY(!Forms::isLoaded<frmAfloramento>());
    }

    // "Localizar Tudo" behind a lock, given up by the box's "Cancelar": the
    // main list says it was not read, rather than show no outcrop; read
    // again once the file is free.
    void listaNaoLida()
    {
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QStringLiteral("206232130");
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        frmMain &m = Forms::get<frmMain>();
        m.show();
        QTest::mouseClick(m.cmdLocalizarTudo, Qt::LeftButton);
        const int lidas = m.MSF_Afloramento->rows();
        QVERIFY(lidas > 1);
        QVERIFY(!m.MSF_Afloramento->naoLida());
        {
            OutroUsuario outro(cnPrincipal.path());
            CancelaEsperas cancela;
            QTest::mouseClick(m.cmdLocalizarTudo, Qt::LeftButton);
            QCOMPARE(cancela.vezes, 1);
        }
        QCOMPARE(rec->textos(), QStringList());
        QCOMPARE(m.MSF_Afloramento->rows(), 1);
        QVERIFY(m.MSF_Afloramento->naoLida());
        auto *aviso = m.MSF_Afloramento->findChild<QLabel *>(QStringLiteral("lblNaoLida"));
        QVERIFY(aviso && aviso->isVisible());
        QCOMPARE(aviso->text(), kMsgListaNaoLida);
        QTest::mouseClick(m.cmdLocalizarTudo, Qt::LeftButton);
        QCOMPARE(m.MSF_Afloramento->rows(), lidas);
        QVERIFY(!m.MSF_Afloramento->naoLida());
    }

    // The rocks of an outcrop opened behind a lock and given up: the list
    // is not shown as an empty one beside "Incluir Rocha"; the outcrop is
    // back, and nothing else is said (the user gave the waits up).
    void listaDeRochasDesistida()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("JS-0001"), &aflo);
        QVERIFY(f);
        f->show();
        {
            OutroUsuario outro(cnPrincipal.path());
            CancelaEsperas cancela;
            clica(f->cmdRochas);
            QTRY_VERIFY(!Forms::isLoaded<frmRochas>());
            QTRY_VERIFY(f->isVisible());
            // The outcrop shown again asks for its contacts without a wait
            // of its own: the user who just gave up sees no second box.
            QTest::qWait(4 * mostraEsperaMs);
            QCOMPARE(cancela.vezes, 1);
        }
        const bool contatos =
            cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {aflo})
                ->toLongLong()
            >= 2;
        QTRY_COMPARE(f->cmdContato->isEnabled(), contatos);
        QCOMPARE(rec->textos(), QStringList());
        QPointer<frmRochas> rochas = Forms::loaded<frmRochas>();
        QVERIFY(rochas.isNull() || !rochas->isVisible());
        QTRY_VERIFY(!Forms::isLoaded<frmRochas>());
        QVERIFY(f);
        QTRY_VERIFY(f->isVisible());
        // Free again: the list opens with its rocks.
        clica(f->cmdRochas);
        rochas = Forms::loaded<frmRochas>();
        QVERIFY(rochas && rochas->isVisible());
        QVERIFY(rochas->grid->rows() > 1);
        QVERIFY(rochas->cmdIncluir->isEnabled());
    }

    // A step met damage in its window's file (the road that closes the
    // window is queued) and then waits for a lock on another file: the
    // queued road does not run inside the wait, where it would delete the
    // window whose step still runs; it closes the window once the step ends.
    void danoEsperaOFimDoPasso()
    {
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(f);
        f->show();
        QVERIFY(danificaPaginas(cnPrincipal.path(), {QStringLiteral("BV_ROCHAS")}));
        bool viva = false;
        {
            OutroUsuario outro(cnPetrografia.path());
            JanelaEmCurso emCurso(f);
            const PassoDoUsuario passo;
            repete([&] {
                try {
                    cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS"));
                } catch (const std::exception &) {
                    // the window's own catch: the road tells the damage
                }
            });
            QTimer::singleShot(300, this, [&] { outro.solta(); });
            const bool lida = repete([&] { cnPetrografia.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")); });
            QVERIFY(lida);
            // After the wait, within the step: the window is still there.
            viva = !f.isNull() && f->carregada();
        }
        QVERIFY(viva);
        // The step over: the damaged file's box, and the window goes.
        QTRY_VERIFY(f.isNull() || !f->carregada());
        QVERIFY(!rec->textos().isEmpty());
    }

    // Damage met on a connection of two files by a statement whose files
    // are not known (a script): the check that tells which is damaged finds
    // the other held by another program. The read's part waits for it, and
    // only the damaged file is called so.
    void verificacaoEsperaOArquivoPreso()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 5000);
        const QString brelvo = QFileInfo(cnPrincipal.path()).absoluteFilePath();
        const QString petro = QFileInfo(cnPetrografia.path()).absoluteFilePath();
        QVERIFY(danificaPaginas(brelvo, {QStringLiteral("BV_ROCHAS")}));
        db::Connection cn;
        cn.open(brelvo);
        const db::Anexo pet(cn, petro, QStringLiteral("pet"));
        OutroPrograma outro(petro);
        QVERIFY2(outro.segura(), outro.saida().constData());
        QTimer::singleShot(300, [&outro] { outro.solta(); });
        QStringList danificados;
        try {
            repete([&] { cn.execScript(QStringLiteral("SELECT count(*) FROM main.BV_ROCHAS")); });
        } catch (const db::DbError &e) {
            if (e.dano())
                danificados = e.arquivos();
        }
        QCOMPARE(danificados, QStringList{brelvo});
        QVERIFY(danificadoNaSessao(brelvo));
        QVERIFY(!danificadoNaSessao(petro));
        QVERIFY(!cnPetrografia.recusada());
        QTRY_VERIFY(!rec->textos().isEmpty());
        QVERIFY2(!rec->textos().join(QLatin1Char(' ')).contains(QStringLiteral("petrografia")),
                 qPrintable(rec->textos().join(QLatin1Char('\n'))));
    }

    // A box the step shows once its wait is over (the part ran again and
    // refused the save) answers the user's Return: the input is held only
    // while the wait runs. Another program holds brelvo.db for a moment.
    void caixaDepoisDaEspera_data()
    {
        QTest::addColumn<int>("travaMs");
        QTest::newRow("40 ms") << 40;
        QTest::newRow("300 ms") << 300;
        QTest::newRow("2 s, com a caixa de espera") << 2000;
    }

    void caixaDepoisDaEspera()
    {
        QFETCH(int, travaMs);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
        qint64 aflo = 0;
        qint64 granito = 0;
        // Another rock at the granite's elevation: the granite at 100 % passes 100.
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                                        "PERCENTAGEM_RX_AFLORAMENTO) SELECT COD_AFLORAMENTO_TEMP, 202, r.COTA, 50 "
                                        "FROM BV_ROCHAS r JOIN BV_CADASTRO_LOCALIZACAO USING (COD_AFLORAMENTO_TEMP) "
                                        "WHERE AFLO_CAMPO = 'AR-0006'"));
        QPointer<frmIncluir_Rochas> r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &granito);
        QVERIFY(r);
        clica(r->cmdEdit);
        QVERIFY(r->emEdicao());
        redigita(r->txtPorc_Rocha, QStringLiteral("100"));

        rec.reset();
        CaixasReais caixas;
        OutroPrograma outro(cnPrincipal.path());
        QVERIFY2(outro.segura(), outro.saida().constData());
        QTimer::singleShot(travaMs, [&outro] { outro.solta(); });
        clica(r->cmdSalvar);
        QCOMPARE(caixas.textos(), QStringList{msgRocha::excedeu});
        QCOMPARE(caixas.presas, QStringList());
        QTRY_VERIFY(!dialogoEsperaBanco());
        QVERIFY(r && r->emEdicao());
    }

    // The pair another user recorded while this one waited for his save to
    // end: the database refuses it and its box, shown while the save's step
    // is still under way, answers the user's Return.
    void contatoDepoisDaEspera()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
        qint64 aflo = 0;
        QVERIFY(abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo));
        frmIncluir_Contato::pk = -1;
        frmIncluir_Contato &f = Forms::get<frmIncluir_Contato>();
        f.show();
        f.cbContato->setCurrentIndex(f.cbContato->itemText(0).trimmed().isEmpty() ? 1 : 0);
        SelecionaCombo(f.cbRocha1, qint64(1));
        SelecionaCombo(f.cbRocha2, qint64(2));
        QVERIFY(f.emEdicao());

        rec.reset();
        CaixasReais caixas;
        OutroPrograma outro(cnPrincipal.path());
        QVERIFY2(outro.segura(), outro.saida().constData());
        // The same pair the other way round, committed when he lets go.
        outro.executa(QStringLiteral("INSERT INTO BV_RELACAO_CONTATO (COD_AFLORAMENTO_TEMP, COD_ROCHA1, COD_ROCHA2, "
                                     "COD_TIPO_CONTATO) VALUES (%1, 2, 1, 1)")
                          .arg(aflo)
                          .toUtf8());
        QTimer::singleShot(300, [&outro] { outro.confirma(); });
        clica(f.cmdSalvar);
        QCOMPARE(caixas.textos(), QStringList{frmIncluir_Contato::kMsgContatoRepetido});
        QCOMPARE(caixas.presas, QStringList());
        QTRY_VERIFY(!dialogoEsperaBanco());
        QVERIFY(f.emEdicao());
        QCOMPARE(cnPrincipal
                     .scalar(QStringLiteral("SELECT count(*) FROM BV_RELACAO_CONTATO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                             {aflo})
                     ->toLongLong(),
                 1);
    }

    // A part that waited and then failed, inside an outer step: its box
    // comes with the windows answering, the step still under way, whether
    // the part's own catch shows it (the wait not yet over) or the caller's.
    void erroDepoisDaEspera_data()
    {
        QTest::addColumn<bool>("naParte");
        QTest::newRow("caixa da parte") << true;
        QTest::newRow("caixa do chamador") << false;
    }

    void erroDepoisDaEspera()
    {
        QFETCH(bool, naParte);
        rec.reset();
        CaixasReais caixas;
        OutroPrograma outro(cnPrincipal.path());
        QVERIFY(outro.segura());
        QTimer::singleShot(100, [&outro] { outro.solta(); });
        int tentativas = 0;
        {
            const PassoDoUsuario passo;
            try {
                repete([&] {
                    ++tentativas;
                    cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS"));
                    try {
                        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_TABELA_QUE_NAO_HA VALUES (1)"));
                    } catch (const db::DbError &) {
                        if (!naParte)
                            throw;
                        MsgErro(QStringLiteral("Falhou."));
                    }
                });
            } catch (const std::exception &) {
                MsgErro(QStringLiteral("Falhou."));
            }
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Falhou.")});
        }
        // It met the lock and ran again.
        QVERIFY(tentativas >= 2);
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Falhou.")});
        QCOMPARE(caixas.presas, QStringList());
    }

    // The one way the windows wait: a slot's read in a part waits with the
    // windows answering (never asleep inside SQLite), runs once the file is
    // free, and a wait given up says nothing more. The same read outside a
    // part (a road not read, then show) does not wait at all: it fails at
    // once, told by the edge as the file in use, and nothing else is done.
    void foraDePasso_data()
    {
        QTest::addColumn<bool>("emParte");
        QTest::addColumn<bool>("cancela");
        QTest::newRow("parte: espera e lê") << true << false;
        QTest::newRow("parte: Cancelar") << true << true;
        QTest::newRow("fora de parte: não espera") << false << false;
    }

    void foraDePasso()
    {
        QFETCH(bool, emParte);
        QFETCH(bool, cancela);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
        const QString arquivo = QDir::toNativeSeparators(QFileInfo(cnPrincipal.path()).absoluteFilePath());
        const qint64 rochas = cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS"))->toLongLong();
        OutroPrograma outro(cnPrincipal.path());
        QVERIFY(outro.segura());
        // The window thread's pulse while the read runs.
        int pulsos = 0;
        QTimer pulso;
        pulso.setInterval(20);
        connect(&pulso, &QTimer::timeout, this, [&pulsos] { ++pulsos; });
        pulso.start();
        std::optional<CancelaEsperas> cancelador;
        if (cancela)
            cancelador.emplace();
        else
            QTimer::singleShot(1500, [&outro] { outro.solta(); });
        std::optional<qint64> lidas;
        bool caixaDeEspera = false;
        QPushButton botao(QStringLiteral("Ler"));
        db::liga(&botao, &QPushButton::clicked, this, [&] {
            const auto le = [] { return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS"))->toLongLong(); };
            if (emParte)
                lidas = leNoPasso(le);
            else
                lidas = le();
            caixaDeEspera = caixaDeEspera || dialogoEsperaBanco();
        });
        QTimer olha;
        olha.setInterval(10);
        connect(&olha, &QTimer::timeout, this, [&] { caixaDeEspera = caixaDeEspera || dialogoEsperaBanco(); });
        olha.start();
        botao.click();
        olha.stop();
        pulso.stop();
        if (emParte && !cancela) {
            QVERIFY2(pulsos >= 5, qPrintable(QStringLiteral("%1 pulsos").arg(pulsos)));
            QCOMPARE(lidas, std::optional<qint64>(rochas));
            QVERIFY(caixaDeEspera);
        } else if (emParte) {
            QVERIFY(!lidas);
            QCOMPARE(cancelador->vezes, 1);
        } else {
            // Failed at once: the other program's timer never ran meanwhile.
            QVERIFY(!lidas);
            QVERIFY(!caixaDeEspera);
            QVERIFY(outro.segura());
        }
        // Back in the event loop: the step is over.
        QTRY_VERIFY(!dialogoEsperaBanco());
        QTest::qWait(100);
        QCOMPARE(rec->textos(), emParte ? QStringList() : QStringList{kMsgBancoEmUso.arg(arquivo)});
        QVERIFY(!errosSilenciados());
    }

    // Typing goes on while the wait's box shows (a Return, a space): the
    // save is not given up, and is made once the file is free.
    void teclasNaCaixaDeEspera()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(f);
        f->show();
        clica(f->cmdEdit);
        redigita(f->txtToponimia, QStringLiteral("Serra do Curral Sul"));
        OutroPrograma outro(cnPrincipal.path());
        QVERIFY(outro.segura());
        int teclas = 0;
        QTimer digita;
        digita.setInterval(50);
        connect(&digita, &QTimer::timeout, this, [&] {
            QDialog *d = dialogoEsperaBanco();
            if (!d)
                return;
            QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : d;
            QTest::keyClick(alvo, ++teclas % 2 ? Qt::Key_Return : Qt::Key_Space);
            if (teclas == 6)
                outro.solta();
        });
        digita.start();
        clica(f->cmdOK);
        digita.stop();
        QVERIFY(teclas >= 6);
        QCOMPARE(rec->textos(), QStringList());
        QCOMPARE(toponimia(aflo), QStringLiteral("Serra do Curral Sul"));
        QVERIFY(f && !f->emEdicao());
    }

    // "&Confirmar" pressed with the pointer on it, and a save that waits for
    // another program: "&Novo" comes where it was. A press there with the
    // pointer never moved, however long after the wait, was aimed at
    // "&Confirmar" and does nothing (it would open "Geólogo" over a blank
    // new outcrop); once the pointer has left "&Novo" and come back, or has
    // pressed another control, "&Novo" is the user's.
    void cliqueDepoisDaEspera_data()
    {
        QTest::addColumn<QString>("ponteiro");
        QTest::addColumn<bool>("age");
        QTest::newRow("parado") << QStringLiteral("parado") << false;
        QTest::newRow("saiu e voltou") << QStringLiteral("saiu e voltou") << true;
        QTest::newRow("outro controle antes") << QStringLiteral("outro controle") << true;
    }

    void cliqueDepoisDaEspera()
    {
        QFETCH(QString, ponteiro);
        QFETCH(bool, age);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        clica(f->cmdEdit);
        redigita(f->txtToponimia, QStringLiteral("Serra do Curral Leste"));
        const QPoint onde = f->cmdSalvar->mapToGlobal(f->cmdSalvar->rect().center());
        // The user's pointer on "&Confirmar".
        QTest::mouseMove(f->cmdSalvar);
        QCOMPARE(QCursor::pos(), onde);
        {
            OutroPrograma outro(cnPrincipal.path());
            QVERIFY(outro.segura());
            // Long enough for the wait's box.
            QTimer::singleShot(600, [&outro] { outro.solta(); });
            clica(f->cmdSalvar);
        }
        QVERIFY(f);
        QCOMPARE(toponimia(aflo), QStringLiteral("Serra do Curral Leste"));
        QVERIFY(!f->emEdicao());
        QTRY_VERIFY(!dialogoEsperaBanco());
        QWidget *ali = QApplication::widgetAt(onde);
        QCOMPARE(ali, static_cast<QWidget *>(f->cmdAdd));

        if (ponteiro == QLatin1String("parado")) {
            // The user reads the screen for a while, the pointer still.
            QTest::qWait(2000);
        } else if (ponteiro == QLatin1String("saiu e voltou")) {
            QTest::mouseMove(f->txtToponimia);
            QTest::mouseMove(ali, ali->mapFromGlobal(onde));
            QCOMPARE(QCursor::pos(), onde);
        } else {
            // "&Alterar" and "Cancela&r": presses of their own.
            clica(f->cmdEdit);
            QVERIFY(f->emEdicao());
            clica(f->cmdCancel);
            QVERIFY(!f->emEdicao());
            QCOMPARE(QApplication::widgetAt(onde), ali);
        }
        // "Geólogo" if "&Novo" acts: given up at once.
        bool geologo = false;
        QTimer fechaGeologo;
        fechaGeologo.setInterval(10);
        connect(&fechaGeologo, &QTimer::timeout, this, [&geologo] {
            frmGeologo *g = Forms::loaded<frmGeologo>();
            if (g && g->isVisible() && QApplication::activeModalWidget() == g) {
                geologo = true;
                g->cmdCancel_Click();
            }
        });
        fechaGeologo.start();
        QTest::mouseClick(ali, Qt::LeftButton, {}, ali->mapFromGlobal(onde));
        QCOMPARE(geologo, age);
        QVERIFY(!QApplication::activeModalWidget());
        if (!age) {
            QVERIFY(f);
            QCOMPARE(frmAfloramento::acao, -1);
            QCOMPARE(frmAfloramento::pk, aflo);
            QCOMPARE(f->txtToponimia->text(), QStringLiteral("Serra do Curral Leste"));
            // The keyboard is the user's all along: "&Novo" by its key.
            ali->setFocus();
            QTest::keyClick(ali, Qt::Key_Space);
            QVERIFY(geologo);
            QVERIFY(!QApplication::activeModalWidget());
        }
        fechaGeologo.stop();
        QCOMPARE(rec->textos(), QStringList());
    }

    // The step began from a control that is still there once the wait is
    // over ("&Confirmar" of a save the rock's check refused): the user's
    // next press on it, the pointer never moved, is his own.
    void mesmoControleDepoisDaEspera()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 300);
        qint64 aflo = 0;
        qint64 granito = 0;
        // Another rock at the granite's elevation: the granite at 100 % passes 100.
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                                        "PERCENTAGEM_RX_AFLORAMENTO) SELECT COD_AFLORAMENTO_TEMP, 202, r.COTA, 50 "
                                        "FROM BV_ROCHAS r JOIN BV_CADASTRO_LOCALIZACAO USING (COD_AFLORAMENTO_TEMP) "
                                        "WHERE AFLO_CAMPO = 'AR-0006'"));
        QPointer<frmIncluir_Rochas> r = abreRochaDemo(QStringLiteral("AR-0006"), QStringLiteral("Granito"), &aflo, &granito);
        QVERIFY(r);
        QVERIFY(QTest::qWaitForWindowExposed(r));
        clica(r->cmdEdit);
        redigita(r->txtPorc_Rocha, QStringLiteral("100"));
        const QPoint onde = r->cmdSalvar->mapToGlobal(r->cmdSalvar->rect().center());
        QTest::mouseMove(r->cmdSalvar);
        QCOMPARE(QCursor::pos(), onde);

        rec.reset();
        CaixasReais caixas;
        {
            OutroPrograma outro(cnPrincipal.path());
            QVERIFY(outro.segura());
            QTimer::singleShot(600, [&outro] { outro.solta(); });
            clica(r->cmdSalvar);
        }
        QCOMPARE(caixas.textos(), QStringList{msgRocha::excedeu});
        QTRY_VERIFY(!dialogoEsperaBanco());
        QVERIFY(r && r->emEdicao());
        QCOMPARE(QApplication::widgetAt(onde), static_cast<QWidget *>(r->cmdSalvar));
        QVERIFY(!controleTrocado());
        QTest::mouseClick(r->cmdSalvar, Qt::LeftButton, {}, r->cmdSalvar->mapFromGlobal(onde));
        QCOMPARE(caixas.textos(), (QStringList{msgRocha::excedeu, msgRocha::excedeu}));
        QCOMPARE(caixas.presas, QStringList());
    }

    // What Qt calls back while a part runs (an event it sends, a widget it
    // shows, a box's loop) or for what the step shows after its read (a slot
    // of a signal a widget emits) is not in the part: its read of the held
    // file does not wait and fails at once, told once by the edge (the file
    // in use), and Qt's own work around it is never cut short (every slot of
    // the emission runs, the widget ends up shown); the part runs once.
    void chamadoPeloQtDentroDaParte_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("sinal do que se mostra") << QStringLiteral("sinal");
        QTest::newRow("evento") << QStringLiteral("evento");
        QTest::newRow("janela mostrada") << QStringLiteral("show");
        QTest::newRow("evento postado") << QStringLiteral("postado");
        QTest::newRow("laço de uma caixa") << QStringLiteral("caixa");
        // Qt calls the validator from inside setText: no event between.
        QTest::newRow("validador ao pôr o texto") << QStringLiteral("validador");
        // No Qt frame between the part and the read: the mark alone says it.
        QTest::newRow("entrada marcada") << QStringLiteral("marcada");
    }
    void chamadoPeloQtDentroDaParte()
    {
        QFETCH(QString, via);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 5000);
        const auto le = [] { cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS")); };
        int lidas = 0;
        int depois = 0; // what Qt does after the read: the second slot, the filter's pass
        int vezes = 0;
        QLineEdit campo;
        db::liga(&campo, &QLineEdit::textChanged, this, [&] { le(); ++lidas; });
        db::liga(&campo, &QLineEdit::textChanged, this, [&] { ++depois; });
        QLineEdit validado;
        ValidadorQueLe validador;
        validador.aoValidar = [&] { le(); ++lidas; };
        validado.setValidator(&validador);
        Leitor leitor;
        leitor.aoEvento = [&] { le(); ++lidas; };
        const QString arquivo = QDir::toNativeSeparators(QFileInfo(cnPrincipal.path()).absoluteFilePath());
        OutroPrograma outro(cnPrincipal.path());
        QVERIFY(outro.segura());
        if (via == QLatin1String("sinal")) {
            // Read, then show: the text set after the part, whose slots read.
            const std::optional<QString> texto = leNoPasso([&] { return QString::number(++vezes); });
            QVERIFY(texto);
            campo.setText(*texto);
        }
        bool foi = false;
        try {
        foi = via == QLatin1String("sinal") || repete([&] {
            ++vezes;
            if (via == QLatin1String("evento")) {
                QEvent e(QEvent::User);
                QCoreApplication::sendEvent(&leitor, &e);
                ++depois;
            } else if (via == QLatin1String("postado")) {
                QCoreApplication::postEvent(&leitor, new QEvent(QEvent::User));
                QCoreApplication::sendPostedEvents(&leitor, QEvent::User);
                ++depois;
            } else if (via == QLatin1String("caixa")) {
                QDialog caixa;
                QTimer::singleShot(0, &caixa, [&] {
                    le();
                    ++lidas;
                });
                QTimer::singleShot(0, &caixa, &QDialog::accept);
                depois += caixa.exec() == QDialog::Accepted ? 1 : 0;
            } else if (via == QLatin1String("validador")) {
                validado.setText(QStringLiteral("12"));
                depois += validado.text() == QLatin1String("12") ? 1 : 0;
            } else if (via == QLatin1String("marcada")) {
                ++depois;
                const db::EntradaDoQt entrada;
                le();
                ++lidas;
            } else {
                leitor.show();
                depois += leitor.isVisible() && leitor.testAttribute(Qt::WA_WState_Visible) ? 1 : 0;
            }
        });
        } catch (const db::DbError &e) {
            QCOMPARE(via, QStringLiteral("marcada"));
            QVERIFY(db::emUso(e.code()));
            foi = true;
            MsgErroSuporte(e, frase::execucao);
        }
        QVERIFY(foi);
        QCOMPARE(vezes, 1);
        QCOMPARE(lidas, 0);
        QCOMPARE(depois, 1);
        QVERIFY(leitor.isVisible() == (via == QLatin1String("show")));
        // The edge told it (a mark with no edge around it lets it out to
        // the part's caller, which this one catches).
        QCOMPARE(rec->textos(), QStringList{kMsgBancoEmUso.arg(arquivo)});
        QVERIFY(outro.segura());
    }

    // A read of an event's handler or of a slot inside a part fails (the
    // file held, or an error of its own): the failure stops where Qt
    // delivered the event or the signal, never unwinding through Qt into the
    // part. Qt's work goes on (the widget ends up shown, the signal's next
    // slot runs) and so does the part; each failure is told by one box.
    void erroNoEventoFicaNaBorda_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<bool>("preso");
        QTest::newRow("evento, arquivo preso") << QStringLiteral("evento") << true;
        QTest::newRow("janela mostrada, arquivo preso") << QStringLiteral("show") << true;
        QTest::newRow("evento, erro do banco") << QStringLiteral("evento") << false;
        QTest::newRow("janela mostrada, erro do banco") << QStringLiteral("show") << false;
        // Qt Test's click (the suite's clica()) calls the application's notify
        // itself: the edge holds for it as for the user's.
        QTest::newRow("clique do teste, arquivo preso") << QStringLiteral("clique") << true;
        QTest::newRow("clique do teste, erro do banco") << QStringLiteral("clique") << false;
        // A signal the program emits (no event around it): the slot's edge.
        QTest::newRow("sinal do programa, arquivo preso") << QStringLiteral("sinal") << true;
        QTest::newRow("sinal do programa, erro do banco") << QStringLiteral("sinal") << false;
    }
    void erroNoEventoFicaNaBorda()
    {
        QFETCH(QString, via);
        QFETCH(bool, preso);
        const QString arquivo = QDir::toNativeSeparators(QFileInfo(cnPrincipal.path()).absoluteFilePath());
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        Leitor leitor;
        int tentadas = 0;
        leitor.aoEvento = [&] {
            ++tentadas;
            cnPrincipal.scalar(preso ? QStringLiteral("SELECT count(*) FROM BV_ROCHAS")
                                         : QStringLiteral("SELECT count(*) FROM TABELA_QUE_NAO_HA"));
        };
        // The failed read stops in its own slot: the signal's next slot runs.
        QPushButton botao(QStringLiteral("Ler"));
        int proximoSlot = 0;
        db::liga(&botao, &QPushButton::clicked, this, [&] { leitor.aoEvento(); });
        db::liga(&botao, &QPushButton::clicked, this, [&](bool) { ++proximoSlot; });
        if (via == QLatin1String("clique")) {
            botao.show();
            QVERIFY(QTest::qWaitForWindowExposed(&botao));
        }
        std::optional<OutroPrograma> outro;
        if (preso) {
            outro.emplace(cnPrincipal.path());
            QVERIFY(outro->segura());
        }
        int depois = 0;
        QString escapou;
        try {
            repete([&] {
                if (via == QLatin1String("evento")) {
                    QEvent e(QEvent::User);
                    QCoreApplication::sendEvent(&leitor, &e);
                } else if (via == QLatin1String("clique")) {
                    QTest::mouseClick(&botao, Qt::LeftButton);
                } else if (via == QLatin1String("sinal")) {
                    botao.click();
                } else {
                    leitor.show();
                }
                ++depois;
            });
        } catch (const std::exception &e) {
            escapou = QString::fromLocal8Bit(e.what());
        }
        QCOMPARE(escapou, QString());
        QCOMPARE(tentadas, 1);
        QCOMPARE(depois, 1);
        QCOMPARE(leitor.isVisible(), via == QLatin1String("show"));
        QCOMPARE(proximoSlot, via == QLatin1String("clique") || via == QLatin1String("sinal") ? 1 : 0);
        QCOMPARE(rec->textos().size(), 1);
        if (preso) {
            // Not waited for: the file in use, the step not given up.
            QCOMPARE(rec->textos(), QStringList{kMsgBancoEmUso.arg(arquivo)});
            QVERIFY(!passoDesistiu());
        }
    }
};

BRELVO_TEST_MAIN(TstEsperaPasso)
#include "tst_espera_passo.moc"
