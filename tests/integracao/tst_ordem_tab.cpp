// Tab through every window of the program, pressed as a user presses it on
// the focused control: the login, the main window, the responsible's dialog,
// a new outcrop, export, and every window the demo's roads reach (record
// windows as they come and in edit mode, lists, hubs). In each, Tab visits
// every control the user can reach now, each once, in reading order (a
// lower row, the same row further right, a frame standing to the right),
// the one step back being the wrap from the last control to the first;
// Shift+Tab goes the same way back. A window whose order departs from
// reading has it written here, and so has a record filled down columns
// ("Cadastrar  Rocha"; "Cadastrar  Reservas": Tab from the class went to the
// type list, and the year typed there vanished; from the quantity it went
// up to the type list, which took the source typed). The windows checked
// are counted against the window table of docs/janelas.md.

#include "AplicacaoDeTeste.h"
#include "ApoioEstradas.h"
#include "Inicio.h"
#include "PastaPrograma.h"
#include "PasseioJanelas.h"
#include "OrdemDeLeitura.h"
#include "RecordWindow.h"
#include "RegistroExportacao.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <algorithm>

using namespace percurso_teste;

namespace {

// Windows of the table the walk does not check, and why.
const QHash<QString, QString> &foraDoPasseio()
{
    static const QHash<QString, QString> t{
        {QStringLiteral("frmAtualizaBrelvo"), QStringLiteral("o atualizador, outro programa")},
        {QStringLiteral("frmSplash"), QStringLiteral("abertura, sem controles")},
        {QStringLiteral("frmSplash_Inicial"), QStringLiteral("abertura, sem controles")},
        // The mining-title list's entry button stays hidden.
        {QStringLiteral("frmProcesso"), QStringLiteral("botão de entrada oculto")},
        {QStringLiteral("frmIncluir_Processo"), QStringLiteral("botão de entrada oculto")},
    };
    return t;
}

// Record windows that a stored row never puts in edit mode, checked in edit
// mode on a new row on their road instead.
const QHash<QString, QString> &semAlterar()
{
    static const QHash<QString, QString> t{
        {QStringLiteral("frmIncluir_Petro"), QStringLiteral("amostra registrada fica à vista, sem \"&Alterar\"")},
    };
    return t;
}

// The windows whose own order departs from reading: every control Tab may
// reach in them, in that order (those reachable in the mode at hand).
const QHash<QString, QStringList> &ordensProprias()
{
    // The sample, the buttons (so that "&Confirmar" follows the letter), then
    // the analyses.
    static const QHash<QString, QStringList> t{
        {QStringLiteral("frmRochas_AmostrasColetadas"),
         {"cbTipoAmostra", "txtLetra", "cmdAdd", "cmdEdit", "cmdDelete", "cmdOK", "cmdCancel", "cmdSair", "MSF",
          "cmdAaAdd", "cmdAaDel"}},
        // Down the left column and on down the boxes below it, which stand in
        // line with it, then down the right column: from the quantity Tab
        // went up to the type list, which took the source typed.
        {QStringLiteral("frmSubs_Reserva"),
         {"cmdAdd", "cmdOK", "cmdEdit", "cmdCancel", "cmdDelete", "cmdSair", "cbClasReserva", "txtAnoCubagem",
          "txtQtdMinerio", "txtFonteInf", "txtQtdMinOxi", "txtQtdMin", "cbTipoReserv", "cbCritClas", "cbUndMinerio",
          "MSF", "cmdEsRAdd", "cmdEsRDel"}},
    };
    return t;
}

// Windows whose record is filled down columns of fields side by side: Tab
// goes down each column, its controls one after another in this order
// (those reachable in the mode at hand), before the next column.
const QHash<QString, QList<QStringList>> &colunasDeLeitura()
{
    static const QHash<QString, QList<QStringList>> t{
        {QStringLiteral("frmIncluir_Rochas"),
         {{"cbRocha", "txtCota", "txtPorc_Rocha", "txtDimensao", "cbGrauIntemperismo"},
          {"cbCorRXSa", "cbIndiceCor", "cbGeometria", "cbCorRXIntemperizada", "cbGranulacao"}}},
    };
    return t;
}

// The controls a user reaches by keyboard now: shown, enabled, taking Tab;
// not the parts of a control (a combo's box) nor a scroll area around a body.
// Radio buttons of one group are one stop (the arrows move within it): the
// one that last had the focus, or the first read before any had.
QList<QWidget *> alcancaveis(Form *f)
{
    QList<QWidget *> l;
    QHash<QWidget *, QRadioButton *> grupos; // parent -> the group's stop
    auto antes = [f](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapTo(f, QPoint(0, 0)), pb = b->mapTo(f, QPoint(0, 0));
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    };
    for (QWidget *w : f->findChildren<QWidget *>()) {
        if (w->window() != f || !w->isVisibleTo(f) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy() || qobject_cast<QScrollArea *>(w))
            continue;
        bool parte = false;
        for (QWidget *p = w->parentWidget(); p && p != f && !parte; p = p->parentWidget())
            parte = qobject_cast<QAbstractScrollArea *>(p) && !qobject_cast<QScrollArea *>(p);
        if (parte)
            continue;
        if (auto *r = qobject_cast<QRadioButton *>(w); r && r->autoExclusive()) {
            QRadioButton *&g = grupos[r->parentWidget()];
            if (!g || antes(r, g))
                g = r;
            continue;
        }
        l << w;
    }
    for (QRadioButton *r : std::as_const(grupos))
        l << r;
    return l;
}

// The frame a control is read with: a column the window declares read
// downward (OrdemDeLeitura.h), else its group box, else the window.
QObject *quadroDe(QWidget *w, QWidget *janela)
{
    if (QLayout *coluna = colunaDe(w))
        return coluna;
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<QGroupBox *>(p))
            return p;
    return janela;
}

