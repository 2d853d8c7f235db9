#pragma once
// What the tests of the rock complement editors share: a program folder with
// one outcrop and two rocks (the rock record's key on the first), a stand-in
// for the complements hub that counts its refreshes, the editors by name,
// and "recipes" that fill or read an editor's inputs by their names
// ("cbTipo=3;txtDesc=texto": a combo takes the code, 0 for none and "branco"
// for its blank entry; a box takes the text).

#include "../outcrop/ApoioFilhos.h" // escolhe, entradas
#include "Apoio.h"
#include "ApoioRocha.h"
#include "Auxiliares.h"
#include "Form.h"
#include "LookupCombo.h"
#include "RecordWindow.h"
#include "frmIncluir_Rochas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <functional>

namespace complementos_teste {

// Answers to MONTA_GRID and PREENCHE_GRID under the hub's name.
class HubFalso : public Form, public ComGrid {
public:
    HubFalso() : Form(QStringLiteral("frmRochas_Complementos")) {}
    void MONTA_GRID() override { chamadas << QStringLiteral("MONTA_GRID"); }
    void PREENCHE_GRID() override { chamadas << QStringLiteral("PREENCHE_GRID"); }
    QStringList chamadas;
};

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 aflo = 0, rocha = 0, outraRocha = 0;
    Ambiente()
    {
        Forms::setFimDoPrograma([] {});
        aflo = rocha_teste::insereAfloramento(QStringLiteral("Serra Azul"));
        rocha = rocha_teste::insereRocha(aflo, rocha_teste::kGranito, QStringLiteral("10"), 50);
        outraRocha = rocha_teste::insereRocha(aflo, rocha_teste::kGnaisse, QStringLiteral("20"), 50);
        frmIncluir_Rochas::pk = rocha;
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmIncluir_Rochas::pk = -1;
    }
};

// One editor: how the hub opens it (a new row: pk and acao -1; a listed
// row: pk only), its table and key.
struct Editor {
    QString nome;
    std::function<RecordWindow &(qint64 pk)> abre;
    QString tabela, chave;
};

template <class F> Editor editor(const QString &tabela, const QString &chave)
{
    return {F::staticMetaObject.className(),
            [](qint64 pk) -> RecordWindow & {
                F::pk = pk;
                if (pk < 0)
                    F::acao = -1;
                return Forms::get<F>();
            },
            tabela, chave};
}

inline void aplica(QWidget &janela, const QString &receita)
{
    for (const QString &parte : receita.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = parte.section(QLatin1Char('='), 0, 0);
        const QString valor = parte.section(QLatin1Char('='), 1);
        QWidget *w = janela.findChild<QWidget *>(nome);
        if (!w)
            qFatal("no input %s", qPrintable(nome));
        if (auto *c = qobject_cast<LookupCombo *>(w)) {
            if (valor == QStringLiteral("branco"))
                c->setCurrentIndex(0);
            else
                escolhe(c, valor.toLongLong());
        } else if (auto *t = qobject_cast<QLineEdit *>(w)) {
            t->setText(valor);
        }
    }
}

// What the inputs named in the recipe show, as a recipe: a combo's code
// (0 for no entry, "branco" for the blank one), a box's text.
inline QString mostrado(QWidget &janela, const QString &receita)
{
    QStringList l;
    for (const QString &parte : receita.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = parte.section(QLatin1Char('='), 0, 0);
        QWidget *w = janela.findChild<QWidget *>(nome);
        QString v;
        if (auto *c = qobject_cast<LookupCombo *>(w))
            v = c->currentIndex() < 0 ? QStringLiteral("0")
                : c->escolhido()      ? QString::number(c->codigo())
                                      : QStringLiteral("branco");
        else if (auto *t = qobject_cast<QLineEdit *>(w))
            v = t->text();
        l << nome + QLatin1Char('=') + v;
    }
    return l.join(QLatin1Char(';'));
}

// The stored values of the row, "|"-joined, NULL as <NULL>.
inline QString gravado(const QString &colunas, const QString &tabela, const QString &chave, qint64 k)
{
    db::Statement st = cnPrincipal.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(colunas, tabela, chave), {k});
    QStringList l;
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            l << (st.isNull(i) ? QStringLiteral("<NULL>") : st.text(i));
    return l.join(QLatin1Char('|'));
}

inline int conta(const QString &tabela)
{
    return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabela))->toInt();
}

} // namespace complementos_teste
