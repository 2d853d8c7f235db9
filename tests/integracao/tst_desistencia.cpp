// A wait given up (the wait box's "Cancelar") leaves every window, every
// stored row and every session value as they were before the click, on the
// real windows: the outcrop opened from the main list whose responsible was
// not read, the outcrop window's "&Novo", a save whose read back is given
// up, and windows and dialogs opened later in the same click. "Another
// user" is a second connection holding brelvo.db.
#include "AplicacaoDeTeste.h"
#include "ApoioEspera.h"
#include "ApoioPercurso.h"
#include "DanosBanco.h"
#include "EsperaBanco.h"
#include "Auxiliares.h"
#include "ListWindow.h"
#include "Mensagens.h"
#include "db/Espera.h"
#include "frmClasPetro.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Substancia.h"
#include "frmMain.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_Complementos.h"
#include "frmSubstancia.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <sqlite3.h>

using namespace percurso_teste;

namespace {

// The lock taken the moment a window of the road shows: what comes after
// it in the same click meets it.
class SeguraAoMostrar : public QObject {
public:
    SeguraAoMostrar(OutroUsuario &outro, const QString &janela) : m_outro(outro), m_janela(janela)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == m_janela && !m_outro.segurando())
            m_outro.segura();
        return false;
    }

private:
    OutroUsuario &m_outro;
    QString m_janela;
};

// Every outcrop as stored: what a give-up must leave alone.
QStringList afloramentos()
{
    QStringList l;
    db::Statement st = cnPrincipal.query(QStringLiteral(
        "SELECT COD_AFLORAMENTO_TEMP, AFLO_CAMPO, COD_GEOLOGO, TOPONIMIA FROM BV_CADASTRO_LOCALIZACAO ORDER BY 1"));
    while (st.next())
        l << QStringLiteral("%1|%2|%3|%4").arg(st.text(0), st.text(1), st.text(2), st.text(3));
    return l;
}

qint64 responsavelDe(qint64 aflo)
{
    return cnPrincipal
        .scalar(QStringLiteral("SELECT COD_GEOLOGO FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {aflo})
        ->toLongLong();
}

// Takes the file for another user between a save's commit and its read
// back (the first statement after the COMMIT), while it lives.
class SeguraDepoisDoCommit {
public:
    explicit SeguraDepoisDoCommit(OutroUsuario &outro) : m_outro(outro)
    {
        sqlite3_trace_v2(
            cnPrincipal.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void *ctx, void *, void *x) -> int {
                auto *s = static_cast<SeguraDepoisDoCommit *>(ctx);
                const QByteArray sql(static_cast<const char *>(x));
                if (sql.startsWith("COMMIT"))
                    s->commit = true;
                else if (s->commit && !s->m_outro.segurando())
                    s->m_outro.segura();
                return 0;
            },
            this);
    }
    ~SeguraDepoisDoCommit() { sqlite3_trace_v2(cnPrincipal.handle(), 0, nullptr, nullptr); }
    SeguraDepoisDoCommit(const SeguraDepoisDoCommit &) = delete;
    SeguraDepoisDoCommit &operator=(const SeguraDepoisDoCommit &) = delete;
    bool commit = false;

private:
    OutroUsuario &m_outro;
};

// A save whose read back is given up: the file taken right after its
// commit, the wait's "Cancelar". The waits given up; whether it committed.
int gravaSemReler(OutroUsuario &outro, QPushButton *gravar, bool *commit)
{
    SeguraDepoisDoCommit vigia(outro);
    CancelaEsperas cancela;
    clica(gravar);
    *commit = vigia.commit;
    return cancela.vezes;
}

} // namespace

class TstDesistencia : public QObject, CasoNaPasta {
    Q_OBJECT

private slots:
    void initTestCase() { iniciaPercurso(); }

    void init() { iniciaCasoDoDemo(); }

    void cleanup() { encerraCaso(); }

    // The main list opens an outcrop in two steps: the outcrop window, then
    // "Geólogo". When the dialog's load is given up, the outcrop window goes
    // as at the dialog's "Cancela&r", with one word of why; the main list
    // stays as it was (read, no second wait), and nothing is stored.
    void responsavelNaoLido_data()
    {
        QTest::addColumn<bool>("existente");
        QTest::newRow("duplo clique na lista") << true;
        QTest::newRow("&Afloramento") << false;
    }

