#pragma once
// What the tests of the fragment, deformation, metamorphism and alteration
// descriptors share: a program folder, a thin section on screen in the
// register (set through the petrography hooks), a stand-in for the
// microscopy hub that counts its refreshes, editors opened as the hub opens
// them, and stored rows read back as texts.

#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "Form.h"
#include "GanchosPetrografia.h"
#include "LookupCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace m3_teste {

// Answers to MONTA_GRID and PREENCHE_GRID under the hub's name.
class HubFalso : public Form, public ComGrid {
public:
    HubFalso() : Form(QStringLiteral("frmMicro_Complementos")) {}
    void MONTA_GRID() override { chamadas << QStringLiteral("MONTA_GRID"); }
    void PREENCHE_GRID() override { chamadas << QStringLiteral("PREENCHE_GRID"); }
    QStringList chamadas;
};

// The section the register shows; 0 for none stored.
inline qint64 g_lamina = 0;

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        Forms::setFimDoPrograma([] {});
        g_lamina = 7;
        ganchosPetrografia().laminaAtual = [] { return LaminaAtual{g_lamina, 3, QStringLiteral("GOIA-AB-R-0001"), QStringLiteral("3")}; };
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ganchosPetrografia().laminaAtual = {};
    }
};

// Opens an editor as the hub does: add sets pk and acao to -1, a double
// click sets pk only.
template <class F> F &abre(qint64 pk)
{
    F::pk = pk;
    if (pk < 0)
        F::acao = -1;
    return Forms::get<F>();
}

// Shown and active, for focus and shortcut events.
inline void ativa(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
}

inline bool visivel(const QWidget *w) { return !w->isHidden(); }

inline QString foco()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

inline QStringList entradas(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// A recipe "cbA=3;cbB=branco;txtC=2,5": a combo takes the code ("0" no
// entry, "branco" its blank entry), a box its text.
inline void aplica(QWidget &janela, const QString &receita)
{
    for (const QString &parte : receita.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = parte.section(QLatin1Char('='), 0, 0);
        const QString valor = parte.section(QLatin1Char('='), 1);
        QWidget *w = janela.findChild<QWidget *>(nome);
        if (!w)
            qFatal("no input %s", qPrintable(nome));
        if (auto *c = qobject_cast<LookupCombo *>(w)) {
            c->setCurrentIndex(-1);
            if (valor == QStringLiteral("branco"))
                c->setCurrentIndex(0);
            else if (valor.toLongLong() != 0)
                SelecionaCombo(c, valor.toLongLong());
        } else if (auto *t = qobject_cast<QLineEdit *>(w)) {
            t->setText(valor);
        }
    }
}

// What the named inputs show, as a recipe: a combo's code ("0" no entry,
// "branco" the blank one), a box's text.
inline QString mostrado(QWidget &janela, const QStringList &nomes)
{
    QStringList l;
    for (const QString &nome : nomes) {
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

// One stored row as "|"-joined texts, NULL as <NULL>; empty without the row.
inline QString linha(const QString &colunas, const QString &tabela, const QString &chave, qint64 k)
{
    db::Statement st = cnPetrografia.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(colunas, tabela, chave), {k});
    QStringList l;
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            l << (st.isNull(i) ? QStringLiteral("<NULL>") : st.text(i));
    return l.join(QLatin1Char('|'));
}

inline int conta(const QString &tabela)
{
    return cnPetrografia.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela)->toInt();
}

// A support report with this sentence.
inline bool relatoSuporte(const MsgPedido &caixa, const QString &frase)
{
    return caixa.icone == MsgIcone::Erro && caixa.titulo == kTituloBrelvo &&
           caixa.texto.startsWith(frase + QStringLiteral("\n\nMensagem para suporte:\n"));
}

// Makes every insert into, or delete from, a table fail, as a full disk or a
// locked file would.
inline void falhaAo(const QString &quando, const QString &tabela)
{
    cnPetrografia.exec(QStringLiteral("CREATE TEMP TRIGGER falha_%1_%2 BEFORE %1 ON main.%2 "
                                      "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                           .arg(quando, tabela));
}

} // namespace m3_teste