// Where each control and frame stood when the round began (a body in a
// scroll area moves as Tab brings controls into sight).
class Planta {
public:
    Planta(QWidget *janela, const QList<QWidget *> &controles) : m_janela(janela)
    {
        for (QWidget *w : controles) {
            m_lugar.insert(w, lugar(w));
            QObject *q = quadroDe(w, janela);
            m_quadro.insert(w, q);
            if (q == janela)
                m_lugar.insert(q, QRect(QPoint(0, 0), janela->size()));
            else if (auto *caixa = qobject_cast<QWidget *>(q))
                m_lugar.insert(q, lugar(caixa));
            else // a column stands where its controls stand together
                m_lugar.insert(q, m_lugar.value(q).isNull() ? lugar(w) : m_lugar.value(q).united(lugar(w)));
        }
    }

    // Whether b comes after a when the window is read: a lower row, the same
    // row further right, or a frame (or declared column) standing to the
    // right of a's.
    bool depois(QWidget *a, QWidget *b) const
    {
        const QRect ra = m_lugar.value(a), rb = m_lugar.value(b);
        if (rb.top() >= ra.top() + ra.height() / 2)
            return true;
        if (qAbs(rb.top() - ra.top()) < ra.height() / 2 && rb.left() > ra.left())
            return true;
        QObject *qa = m_quadro.value(a), *qb = m_quadro.value(b);
        return qa != qb && m_lugar.value(qb).left() >= m_lugar.value(qa).right();
    }

private:
    QRect lugar(QWidget *w) const { return QRect(w->mapTo(m_janela, QPoint(0, 0)), w->size()); }
    QWidget *m_janela;
    QHash<QObject *, QRect> m_lugar;
    QHash<QWidget *, QObject *> m_quadro;
};

QString nomes(const QList<QWidget *> &l)
{
    QStringList n;
    for (QWidget *w : l)
        n << w->objectName();
    return n.join(QLatin1Char(' '));
}

class Conferencia {
public:
    QStringList falhas;
    QSet<QString> conferidas;
    MessageRecorder &rec;

    explicit Conferencia(MessageRecorder &r) : rec(r) {}

    void falha(Form *f, const QString &onde, const QString &oque)
    {
        falhas << QStringLiteral("%1 (%2): %3").arg(f->nome(), onde, oque);
    }

    // A window as the walk brings it: as it came, and a record window in
    // edit mode too.
    void confere(Form *f, const QString &estrada)
    {
        conferidas.insert(f->nome());
        volta(f, estrada);
        auto *r = dynamic_cast<RecordWindow *>(f);
        if (!r || r->emEdicao() || semAlterar().contains(f->nome()))
            return;
        bool editando = false;
        passeio::comModaisFechados([&] { editando = passeio::poeEmEdicao(r); });
        if (!editando)
            return falha(f, estrada, QStringLiteral("não entrou em edição"));
        volta(f, estrada + QStringLiteral(" [edição]"));
        passeio::comModaisFechados([&] { passeio::cancelaEdicao(r); });
    }

