#pragma once
// What the tests of a resource's lists share: a program folder with two
// resources (the one on screen and another), a stand-in resource window, the
// lists opened as the resource window's buttons open them and the record
// windows as the lists open them.

#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Form.h"
#include "Grid.h"
#include "ListWindow.h"
#include "LookupCombo.h"
#include "RecordWindow.h"
#include "RecursoAtual.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QtTest>
#include <functional>

// Stands in for the resource window: only its name matters to the lists.
class RecursoFalso : public Form {
public:
    RecursoFalso() : Form(QStringLiteral("frmIncluir_Recursos")) {}
};

inline qint64 insereRm(const QString &sql, const db::Params &p = {})
{
    cnRecMin.exec(sql, p);
    return cnRecMin.lastInsertId();
}

inline QVariant valorRm(const QString &sql, const db::Params &p = {})
{
    const auto v = cnRecMin.scalar(sql, p);
    return v ? *v : QVariant();
}

inline int contaRm(const QString &sql, const db::Params &p = {}) { return valorRm(sql, p).toInt(); }

struct AmbienteRecurso {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 recurso = 0, outro = 0;
    AmbienteRecurso()
    {
        Forms::setFimDoPrograma([] {});
        recurso = insereRm(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO) VALUES (?1)"), {101});
        outro = insereRm(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO) VALUES (?1)"), {102});
        setFonteRecursoAtual([this] { return RecursoAtual{recurso, QStringLiteral("101")}; });
        // The resource window, shown, as when its button is clicked.
        Forms::get<RecursoFalso>().mostra();
    }
    ~AmbienteRecurso()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFonteRecursoAtual({});
    }
};

// The list as the resource window's button opens it.
template <class L> L &abreLista()
{
    L::abre();
    return *Forms::loaded<L>();
}

// A double click on the list's row of that key.
inline bool duploClique(ListWindow &l, qint64 chave)
{
    for (int r = 1; r < l.grid->rows(); ++r)
        if (l.grid->textMatrix(r, 1) == QString::number(chave)) {
            l.grid->setRow(r);
            l.DuploClique();
            return true;
        }
    return false;
}

// The record window for a new row (chave < 0) or a stored one, opened from
// its list.
template <class L, class R> R &abreRegistro(qint64 chave)
{
    L &l = abreLista<L>();
    if (chave < 0)
        l.Incluir();
    else if (!duploClique(l, chave))
        qWarning("no row %lld in the list", chave);
    return *Forms::loaded<R>();
}

inline QStringList colunaGrid(const Grid *g, int col)
{
    QStringList l;
    for (int r = 1; r < g->rows(); ++r)
        l << g->textMatrix(r, col);
    return l;
}

inline QStringList entradas(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

inline void escolhe(LookupCombo *c, qint64 codigo)
{
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

// The list and its record window side by side, for two stored rows of the
// resource: the header, the record opened beside the list for a row, the list
// asked again while the record browses (the requested row shown) and while it
// edits (only brought forward, the typed entry kept), the list kept open while
// its record is, and each closing in turn. `digita` types an entry into the
// record and returns how to read it back.
template <class L, class R>
void confereAoLado(AmbienteRecurso &amb, qint64 a, qint64 b, QLineEdit *(*caixaChave)(R &),
                   const std::function<std::function<QString()>(R &)> &digita)
{
    L &l = abreLista<L>();
    QVERIFY(l.isVisible());
    QVERIFY(!Forms::porNome(QStringLiteral("frmIncluir_Recursos"))->isVisible());
    QCOMPARE(l.txtCodRecMin->text(), QString::number(amb.recurso));
    QCOMPARE(l.txtCodAflo->text(), QStringLiteral("101"));
    QCOMPARE(colunaGrid(l.grid, 1), (QStringList{QString::number(a), QString::number(b)}));

    QVERIFY(duploClique(l, a));
    R *r = Forms::loaded<R>();
    QVERIFY(r);
    QVERIFY(r->isVisible());
    QVERIFY(l.isVisible());
    QCOMPARE(R::pk, a);
    QCOMPARE(caixaChave(*r)->text(), QString::number(a));
    QCOMPARE(r->txtCodRecMin->text(), QString::number(amb.recurso));
    QVERIFY(!r->emEdicao());

    // Browsing: the requested row.
    QVERIFY(duploClique(l, b));
    QCOMPARE(Forms::loaded<R>(), r);
    QCOMPARE(R::pk, b);
    QCOMPARE(caixaChave(*r)->text(), QString::number(b));

    // Editing: only brought forward.
    r->Alterar();
    const std::function<QString()> le = digita(*r);
    const QString digitado = le();
    QVERIFY(duploClique(l, a));
    QCOMPARE(R::pk, b);
    QVERIFY(r->emEdicao());
    QCOMPARE(le(), digitado);
    l.Incluir();
    QCOMPARE(R::pk, b);
    QCOMPARE(le(), digitado);

    // The list stays while its record is open.
    l.Sair();
    QVERIFY(Forms::loaded<L>());
    r->Cancelar();
    r->Sair();
    QVERIFY(!Forms::loaded<R>());
    l.Sair();
    QVERIFY(!Forms::loaded<L>());
    QVERIFY(Forms::porNome(QStringLiteral("frmIncluir_Recursos"))->isVisible());
    QCOMPARE(amb.rec.textos(), QStringList());
}