    void responsavelNaoLido()
    {
        QFETCH(bool, existente);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        frmMain &m = Forms::get<frmMain>();
        m.show();
        clica(m.cmdLocalizarTudo);
        const QStringList lista = linhas(m.MSF_Afloramento);
        const QStringList antes = afloramentos();
        const int linha = linhaCom(m.MSF_Afloramento, 1, QStringLiteral("JS-0001"));
        QVERIFY(linha > 0);
        {
            OutroUsuario outro(cnPrincipal.path(), false);
            SeguraAoMostrar segura(outro, QStringLiteral("frmAfloramento"));
            CancelaEsperas cancela;
            if (existente)
                duploClique(m.MSF_Afloramento, linha);
            else
                clica(m.cmdCadastrarAfloramento);
            processaAdiados();
            QCOMPARE(cancela.vezes, 1);
            QVERIFY(outro.segurando());
            QVERIFY2(!Forms::isLoaded<frmAfloramento>(), "a janela do afloramento ficou aberta sem responsável");
            QVERIFY(!Forms::isLoaded<frmGeologo>());
            QVERIFY(m.isVisible());
            // The list was not read again behind the held file.
            QVERIFY(!m.MSF_Afloramento->naoLida());
            QCOMPARE(linhas(m.MSF_Afloramento), lista);
            QCOMPARE(cancela.vezes, 1);
        }
        QCOMPARE(rec->textos(), QStringList{frmGeologo::kMsgResponsavelNaoLido});
        QCOMPARE(afloramentos(), antes);
        // The list works on.
        rec->limpa();
        bool confirmou = false;
        quandoAberta<frmGeologo>([&](frmGeologo *g) { g->cmdOK_Click(); }, &confirmou);
        duploClique(m.MSF_Afloramento, linha);
        QVERIFY(confirmou);
        QPointer<frmAfloramento> a = Forms::loaded<frmAfloramento>();
        QVERIFY(a && a->isVisible());
        QCOMPARE(a->txtCodBrelvo->text(), QStringLiteral("JS-0001"));
    }

