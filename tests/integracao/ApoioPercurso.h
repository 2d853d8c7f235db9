#pragma once
// What the road tests share: the user's hands on the real controls (clicks,
// double clicks on grid rows, picks in drop-downs, typing over a box, focus
// moves), grids and drop-downs read back as the user reads them, and steps
// run inside a modal window once it is up.

#include "Apoio.h"
#include "Conexoes.h"
#include "DanoBanco.h"
#include "EsperaBanco.h"
#include "Form.h"
#include "GanchosAfloramento.h"
#include "GanchosPetrografia.h"
#include "GanchosRocha.h"
#include "PasseioJanelas.h"
#include "Grid.h"
#include "SegundoClique.h"
#include "RegistroAfloramento.h"
#include "GanchosMicroscopia.h"
#include "RegistroMicroscopia.h"
#include "RegistroMineral.h"
#include "RegistroOcorrencia.h"
#include "RecursoAtual.h"
#include "RegistroPetrografia.h"
#include "RegistroRocha.h"
#include "RegistroSubstancia.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmGeologo.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Substancia.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas.h"
#include "frmSubstancia.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

// No box raised so far; the boxes' texts otherwise.
#define SEM_CAIXAS(rec) QVERIFY2((rec).caixas.isEmpty(), qPrintable((rec).textos().join(QStringLiteral(" | "))))

