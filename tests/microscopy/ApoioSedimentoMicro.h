#pragma once
// What the tests of the siliciclastic and fragmentary-matrix descriptions
// share: a program folder whose thin-section register shows section 7, a
// stand-in for the microscopy hub that counts its refreshes, the windows
// opened as the hub opens them, and the stored rows read back as texts.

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

namespace sedimento_micro_teste {

constexpr qint64 kLamina = 7;
constexpr qint64 kOutraLamina = 8;

// Answers to MONTA_GRID and PREENCHE_GRID under the hub's name.
class HubFalso : public Form, public ComGrid {
public:
    HubFalso() : Form(QStringLiteral("frmMicro_Complementos")) {}
    void MONTA_GRID() override { chamadas << QStringLiteral("MONTA_GRID"); }
    void PREENCHE_GRID() override { chamadas << QStringLiteral("PREENCHE_GRID"); }
    QStringList chamadas;
};

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 lamina = kLamina; // what the thin-section register shows
    Ambiente()
    {
        Forms::setFimDoPrograma([] {});
        ganchosPetrografia().laminaAtual = [this] {
            LaminaAtual l;
            l.cod = lamina;
            l.amostra = 31;
            l.numeroCampo = QStringLiteral("1234-MS-R-0012");
            l.tipoSecao = QStringLiteral("3");
            return l;
        };
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ganchosPetrografia().laminaAtual = {};
    }
};

// Opens a window as the hub does: add sets pk and acao to -1, a double
// click sets pk only.
template <class F> F &abre(qint64 pk)
{
    F::pk = pk;
    if (pk < 0)
        F::acao = -1;
    return Forms::get<F>();
}

inline void ativa(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
}

inline void escolhe(LookupCombo *c, qint64 codigo)
{
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

inline QStringList entradas(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

inline QString foco()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

inline bool visivel(const QWidget *w) { return !w->isHidden(); }

// Fills inputs by name, in the order given ("cbNatMatriz=4;txtPerMatriz=25"):
// a lookup takes its code ("branco" for its blank entry, 0 for none), any
// other combo the text of its entry, a box its text.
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
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->setCurrentIndex(c->findText(valor));
        } else if (auto *t = qobject_cast<QLineEdit *>(w)) {
            t->setText(valor);
        }
    }
}

// What the inputs named in the recipe show, as a recipe: a lookup's code
// (0 for no entry, "branco" for the blank one), another combo's text, a
// box's text.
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
        else if (auto *c = qobject_cast<QComboBox *>(w))
            v = c->currentText();
        else if (auto *t = qobject_cast<QLineEdit *>(w))
            v = t->text();
        l << nome + QLatin1Char('=') + v;
    }
    return l.join(QLatin1Char(';'));
}

// One stored row of the petrography database as texts, NULL as <NULL>;
// empty without the row.
inline QStringList linha(const QString &sql, qint64 chave)
{
    auto st = cnPetrografia.query(sql, {chave});
    QStringList l;
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            l << (st.isNull(i) ? QStringLiteral("<NULL>") : st.text(i));
    return l;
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

// Every insert into and update of a table fails, as a full disk would.
inline void falhaAoGravar(const QString &tabela)
{
    for (const char *quando : {"INSERT", "UPDATE"})
        cnPetrografia.exec(QStringLiteral("CREATE TEMP TRIGGER falha_%1_%2 BEFORE %2 ON main.%1 "
                                          "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                               .arg(tabela, QLatin1String(quando)));
}

// Every delete from a table fails.
inline void falhaAoApagar(const QString &tabela)
{
    cnPetrografia.exec(QStringLiteral("CREATE TEMP TRIGGER falha_apagar_%1 BEFORE DELETE ON main.%1 "
                                      "BEGIN SELECT RAISE(ABORT, 'arquivo bloqueado'); END")
                           .arg(tabela));
}

// A lookup the window can no longer read, as a damaged database would give.
inline void someTabela(const QString &tabela)
{
    cnPetrografia.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_FORA").arg(tabela));
}

// A cement of a siliciclastic description.
inline qint64 insereCimento(qint64 descricao, const QVariant &percentual, qint64 natureza = 1)
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_SED_SILICLAST_CIMENTO (COD_MICRO_SED_SILICI, "
                                      "COD_NATUREZA_CIMENTO, NUM_PERC_CIMENTO) VALUES (?1, ?2, ?3)"),
                       {descricao, natureza, percentual});
    return cnPetrografia.lastInsertId();
}

} // namespace sedimento_micro_teste