    // One "Cancelar" gives up one step: an outcrop opened from the main list
    // whose load is given up never shows, the main list stays on screen as
    // it was, and no second wait follows (the list is not read again).
    void aberturaDesistida()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        frmMain &m = Forms::get<frmMain>();
        m.show();
        clica(m.cmdLocalizarTudo);
        const QStringList lista = linhas(m.MSF_Afloramento);
        const int linha = linhaCom(m.MSF_Afloramento, 1, QStringLiteral("AR-0002"));
        QVERIFY(linha > 0);
        {
            OutroUsuario outro(cnPrincipal.path());
            CancelaEsperas cancela;
            duploClique(m.MSF_Afloramento, linha);
            QVERIFY(m.isVisible());
            processaAdiados();
            QVERIFY(m.isVisible());
            QVERIFY(!Forms::isLoaded<frmAfloramento>());
            QVERIFY(!Forms::isLoaded<frmGeologo>());
            QCOMPARE(cancela.vezes, 1);
            QVERIFY(!m.MSF_Afloramento->naoLida());
            QCOMPARE(linhas(m.MSF_Afloramento), lista);
        }
        SEM_CAIXAS(*rec);
    }

    // ... and a new sample given up in the rock's complements leaves the
    // hub's lists as they were, read.
    void amostraDesistida()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        qint64 aflo = 0, rocha = 0;
        QPointer<frmIncluir_Rochas> r =
            abreRochaDemo(QStringLiteral("JS-0002"), QStringLiteral("Gnaisse"), &aflo, &rocha);
        QVERIFY(r);
        bool visto = false;
        int esperas = -1;
        QStringList naoLidas, antes, depois;
        quandoAberta<frmRochas_Complementos>([&](frmRochas_Complementos *h) {
            const auto estado = [h](QStringList *naoLidas) {
                QStringList l;
                for (int i = frmRochas_Complementos::Amostras; i <= frmRochas_Complementos::MarcaOndulada; ++i) {
                    Grid *g = h->painel(i).grid;
                    l << linhas(g).join(QLatin1Char(';'));
                    if (naoLidas && g->naoLida())
                        *naoLidas << QString::number(i);
                }
                return l;
            };
            antes = estado(nullptr);
            {
                OutroUsuario outro(cnPrincipal.path());
                CancelaEsperas cancela;
                clica(h->painel(frmRochas_Complementos::Amostras).cmdIncluir);
                processaAdiados();
                esperas = cancela.vezes;
                depois = estado(&naoLidas);
            }
            visto = h->isVisible();
            clica(h->cmdSair);
        }, &visto);
        clica(r->cmdComplementos);
        QVERIFY(visto);
        QCOMPARE(esperas, 1);
        QCOMPARE(naoLidas, QStringList());
        QCOMPARE(depois, antes);
        QVERIFY(!Forms::isLoaded<frmRochas_AmostrasColetadas>());
        SEM_CAIXAS(*rec);
    }

    // A damaged file is told once by a road: the rock list that met it in
    // its load, and not again when leaving the outcrop reads the main list
    // over the same file.
    void danoDitoUmaVez()
    {
        frmMain &m = Forms::get<frmMain>();
        m.show();
        clica(m.cmdLocalizarTudo);
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(f);
        m.hide();
        f->mostra();
        processaAdiados();
        SEM_CAIXAS(*rec);
        QVERIFY(danificaPaginas(cnPrincipal.path(), {QStringLiteral("BV_ROCHAS"), QStringLiteral("BV_CADASTRO_LOCALIZACAO")}));
        clica(f->cmdRochas);
        QVERIFY(passeio::espera([&] { return !rec->caixas.isEmpty() && !errosSilenciados(); }, 10000));
        processaAdiados();
        QCOMPARE(rec->caixas.size(), 1);
        const QString aviso = rec->textos().value(0);
        QVERIFY2(aviso.contains(QFileInfo(cnPrincipal.path()).fileName()), qPrintable(aviso));
        QVERIFY(!Forms::FormVisivel(QStringLiteral("frmRochas")));
        QVERIFY(f && f->isVisible());
        clica(f->cmdSair);
        processaAdiados();
        QVERIFY(passeio::espera([] { return !errosSilenciados(); }, 10000));
        processaAdiados();
        QVERIFY(!Forms::isLoaded<frmAfloramento>());
        QVERIFY(m.isVisible());
        QCOMPARE(rec->textos(), QStringList{aviso});
        // The same action tried again is told again.
        rec->limpa();
        clica(m.cmdLocalizarTudo);
        QVERIFY(passeio::espera([&] { return !rec->caixas.isEmpty() && !errosSilenciados(); }, 10000));
        QCOMPARE(rec->textos(), QStringList{aviso});
    }

    // The responsible an outcrop is saved with is its window's own: a
    // session value another opening left behind is never written.
    void responsavelDaJanela()
    {
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("JS-0001"), &aflo);
        QVERIFY(f);
        f->show();
        QCOMPARE(responsavelDe(aflo), qint64(2));
        clica(f->cmdEdit);
        QVERIFY(f->emEdicao());
        redigita(f->txtToponimia, QStringLiteral("Estrada para Nova Lima, km 13"));
        clica(f->cmdOK);
        SEM_CAIXAS(*rec);
        QVERIFY(!f->emEdicao());
        QCOMPARE(responsavelDe(aflo), qint64(2));
    }

    // "&Novo" on a stored outcrop whose rock list is given up: the window
    // stays on the outcrop it showed, with no dialog and nothing blank, its
    // "&Contatos" as it was while the file stays held.
    void novoDesistido()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(f);
        f->show();
        const QString toponimia = f->txtToponimia->text();
        // AR-0001 has two rocks: its contacts are offered.
        QTRY_VERIFY(f->cmdContato->isEnabled());
        {
            OutroUsuario outro(cnPrincipal.path());
            CancelaEsperas cancela;
            clica(f->cmdAdd);
            QCOMPARE(cancela.vezes, 1);
            // Back on the outcrop with the file still held: its activation's
            // read is not made, and the button stays as it was shown.
            processaAdiados();
            QApplication::setActiveWindow(f);
            f->activateWindow();
            processaAdiados();
            QVERIFY(f->cmdContato->isEnabled());
        }
        processaAdiados();
        QVERIFY(f && f->isVisible());
        QVERIFY(!Forms::isLoaded<frmGeologo>());
        QCOMPARE(frmAfloramento::pk, aflo);
        QCOMPARE(f->txtCodBrelvo->text(), QStringLiteral("AR-0001"));
        QCOMPARE(f->txtToponimia->text(), toponimia);
        QVERIFY(!f->emEdicao());
        SEM_CAIXAS(*rec);
        // The outcrop shown is still the one "&Alterar" edits.
        clica(f->cmdEdit);
        QVERIFY(f->emEdicao());
        QCOMPARE(f->txtCodBrelvo->text(), QStringLiteral("AR-0001"));
    }

    // "Cancela&r" reads the stored row before anything on screen changes:
    // given up, the window stays in edit mode with the typing (before, it
    // showed blank inputs and "&Alterar" said no item was selected).
    void cancelarDesistido()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(f);
        f->show();
        const QString altitude = f->txtAltitude->text();
        QVERIFY(!altitude.isEmpty());
        clica(f->cmdEdit);
        QVERIFY(f->emEdicao());
        const QString digitado = QStringLiteral("Fazenda Boa Vista, sede");
        redigita(f->txtToponimia, digitado);
        {
            OutroUsuario outro(cnPrincipal.path());
            CancelaEsperas cancela;
            clica(f->cmdCancel);
            QCOMPARE(cancela.vezes, 1);
        }
        processaAdiados();
        QVERIFY(f && f->emEdicao());
        QCOMPARE(f->txtToponimia->text(), digitado);
        QCOMPARE(f->txtAltitude->text(), altitude);
        SEM_CAIXAS(*rec);
        // The file free: "Cancela&r" shows the row as stored.
        clica(f->cmdCancel);
        QVERIFY(!f->emEdicao());
        QCOMPARE(f->txtToponimia->text(), toponimia(aflo));
        QCOMPARE(f->txtAltitude->text(), altitude);
        SEM_CAIXAS(*rec);
    }

    // A statement outside a part given up (a combo's rule), then the user's
    // next click at once, the file free: that click is a step of its own,
    // which reads (before, the give-up reached it and the main list stayed
    // not read).
    void cliqueLogoDepoisDaDesistencia()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        frmMain &m = Forms::get<frmMain>();
        m.show();
        clica(m.cmdLocalizarTudo);
        const QStringList lista = linhas(m.MSF_Afloramento);
        QVERIFY(!lista.isEmpty());
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0001"), &aflo);
        QVERIFY(f);
        f->show();
        clica(f->cmdEdit);
        QVERIFY(f->emEdicao());
        {
            OutroUsuario outro(cnPrincipal.path());
            CancelaEsperas cancela;
            f->cbUF->setCurrentIndex(f->cbUF->currentIndex() == 0 ? 1 : 0);
            QCOMPARE(cancela.vezes, 1);
        }
        clica(m.cmdLocalizarTudo);
        QVERIFY(!m.MSF_Afloramento->naoLida());
        QCOMPARE(linhas(m.MSF_Afloramento), lista);
        SEM_CAIXAS(*rec);
    }

    // The thin section's "&Novo" given up: the window stays on the row it
    // showed (before, a new row with its number's base blank).
    void novoDaLaminaDesistido()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        qint64 aflo = 0;
        QPointer<frmAfloramento> a = abreAfloramentoDemo(QStringLiteral("JS-0002"), &aflo);
        QVERIFY(a);
        frmIncluir_Petro::pk = 3; // JS-0002-A
        frmClasPetro::acao = -1;
        frmClasPetro &f = Forms::get<frmClasPetro>();
        f.mostra();
        // "&Novo" shows once an edit was cancelled.
        clica(f.cmdEdit);
        clica(f.cmdCancel);
        QVERIFY(f.cmdAdd->isVisible());
        const QString base = f.txtNumCampoLam->text();
        QVERIFY(!base.isEmpty());
        const qint64 chave = f.chaveAtual();
        {
            OutroUsuario outro(cnPrincipal.path());
            CancelaEsperas cancela;
            clica(f.cmdAdd);
            QCOMPARE(cancela.vezes, 1);
        }
        processaAdiados();
        QVERIFY(!f.emEdicao());
        QCOMPARE(f.chaveAtual(), chave);
        QCOMPARE(f.txtNumCampoLam->text(), base);
        SEM_CAIXAS(*rec);
        // The file free: "&Novo" shows a new row under the same base.
        clica(f.cmdAdd);
        QVERIFY(f.emEdicao());
        QCOMPARE(f.txtNumCampoLam->text(), base);
        SEM_CAIXAS(*rec);
    }

    // A list's "Incluir" whose record window gives its load up: the list
    // stays read, with its rows and "Incluir", and once the file is free
    // "Incluir" opens the record (before, the list was left not read and
    // "Incluir" disabled).
    void incluirDesistido_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::newRow("substâncias, o registro ao lado") << QStringLiteral("frmSubstancia");
        QTest::newRow("rochas") << QStringLiteral("frmRochas");
    }

    void incluirDesistido()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        QPointer<ListWindow> l;
        const QString arquivo = abreLista(l);
        if (!l)
            return;
        const QStringList linhasAntes = linhas(l->grid);
        QVERIFY(!linhasAntes.isEmpty());
        QVERIFY(l->cmdIncluir->isEnabled());
        {
            OutroUsuario outro(arquivo);
            CancelaEsperas cancela;
            clica(l->cmdIncluir);
            processaAdiados();
            QCOMPARE(cancela.vezes, 1);
        }
        processaAdiados();
        QVERIFY(l && l->isVisible());
        QVERIFY(!l->grid->naoLida());
        QCOMPARE(linhas(l->grid), linhasAntes);
        QVERIFY(l->cmdIncluir->isEnabled());
        SEM_CAIXAS(*rec);
        clica(l->cmdIncluir);
        RecordWindow *r = nullptr;
        for (Form *f : Forms::carregadas())
            if (f->isVisible() && dynamic_cast<RecordWindow *>(f))
                r = dynamic_cast<RecordWindow *>(f);
        QVERIFY(r && r->emEdicao() && r->chaveAtual() <= 0);
        SEM_CAIXAS(*rec);
    }

    // A switch of mode of a record beside its list, given up in its wait:
    // the record and the list stay as they were (before, "&Novo" and
    // "&Alterar" went to edit mode with the list behind not read, the
    // substance's new row kept its lists not narrowed, and another row the
    // list asked for showed blank inputs under that row's key).
    void trocaDesistida_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("clique"); // a button's text, or the list's other row
        const QString outraLinha = QStringLiteral("outra linha");
        QTest::newRow("rocha, &Alterar") << QStringLiteral("frmRochas") << QStringLiteral("&Alterar");
        QTest::newRow("rocha, &Novo") << QStringLiteral("frmRochas") << QStringLiteral("&Novo");
        QTest::newRow("rocha, Cancela&r") << QStringLiteral("frmRochas") << QStringLiteral("Cancela&r");
        QTest::newRow("substância, &Alterar") << QStringLiteral("frmSubstancia") << QStringLiteral("&Alterar");
        QTest::newRow("substância, &Novo") << QStringLiteral("frmSubstancia") << QStringLiteral("&Novo");
        QTest::newRow("substância, Cancela&r") << QStringLiteral("frmSubstancia") << QStringLiteral("Cancela&r");
        QTest::newRow("substância, outra linha da lista") << QStringLiteral("frmSubstancia") << outraLinha;
    }

    void trocaDesistida()
    {
        QFETCH(QString, clique);
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        QPointer<ListWindow> l;
        const QString arquivo = abreLista(l);
        if (!l)
            return;
        QVERIFY(l->grid->rows() > 1);
        duploClique(l->grid, 1);
        processaAdiados();
        RecordWindow *r = nullptr;
        for (Form *f : Forms::carregadas())
            if (f->isVisible() && dynamic_cast<RecordWindow *>(f))
                r = dynamic_cast<RecordWindow *>(f);
        QVERIFY(r && !r->emEdicao() && r->chaveAtual() > 0);
        const bool cancelar = clique == QLatin1String("Cancela&r"), outraLinha = clique == QLatin1String("outra linha");
        QVERIFY(!outraLinha || l->grid->rows() > 2);
        // A box of the row the user types into before "Cancela&r".
        const QString nomeCaixa = l->objectName() == QLatin1String("frmRochas") ? QStringLiteral("txtCota") : QStringLiteral("txtIdaMin");
        QLineEdit *digitada = r->findChild<QLineEdit *>(nomeCaixa);
        QVERIFY(digitada);
        const QString gravado = digitada->text();
        if (cancelar) {
            clica(r->cmdEdit);
            QVERIFY(r->emEdicao());
            redigita(digitada, QStringLiteral("12,5"));
        }
        // What the user sees: the list, every box and every list's entries.
        const auto tela = [&] {
            QStringList t = linhas(l->grid);
            for (const QLineEdit *e : r->findChildren<QLineEdit *>())
                t << e->objectName() + QLatin1Char('=') + e->text();
            for (const QComboBox *c : r->findChildren<QComboBox *>()) {
                QStringList itens;
                for (int i = 0; i < c->count(); ++i)
                    itens << c->itemText(i);
                t << c->objectName() + QLatin1Char('=') + c->currentText() + QLatin1Char('{') + itens.join(QLatin1Char('|'))
                         + QLatin1Char('}');
            }
            return t;
        };
        const QStringList antes = tela();
        const QStringList listaAntes = linhas(l->grid);
        const qint64 chave = r->chaveAtual();
        const auto clicado = [&] {
            if (outraLinha)
                return duploClique(l->grid, 2);
            QPushButton *botao = nullptr;
            for (QPushButton *b : {r->cmdAdd, r->cmdEdit, r->cmdCancel})
                if (b->text() == clique)
                    botao = b;
            QVERIFY(botao && botao->isVisible() && botao->isEnabled());
            clica(botao);
        };
        {
            OutroUsuario outro(arquivo);
            CancelaEsperas cancela;
            clicado();
            processaAdiados();
            QCOMPARE(cancela.vezes, 1);
        }
        processaAdiados();
        QCOMPARE(r->emEdicao(), cancelar);
        QCOMPARE(r->chaveAtual(), chave);
        QVERIFY(!l->grid->naoLida());
        QCOMPARE(tela(), antes);
        SEM_CAIXAS(*rec);
        // The file free: the same click switches, reading nothing twice.
        clicado();
        processaAdiados();
        QCOMPARE(r->emEdicao(), clique == QLatin1String("&Alterar") || clique == QLatin1String("&Novo"));
        if (outraLinha)
            QCOMPARE(r->chaveAtual(), l->grid->textMatrix(2, 1).toLongLong());
        else
            QCOMPARE(r->chaveAtual() > 0, clique != QLatin1String("&Novo"));
        if (cancelar)
            QCOMPARE(digitada->text(), gravado);
        QVERIFY(!l->grid->naoLida());
        QCOMPARE(linhas(l->grid), listaAntes);
        SEM_CAIXAS(*rec);
    }

    // A save that committed and whose read back is given up keeps what it
    // wrote on screen and says only that the screen was not refreshed.
    void gravadoSemReler()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        qint64 aflo = 0;
        QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0002"), &aflo);
        QVERIFY(f);
        f->show();
        clica(f->cmdEdit);
        const QString nova = QStringLiteral("Corrego do Cardoso, margem esquerda");
        redigita(f->txtToponimia, nova);
        const QString numero = f->txtCodBrelvo->text();
        const QString altitude = f->txtAltitude->text();

        OutroUsuario outro(cnPrincipal.path(), false);
        bool commit = false;
        QCOMPARE(gravaSemReler(outro, f->cmdOK, &commit), 1);
        QVERIFY(commit);
        QCOMPARE(rec->textos(), QStringList{kMsgGravadoSemReler.arg(
                                    QDir::toNativeSeparators(QFileInfo(cnPrincipal.path()).absoluteFilePath()))});
        // The file still held: "A&pagar" and "&Alterar" wait for it as any
        // step does (before, both said at once that no item was selected).
        rec->limpa();
        for (QPushButton *b : {f->cmdDelete, f->cmdEdit}) {
            CancelaEsperas cancela;
            clica(b);
            processaAdiados();
            QCOMPARE(cancela.vezes, 1);
            QVERIFY(f && !f->emEdicao());
            QCOMPARE(f->txtToponimia->text(), nova);
        }
        QVERIFY2(!rec->textos().contains(frase::semItem), qPrintable(rec->textos().join(QLatin1Char('|'))));
        outro.solta();
        rec->limpa();
        QVERIFY(f);
        QVERIFY(!f->emEdicao());
        QCOMPARE(f->txtToponimia->text(), nova);
        QCOMPARE(f->txtCodBrelvo->text(), numero);
        QCOMPARE(f->txtAltitude->text(), altitude);
        QCOMPARE(toponimia(aflo), nova);
        // "&Alterar" reads the row and edits it.
        clica(f->cmdEdit);
        SEM_CAIXAS(*rec);
        QVERIFY(f->emEdicao());
        QCOMPARE(f->txtToponimia->text(), nova);
    }

    // After a save that committed and whose read back was given up, the
    // window keeps the row's key and what it wrote: with the file still
    // held, "&Alterar" waits and, given up, leaves the window on that row
    // with no box, and "A&pagar" asks about that row (before, both said
    // "Não há item selecionado." at once); once the file is free "&Alterar"
    // edits it and "Cancela&r" shows it as stored.
    void gravadoSemRelerGuardaALinha()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        qint64 aflo = 0, rocha = 0;
        QPointer<frmIncluir_Rochas> r = abreRochaDemo(QStringLiteral("AR-0001"), QStringLiteral("Quartzito"), &aflo, &rocha);
        QVERIFY(r);
        QVERIFY(r->cmdDelete->isEnabled()); // the outcrop's other rock stays
        clica(r->cmdEdit);
        QVERIFY(r->emEdicao());
        const QString cota = QStringLiteral("912,5");
        redigita(r->txtCota, cota);
        OutroUsuario outro(cnPrincipal.path(), false);
        bool commit = false;
        QCOMPARE(gravaSemReler(outro, r->cmdSalvar, &commit), 1);
        QVERIFY(commit);
        const auto cotaGravada = [rocha] {
            return cnPrincipal.scalar(QStringLiteral("SELECT COTA FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"), {rocha})
                ->toString();
        };
        QVERIFY(outro.segurando());
        QVERIFY(r && !r->emEdicao());
        QCOMPARE(r->chaveAtual(), rocha);
        QCOMPARE(r->txtCota->text(), cota);
        rec->limpa();
        {
            CancelaEsperas cancela;
            clica(r->cmdEdit);
            processaAdiados();
            QCOMPARE(cancela.vezes, 1);
        }
        SEM_CAIXAS(*rec);
        QVERIFY(r && !r->emEdicao());
        QCOMPARE(r->chaveAtual(), rocha);
        QCOMPARE(r->txtCota->text(), cota);
        outro.solta();
        QCOMPARE(cotaGravada(), QStringLiteral("912.5"));
        clica(r->cmdEdit);
        SEM_CAIXAS(*rec);
        QVERIFY(r->emEdicao());
        QCOMPARE(r->txtCota->text(), cota);
        redigita(r->txtCota, QStringLiteral("1,5"));
        clica(r->cmdCancel);
        SEM_CAIXAS(*rec);
        QVERIFY(!r->emEdicao());
        QCOMPARE(r->txtCota->text(), cota);
        QCOMPARE(cotaGravada(), QStringLiteral("912.5"));
        rec->responde(MsgResposta::Cancelar);
        clica(r->cmdDelete);
        QCOMPARE(rec->textos(), QStringList{QStringLiteral("Deseja realmente excluir esta Rocha?")});
        QCOMPARE(cotaGravada(), QStringLiteral("912.5"));
    }

    // A wait given up earlier in a click belongs to its own part: a window
    // the same click loads afterwards reads (it is not "not read").
    void desistenciaNaoAlcancaACarga()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        const PassoDoUsuario clique;
        desisteDeUmaLeitura();
        QVERIFY(clique.desistiu());
        frmGeologo::pk = -1;
        frmGeologo &g = Forms::get<frmGeologo>();
        QVERIFY2(!g.naoLida(), "uma janela lida depois de uma espera desistida foi dada como não lida");
        QVERIFY(g.cbGeologo->count() > 0);
        QVERIFY(clique.desistiu());
    }

    // ... nor a modal window the click opens: inside it another user's
    // 200 ms save is waited for, and an error box is shown, not silenced.
    void desistenciaNaoAlcancaOModal()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        frmGeologo::pk = -1;
        frmGeologo &g = Forms::get<frmGeologo>();
        const PassoDoUsuario clique;
        desisteDeUmaLeitura();
        bool dentro = false, leu = false;
        OutroUsuario outro(cnPrincipal.path(), false);
        quandoAberta<frmGeologo>(
            [&](frmGeologo *d) {
                outro.segura();
                QTimer::singleShot(200, [&outro] { outro.solta(); });
                leu = repete([] { cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS")); });
                MsgErro(QStringLiteral("Falhou."));
                d->cmdCancel_Click();
            },
            &dentro);
        QVERIFY(g.mostraModal());
        QVERIFY(dentro);
        QVERIFY2(leu, "a espera desistida do clique alcançou a janela modal");
        QCOMPARE(rec->textos(), QStringList{QStringLiteral("Falhou.")});
        // The click's own give-up is still its own.
        QVERIFY(clique.desistiu());
    }

    // A click in a modal window that reaches the bound ends with its own
    // handling: the wait box goes and the bound's box is shown once.
    void limiteNoModal()
    {
        const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
        const QScopedValueRollback<int> limite(db::esperaLockMs, 900);
        frmGeologo::pk = -1;
        frmGeologo &g = Forms::get<frmGeologo>();
        bool dentro = false, semCaixaDeEspera = false;
        OutroUsuario outro(cnPrincipal.path(), false);
        quandoAberta<frmGeologo>(
            [&](frmGeologo *d) {
                SelecionaCombo(d->cbGeologo, 1);
                outro.segura();
                clica(d->cmdOK);
                semCaixaDeEspera = passeio::espera([] { return !dialogoEsperaBanco(); }, 5000);
                outro.solta();
                d->cmdCancel_Click();
            },
            &dentro);
        QVERIFY(g.mostraModal());
        QVERIFY(dentro);
        QVERIFY2(semCaixaDeEspera, "a caixa de espera ficou na tela depois do limite");
        QCOMPARE(rec->caixas.size(), 1);
        QVERIFY2(rec->textos().value(0).contains(QFileInfo(cnPrincipal.path()).fileName()),
                 qPrintable(rec->textos().join(QStringLiteral(" | "))));
    }

private:
    // The row's list on screen (column "lista": the demo's substance list
    // of resource AR-0001 or rock list of outcrop JS-0002), and the file it
    // reads; l stays null when it could not be opened (the test failed).
    QString abreLista(QPointer<ListWindow> &l)
    {
        QFETCH(QString, lista);
        QString arquivo;
        const auto abre = [&] {
            if (lista == QLatin1String("frmSubstancia")) {
                QPointer<frmIncluir_Recursos> r = abreRecursoDemo(QStringLiteral("AR-0001"));
                QVERIFY(r);
                clica(r->cmdSubst);
                arquivo = cnRecMin.path();
            } else {
                qint64 aflo = 0;
                QPointer<frmAfloramento> a = abreAfloramentoDemo(QStringLiteral("JS-0002"), &aflo);
                QVERIFY(a);
                clica(a->cmdRochas);
                arquivo = cnPrincipal.path();
            }
            QPointer<ListWindow> aberta = qobject_cast<ListWindow *>(Forms::porNome(lista));
            QVERIFY(aberta && aberta->isVisible());
            l = aberta;
        };
        abre();
        return arquivo;
    }

    // A read of the step under way, given up at the wait box's "Cancelar".
    void desisteDeUmaLeitura()
    {
        OutroUsuario outro(cnPrincipal.path());
        CancelaEsperas cancela;
        QVERIFY(!repete([] { cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS")); }));
        QCOMPARE(cancela.vezes, 1);
    }
};

BRELVO_TEST_MAIN(TstDesistencia)
#include "tst_desistencia.moc"