namespace percurso_teste {

// The grid's data rows, one "c1|c2|c3" text each (as many columns as it has).
inline QStringList linhas(const Grid *g)
{
    QStringList r;
    for (int i = 1; i < g->rows(); ++i) {
        QStringList c;
        for (int j = 1; j < g->cols(); ++j)
            c << g->textMatrix(i, j);
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

using passeio::linhaCom;

// A double click on a data row, where the user would put the pointer.
inline void duploClique(Grid *g, int linha)
{
    const QModelIndex i = g->model()->index(linha - 1, 1);
    g->scrollTo(i);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
}

// A single click on a data row, which selects it.
inline void cliqueNaLinha(Grid *g, int linha)
{
    const QModelIndex i = g->model()->index(linha - 1, 1);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(i).center());
}

inline void clica(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// Picks an entry of a drop-down by the text the user reads; false when the
// list has no such entry.
using passeio::escolhe;

// Replaces a box's text as the user does: select all, type over it.
inline void redigita(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Moves the focus from one box to another, as a click in the other box does.
inline void passaFoco(QWidget *de, QWidget *para)
{
    de->setFocus();
    para->setFocus();
}

// A drop-down's entries as the user reads them.
inline QStringList entradas(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// A box whose text is wider than the room it gives it.
inline bool maisLongoQueACaixa(const QLineEdit *c)
{
    QStyleOptionFrame op;
    op.initFrom(c);
    op.rect = c->rect();
    op.lineWidth = c->hasFrame() ? c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, c) : 0;
    const QRect area = c->style()->subElementRect(QStyle::SE_LineEditContents, &op, c)
                           .marginsRemoved(c->textMargins());
    return c->fontMetrics().horizontalAdvance(c->text()) > area.width() - 4;
}

// Runs the step once window F is the active modal window (queued before the
// click that opens it) and sets *feito. The step must close the window
// itself, whatever it finds. Past the deadline every modal window is closed,
// so a wrong turn fails the test instead of hanging it.
template <class F> void quandoAberta(std::function<void(F *)> passo, bool *feito)
{
    auto *t = new QTimer;
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, passo, feito, inicio] {
        F *f = Forms::loaded<F>();
        if (f && f->isVisible() && QApplication::activeModalWidget() == f) {
            t->stop();
            t->deleteLater();
            *feito = true;
            passo(f);
            return;
        }
        if (inicio->elapsed() > 10000) {
            t->stop();
            t->deleteLater();
            // A window whose unload step refuses to close it is hidden,
            // which ends its modal loop all the same.
            while (QWidget *w = QApplication::activeModalWidget()) {
                w->close();
                if (QApplication::activeModalWidget() == w)
                    w->hide();
                if (QApplication::activeModalWidget() == w)
                    break;
            }
        }
    });
    t->start();
}

// Logged in as DEMO, a demo outcrop opened as the main list opens it (its
// responsible dialog confirmed as it comes). Gives the outcrop window, or
// nullptr when the demo has no such outcrop; its key goes to `aflo`.
inline frmAfloramento *abreAfloramentoDemo(const QString &campo, qint64 *aflo)
{
    strUsuario = QStringLiteral("DEMO");
    strBaseUsuario = QStringLiteral("206232130");
    const auto k = cnPrincipal.scalar(
        QStringLiteral("SELECT COD_AFLORAMENTO_TEMP FROM BV_CADASTRO_LOCALIZACAO WHERE AFLO_CAMPO = ?1"), {campo});
    if (!k)
        return nullptr;
    *aflo = k->toLongLong();
    frmAfloramento::acao = -1;
    frmAfloramento::pk = *aflo;
    frmAfloramento &f = Forms::get<frmAfloramento>();
    frmGeologo::pk = *aflo;
    frmGeologo::flagInserir = true;
    Forms::get<frmGeologo>().cmdOK_Click();
    return &f;
}

// A demo outcrop opened (abreAfloramentoDemo), "&Rochas", and a double click
// on its rock of that type. Gives the rock record, or nullptr on a wrong
// turn; the outcrop and rock keys go to `aflo` and `rocha`.
inline frmIncluir_Rochas *abreRochaDemo(const QString &campo, const QString &tipo, qint64 *aflo, qint64 *rocha)
{
    frmAfloramento *f = abreAfloramentoDemo(campo, aflo);
    if (!f)
        return nullptr;
    clica(f->cmdRochas);
    frmRochas *rochas = Forms::loaded<frmRochas>();
    const int linha = rochas ? linhaCom(rochas->grid, 2, tipo) : 0;
    if (linha <= 0)
        return nullptr;
    *rocha = rochas->grid->textMatrix(linha, 1).toLongLong();
    duploClique(rochas->grid, linha);
    frmIncluir_Rochas *r = Forms::loaded<frmIncluir_Rochas>();
    return r && r->isVisible() ? r : nullptr;
}

// A demo outcrop opened (abreAfloramentoDemo) and its "&Ocorrência mineral":
// the resource window, or nullptr on a wrong turn.
inline frmIncluir_Recursos *abreRecursoDemo(const QString &campo)
{
    qint64 aflo = 0;
    frmAfloramento *o = abreAfloramentoDemo(campo, &aflo);
    if (!o)
        return nullptr;
    clica(o->cmdRecMin);
    frmIncluir_Recursos *r = Forms::loaded<frmIncluir_Recursos>();
    return r && r->isVisible() ? r : nullptr;
}

// A demo outcrop's resource, its "Substâncias" and the record of the
// substance of that importance ("Principal", "Secundária"), browsing: the
// substance window, or nullptr on a wrong turn.
inline frmIncluir_Substancia *abreSubstanciaDemo(const QString &campo, const QString &importancia)
{
    frmIncluir_Recursos *r = abreRecursoDemo(campo);
    if (!r)
        return nullptr;
    clica(r->cmdSubst);
    auto *l = Forms::loaded<frmSubstancia>();
    const int linha = l ? linhaCom(l->grid, 4, importancia) : 0;
    if (linha <= 0)
        return nullptr;
    duploClique(l->grid, linha);
    auto *s = Forms::loaded<frmIncluir_Substancia>();
    return s && s->isVisible() && !s->emEdicao() ? s : nullptr;
}

// The modules wired as main.cpp wires them; the program's end is a no-op.
inline void iniciaPercurso()
{
    Forms::setFimDoPrograma([] {});
    registraJanelasAfloramento();
    registraJanelasRocha();
    registraJanelasPetrografia();
    registraJanelasMicroscopia();
    registraJanelasMineral();
    registraJanelasOcorrencia();
    registraJanelasSubstancia();
    instalaEstradaDano();
    instalaSegundoClique();
    instalaEsperaDoPasso();
}

// After a road: every window gone, the hooks and the program's end unset.
inline void encerraPercurso()
{
    Forms::descartaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ganchosAfloramento() = {};
    ganchosRocha() = {};
    ganchosPetrografia() = {};
    ganchosMicroscopia() = {};
    ganchosRecurso() = {};
    setFonteRecursoAtual({});
    setAvisoDano({});
    setErrosSilenciados(false);
    Forms::setFimDoPrograma({});
}

} // namespace percurso_teste