    // Tab round the window from its first control, then Shift+Tab, in the
    // active window as the user has it.
    void volta(Form *f, const QString &onde)
    {
        f->activateWindow();
        if (!passeio::espera([&] { return f->isActiveWindow(); }, 5000))
            return falha(f, onde, QStringLiteral("a janela não ficou ativa"));
        // One round first: leaving a box may change what the window offers
        // (the outcrop's sheet box, written and closed once the coordinates
        // are left).
        if (const QList<QWidget *> antes = alcancaveis(f); !antes.isEmpty())
            roda(f, antes.first(), antes, false);
        const QList<QWidget *> controles = alcancaveis(f);
        if (controles.isEmpty())
            return falha(f, onde, QStringLiteral("nenhum controle alcançável"));
        const Planta planta(f, controles);
        // The first control: none comes before it when the window is read.
        QWidget *inicio = nullptr;
        for (QWidget *c : controles) {
            if (std::none_of(controles.begin(), controles.end(),
                             [&](QWidget *o) { return o != c && planta.depois(o, c); })) {
                inicio = c;
                break;
            }
        }
        const bool propria = ordensProprias().contains(f->nome());
        if (propria) {
            const QStringList ordem = ordensProprias().value(f->nome());
            for (QWidget *c : controles)
                if (!ordem.contains(c->objectName()))
                    return falha(f, onde, QStringLiteral("%1 fora da ordem própria").arg(c->objectName()));
            inicio = nullptr;
            for (const QString &n : ordem)
                for (QWidget *c : controles)
                    if (!inicio && c->objectName() == n)
                        inicio = c;
        }
        if (!inicio)
            return falha(f, onde, QStringLiteral("nenhum controle vem primeiro na leitura: ") + nomes(controles));

        const QList<QWidget *> ida = roda(f, inicio, controles, false);
        QList<QWidget *> esperada;
        if (propria) {
            for (const QString &n : ordensProprias().value(f->nome()))
                for (QWidget *c : controles)
                    if (c->objectName() == n)
                        esperada << c;
            if (ida != esperada)
                return falha(f, onde, QStringLiteral("Tab passa por %1; a ordem própria é %2").arg(nomes(ida), nomes(esperada)));
        } else {
            if (ida.size() != controles.size()
                || QSet<QWidget *>(ida.begin(), ida.end()) != QSet<QWidget *>(controles.begin(), controles.end())) {
                QList<QWidget *> faltam;
                for (QWidget *c : controles)
                    if (!ida.contains(c))
                        faltam << c;
                return falha(f, onde, QStringLiteral("Tab passa por %1; não alcança %2").arg(nomes(ida), nomes(faltam)));
            }
            for (const QStringList &coluna : colunasDeLeitura().value(f->nome())) {
                QStringList esperada, vista;
                for (const QString &n : coluna)
                    for (QWidget *c : controles)
                        if (c->objectName() == n)
                            esperada << n;
                // Where the column's first control is met, the column follows.
                const qsizetype de = std::find_if(ida.cbegin(), ida.cend(), [&](QWidget *c) {
                                         return !esperada.isEmpty() && c->objectName() == esperada.first();
                                     }) - ida.cbegin();
                for (qsizetype i = de; i < ida.size() && vista.size() < esperada.size(); ++i)
                    vista << ida[i]->objectName();
                if (vista != esperada)
                    falha(f, onde, QStringLiteral("Tab desce a coluna por %1; a coluna é %2 (volta: %3)")
                                       .arg(vista.join(QLatin1Char(' ')), esperada.join(QLatin1Char(' ')), nomes(ida)));
            }
            for (qsizetype i = 0; i + 1 < ida.size(); ++i)
                if (!planta.depois(ida[i], ida[i + 1]))
                    falha(f, onde, QStringLiteral("Tab vai de %1 a %2, fora da ordem de leitura (volta: %3)")
                                       .arg(ida[i]->objectName(), ida[i + 1]->objectName(), nomes(ida)));
        }
        QList<QWidget *> esperadaVolta{ida.first()};
        for (qsizetype i = ida.size() - 1; i > 0; --i)
            esperadaVolta << ida[i];
        const QList<QWidget *> volta = roda(f, inicio, controles, true);
        if (volta != esperadaVolta)
            falha(f, onde, QStringLiteral("Shift+Tab passa por %1; Tab passou por %2").arg(nomes(volta), nomes(ida)));
    }

private:
    // The controls the key visits from `inicio` until it comes back to it
    // (or has gone round twice), as the user presses it on the focused one.
    QList<QWidget *> roda(Form *f, QWidget *inicio, const QList<QWidget *> &controles, bool paraTras)
    {
        inicio->setFocus(Qt::OtherFocusReason);
        QList<QWidget *> visitados{inicio};
        for (qsizetype i = 0; i < 2 * controles.size() + 2; ++i) {
            QWidget *focada = QApplication::focusWidget();
            if (!focada || focada->window() != f)
                focada = f->focusWidget();
            if (paraTras)
                QTest::keyClick(focada ? focada : f, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(focada ? focada : f, Qt::Key_Tab);
            QWidget *agora = f->focusWidget();
            while (agora && agora != f && !controles.contains(agora))
                agora = agora->parentWidget();
            if (!agora || agora == f) {
                visitados << f; // the focus went to nothing the user can use
                break;
            }
            if (agora == inicio)
                break;
            visitados << agora;
        }
        return visitados;
    }
};

} // namespace

