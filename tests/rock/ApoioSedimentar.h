#pragma once
// What the tests of the sedimentary and fragmentary complements share: a
// program folder with one outcrop and a granite, a sandstone and a
// conglomerate, the rock record showing one of them as the complements hub
// expects, editors opened as the hub opens them, and the stored rows read
// back as texts.

#include "Apoio.h"
#include "ApoioRocha.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Form.h"
#include "Grid.h"
#include "LookupCombo.h"
#include "frmIncluir_Rochas.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace sedimentar_teste {

constexpr qint64 kArenito = 405;      // class 4, not fragmentary
constexpr qint64 kConglomerado = 401; // class 4, fragmentary

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 aflo = 0, granito = 0, arenito = 0, conglomerado = 0;
    Ambiente()
    {
        Forms::setFimDoPrograma([] {});
        aflo = rocha_teste::insereAfloramento(QStringLiteral("Serra Azul"));
        const qint64 a = aflo;
        setFonteAfloramentoAtual([a] { return AfloramentoAtual{a, QStringLiteral("Serra Azul")}; });
        granito = rocha_teste::insereRocha(aflo, rocha_teste::kGranito, QStringLiteral("10"), 40);
        arenito = rocha_teste::insereRocha(aflo, kArenito, QStringLiteral("10"), 30);
        conglomerado = rocha_teste::insereRocha(aflo, kConglomerado, QStringLiteral("10"), 30);
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFonteAfloramentoAtual({});
    }
};

// The rock record showing this rock, hidden beneath the hub as it is when
// the hub is open.
inline frmIncluir_Rochas &mostraRocha(qint64 rocha)
{
    frmIncluir_Rochas::pk = rocha;
    frmIncluir_Rochas &r = Forms::get<frmIncluir_Rochas>();
    r.txtCod->setText(QString::number(afloramentoAtual().cod));
    return r;
}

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

inline void escolhe(LookupCombo *c, qint64 codigo)
{
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

// Chooses the blank first entry of an optional combo.
inline void escolheBranco(LookupCombo *c) { c->setCurrentIndex(0); }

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

// One stored row as texts, NULL shown as <NULL>; empty without the row.
inline QStringList linha(const QString &sql, qint64 chave)
{
    auto st = cnPrincipal.query(sql, {chave});
    QStringList l;
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            l << (st.isNull(i) ? QStringLiteral("<NULL>") : st.text(i));
    return l;
}

inline int conta(const QString &tabela)
{
    return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela)->toInt();
}

// The data rows of a grid, columns 1 and up joined by "|".
inline QStringList linhas(Grid *g)
{
    QStringList l;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList c;
        for (int k = 1; k < g->cols(); ++k)
            c << g->textMatrix(r, k);
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

// A support report with this sentence.
inline bool relatoSuporte(const MsgPedido &caixa, const QString &frase)
{
    return caixa.icone == MsgIcone::Erro && caixa.titulo == kTituloBrelvo &&
           caixa.texto.startsWith(frase + QStringLiteral("\n\nMensagem para suporte:\n"));
}

// Makes every insert into a table fail, as a full disk or a lost file would.
inline void falhaAoIncluir(const QString &tabela)
{
    cnPrincipal.exec(QStringLiteral("CREATE TEMP TRIGGER falha_%1 BEFORE INSERT ON main.%1 "
                                    "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                         .arg(tabela));
}
inline void semFalhaAoIncluir(const QString &tabela)
{
    cnPrincipal.exec(QStringLiteral("DROP TRIGGER temp.falha_%1").arg(tabela));
}

// Makes every delete from a table fail.
inline void falhaAoApagar(const QString &tabela)
{
    cnPrincipal.exec(QStringLiteral("CREATE TEMP TRIGGER falha_apagar_%1 BEFORE DELETE ON main.%1 "
                                    "BEGIN SELECT RAISE(ABORT, 'arquivo bloqueado'); END")
                         .arg(tabela));
}

// A lookup the window can no longer read, as a damaged database would give.
inline void someTabela(const QString &tabela)
{
    cnPrincipal.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_FORA").arg(tabela));
}

// The lookup combos of a window that hold at least one lookup row.
inline QStringList combosCheios(const QWidget &janela)
{
    QStringList l;
    for (const LookupCombo *c : janela.findChildren<LookupCombo *>()) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).isValid()) {
                l << c->objectName();
                break;
            }
    }
    l.sort();
    return l;
}

// What an input shows: a combo's current text, a box's text.
inline QString mostrado(const QWidget &janela, const QString &nome)
{
    if (auto *c = janela.findChild<QComboBox *>(nome))
        return c->currentText();
    if (auto *t = janela.findChild<QLineEdit *>(nome))
        return t->text();
    return QStringLiteral("<sem %1>").arg(nome);
}

// Stored rows the tests start from.
inline qint64 insereSedimento(qint64 rocha, const QVariant &esfericidade)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS_SEDIMENTARES (COD_ROCHA_TEMP, COD_SELECIONAMENTO, "
                                    "COD_ARREDONDAMENTO, COD_ESFERICIDADE, COD_MATURIDADE_TEXTURAL) VALUES (?1, 2, 5, ?2, 3)"),
                     {rocha, esfericidade});
    return cnPrincipal.lastInsertId();
}

inline qint64 insereMarca(qint64 rocha, const QString &onda, const QString &amplitude, const QString &indice)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_INDICE_MARCA_ONDULADA (COD_ROCHA_TEMP, COMPRIMENTO_ONDA, AMPLITUDE, "
                                    "INDICE_MARCA_ONDULADA) VALUES (?1, ?2, ?3, ?4)"),
                     {rocha, onda, amplitude, indice});
    return cnPrincipal.lastInsertId();
}

// Sandy matrix (4), fine sand (8), matrix-supported (2), 35 %.
inline qint64 insereMatriz(qint64 rocha)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ (COD_ROCHA_TEMP, COD_NATUREZA_MATRIZ, "
                                    "COD_GRANULACAO_MATRIZ, COD_RELACAO_FRAGMENTO_MATRIZ, PERCENTAGEM_MATRIZ_ROCHA) "
                                    "VALUES (?1, 4, 8, 2, 35)"),
                     {rocha});
    return cnPrincipal.lastInsertId();
}

// An epiclastic fragment (1) of the type, 12,5 to 2 in size, "Tabular".
inline qint64 insereFragmento(qint64 matriz, int percentual, qint64 tipo = rocha_teste::kGranito)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_COMPOSICAO_FRAGMENTOS_ROCHA (COD_ROCHA_FRAG_MATR, COD_NATUREZA_FRAGMENTO, "
                                    "COD_TIPO_ROCHA, PERCENTUAL, TAMANHO_MAXIMO, TAMANHO_MINIMO, FORMA) "
                                    "VALUES (?1, 1, ?2, ?3, '12.5', '2', 'Tabular')"),
                     {matriz, tipo, percentual});
    return cnPrincipal.lastInsertId();
}

inline bool visivel(const QWidget *w) { return !w->isHidden(); }

} // namespace sedimentar_teste