class TstOrdemTab : public QObject {
    Q_OBJECT
    PasseioConferido<Conferencia> m_p;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { encerraPercurso(); }
    void entradaEPrincipal();
    void afloramento_data();
    void afloramento();
    void petrografia();
    void recurso();
    void todasAsJanelas();
};

void TstOrdemTab::initTestCase()
{
    m_p.inicia();
}

void TstOrdemTab::cleanupTestCase()
{
    m_p.encerra();
}

// The start as the user meets it: the login, the main window, the
// responsible's dialog of a new outcrop, the new outcrop, export.
void TstOrdemTab::entradaEPrincipal()
{
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    iniciaPercurso();
    registraJanelasExportacao();
    const qsizetype antes = m_p.conf->falhas.size();
    m_p.passeio->novaEstrada();

    Main();
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    m_p.conf->confere(login, QStringLiteral("início"));
    login->txtUserName->setFocus();
    QTest::keyClicks(login->txtUserName, QStringLiteral("demo"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("demo"));
    clica(login->cmdOK);
    frmMain *principal = Forms::loaded<frmMain>();
    QVERIFY(principal && principal->isVisible());
    m_p.passeio->parte(principal);

    bool geologo = false;
    quandoAberta<frmGeologo>([&](frmGeologo *g) {
        m_p.conf->confere(g, QStringLiteral("frmMain > cmdCadastrarAfloramento"));
        escolhe(g->cbGeologo, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
        clica(g->cmdOK);
        if (Forms::isLoaded<frmGeologo>())
            g->cmdCancel_Click();
    }, &geologo);
    clica(principal->cmdCadastrarAfloramento);
    QVERIFY(geologo);
    frmAfloramento *aflo = Forms::loaded<frmAfloramento>();
    QVERIFY(aflo && aflo->isVisible() && aflo->emEdicao());
    m_p.conf->confere(aflo, QStringLiteral("frmMain > cmdCadastrarAfloramento > frmGeologo"));
    passeio::fecha(aflo);
    QVERIFY(passeio::espera([&] { return principal->isVisible(); }, 5000));
    QVERIFY(m_p.passeio->abre(principal, QStringLiteral("cmdExporta"), [&] { clica(principal->cmdExporta); }));
    for (const char *n : {"frmLogin", "frmMain", "frmGeologo", "frmAfloramento", "frmExporta"})
        QVERIFY2(m_p.conf->conferidas.contains(QLatin1String(n)), n);
    QVERIFY2(m_p.conf->falhas.size() == antes, m_p.falhasDesde(antes).constData());
}

void TstOrdemTab::afloramento_data()
{
    linhasDosAfloramentos();
}

// Every window a demo outcrop leads to.
void TstOrdemTab::afloramento()
{
    QFETCH(QString, campo);
    m_p.percorre([&](passeio::PasseioJanelas &p) { return passeiaAfloramento(p, campo); });
}

// The petrographic register, in edit mode on its new row, and everything
// the thin section leads to.
void TstOrdemTab::petrografia()
{
    Conferencia &c = *m_p.conf;
    m_p.percorre([&](passeio::PasseioJanelas &p) {
        return passeiaPetrografia(p, [&](frmIncluir_Petro *novo) {
            QVERIFY(novo->emEdicao());
            c.confere(novo, QStringLiteral("frmIncluir_Rochas > cmdPetro"));
        });
    });
}

// A mine stored for an outcrop, and everything it leads to.
void TstOrdemTab::recurso()
{
    m_p.percorre(passeiaRecurso);
}

// Every window of the table was checked, but those said apart.
void TstOrdemTab::todasAsJanelas()
{
    const QStringList tabela = janelasDaTabela();
    QVERIFY(tabela.size() > 50);
    QStringList faltam, sobram;
    for (const QString &n : tabela)
        if (!m_p.conf->conferidas.contains(n) && !foraDoPasseio().contains(n))
            faltam << n;
    for (auto it = foraDoPasseio().cbegin(); it != foraDoPasseio().cend(); ++it)
        if (m_p.conf->conferidas.contains(it.key()) || !tabela.contains(it.key()))
            sobram << it.key();
    qInfo("%lld janelas conferidas de %lld na tabela", qlonglong(m_p.conf->conferidas.size()), qlonglong(tabela.size()));
    QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("não conferidas: ") + faltam.join(QLatin1Char(' '))));
    QVERIFY2(sobram.isEmpty(), qPrintable(QStringLiteral("postas de lado sem razão: ") + sobram.join(QLatin1Char(' '))));
}

BRELVO_TEST_MAIN(TstOrdemTab)
#include "tst_ordem_tab.moc"
