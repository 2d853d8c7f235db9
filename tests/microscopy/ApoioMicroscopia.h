#pragma once
// What the microscopy tests share: a program folder whose thin-section
// register shows a section (through the petrography hooks), optionally with
// two sections stored, one row per hub list written directly, a stand-in
// for the microscopy hub that counts its refreshes, windows opened as the
// hub opens them, "recipes" that fill or read a window's inputs by name,
// and stored rows and grids read back as texts. The helpers that do not
// depend on the database come from the rock tests' support.

#include "../rock/ApoioComplementos.h" // aplica, mostrado; escolhe, entradas
#include "../rock/ApoioSedimentar.h"   // abre, ativa, foco, visivel, linhas, relatoSuporte
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "Form.h"
#include "GanchosPetrografia.h"
#include "Grid.h"
#include "LookupCombo.h"
#include "RecordWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace micro_teste {

using sedimentar_teste::abre;
using sedimentar_teste::ativa;
using sedimentar_teste::foco;
using sedimentar_teste::linhas;
using sedimentar_teste::relatoSuporte;
using sedimentar_teste::visivel;

// Shipped lookup codes the rows below use.
constexpr qint64 kGranito = 101, kGnaisse = 207;
// The section the register shows unless a test stores its own, and
// another one whose rows must never show for it.
constexpr qint64 kLamina = 7, kOutraLamina = 8;

// A program folder whose thin-section register shows `lamina` (0: none);
// nothing is stored for it.
struct AmbienteLamina {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 lamina = kLamina;
    AmbienteLamina()
    {
        Forms::setFimDoPrograma([] {});
        ganchosPetrografia().laminaAtual = [this] {
            return LaminaAtual{lamina, 5, QStringLiteral("GOIA-AB-R-0001"), QStringLiteral("3"),
                               QStringLiteral("GOIA-AB-R-0001-A")};
        };
    }
    ~AmbienteLamina()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ganchosPetrografia().laminaAtual = {};
        ganchosPetrografia().abreMicroscopia = {};
        setFonteAfloramentoAtual({});
    }
};

// The test classes of the descriptors: a fresh program folder and section
// for each test function.
class TesteDescritor : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<AmbienteLamina> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<AmbienteLamina>(); }
    void cleanup() { amb.reset(); }
};

// Answers to MONTA_GRID and PREENCHE_GRID under the hub's name.
class HubFalso : public Form, public ComGrid {
public:
    HubFalso() : Form(QStringLiteral("frmMicro_Complementos")) {}
    void MONTA_GRID() override { chamadas << QStringLiteral("MONTA_GRID"); }
    void PREENCHE_GRID() override { chamadas << QStringLiteral("PREENCHE_GRID"); }
    QStringList chamadas;
};

// The tables behind the hub's lists, in the hub's fill order.
struct Tabela {
    QString nome, chave;
};
inline const QList<Tabela> kTabelas = {
    {QStringLiteral("PET_MICRO_COMP_FRAG_GRA_CLA"), QStringLiteral("COD_MICRO_COMP_FRAG_GRAOS")},
    {QStringLiteral("PET_MICRO_TEXTURA"), QStringLiteral("COD_MICRO_TEXTURA")},
    {QStringLiteral("PET_MICRO_ESTRUTURA"), QStringLiteral("COD_MICRO_ESTRUTURA")},
    {QStringLiteral("PET_MICRO_ESTR_DEFORMACIONAL"), QStringLiteral("COD_MICRO_ESTR_DEF")},
    {QStringLiteral("PET_MICRO_ALT_HIDROTERMAL"), QStringLiteral("COD_MICRO_ALT_HIDRO")},
    {QStringLiteral("PET_MICRO_PETROGENESE"), QStringLiteral("COD_MICRO_PETROGENESE")},
    {QStringLiteral("PET_MICRO_MINERAL"), QStringLiteral("COD_MICRO_MINERAL")},
    {QStringLiteral("PET_MICRO_ILUSTRACAO"), QStringLiteral("COD_MICRO_ILUSTRACAO")},
    {QStringLiteral("PET_MICRO_METAMORFISMO"), QStringLiteral("COD_MICRO_METAMORF")},
    {QStringLiteral("PET_MICRO_SED_SILICICLASTICA"), QStringLiteral("COD_MICRO_SED_SILICI")},
    {QStringLiteral("PET_MICRO_FRAG_MATRIZ_CIMENTO"), QStringLiteral("COD_MICRO_ROCHA_FRAG")},
    {QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_CLASSIFICACAO")},
};

// One row of each list's table for a section, written as its editor would
// (with shipped lookup codes); the keys in the hub's fill order.
inline QList<qint64> umDeCada(qint64 lamina)
{
    const QStringList sql = {
        QStringLiteral("INSERT INTO PET_MICRO_COMP_FRAG_GRA_CLA (COD_LAMINA, COD_NATUREZA_FRAGMENTO, "
                       "COD_TP_ROCHA_MINERAL_FOSSIL) VALUES (?1, 1, 101)"),
        QStringLiteral("INSERT INTO PET_MICRO_TEXTURA (COD_LAMINA, COD_TEXTURA) VALUES (?1, 4)"),
        QStringLiteral("INSERT INTO PET_MICRO_ESTRUTURA (COD_LAMINA, COD_ESTRUTURA) VALUES (?1, 2)"),
        QStringLiteral("INSERT INTO PET_MICRO_ESTR_DEFORMACIONAL (COD_LAMINA, COD_TIPO_ESTR_DEFORMACIONAL, "
                       "COD_TIPO_MOVIMENTO) VALUES (?1, 1, 1)"),
        QStringLiteral("INSERT INTO PET_MICRO_ALT_HIDROTERMAL (COD_LAMINA, COD_NM_ZONA_ALTERACAO) VALUES (?1, 1)"),
        QStringLiteral("INSERT INTO PET_MICRO_PETROGENESE (COD_LAMINA, COD_PROCESSO, COD_HIERARQUIA_PROCESSO, "
                       "DES_NOTAS) VALUES (?1, 1, 1, '')"),
        QStringLiteral("INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, "
                       "NU_PERCENTUAL_MINERAL) VALUES (?1, 1, 1, '35')"),
        QStringLiteral("INSERT INTO PET_MICRO_ILUSTRACAO (COD_LAMINA, COD_TIPO_ILUSTRACAO, DES_ILUSTRACAO, "
                       "LEG_ILUSTRACAO) VALUES (?1, 2, 'lamina01.jpg', 'Nicóis cruzados')"),
        QStringLiteral("INSERT INTO PET_MICRO_METAMORFISMO (COD_LAMINA, COD_TP_METAMORFISMO, COD_FACIES_METAMORFICA) "
                       "VALUES (?1, 1, 1)"),
        QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_ARREDONDAMENTO, COD_SELECAO, "
                       "COD_ESFERICIDADE) VALUES (?1, 1, 1, 1)"),
        QStringLiteral("INSERT INTO PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA, COD_NATUREZA_MATRIZ) VALUES (?1, 1)"),
        QStringLiteral("INSERT INTO PET_CLASSIFICACAO (COD_LAMINA, COD_NM_ROCHA, COD_NM_PROTOLITO) VALUES (?1, 101, 207)"),
    };
    QList<qint64> k;
    for (const QString &s : sql) {
        cnPetrografia.exec(s, {lamina});
        k << cnPetrografia.lastInsertId();
    }
    return k;
}

inline qint64 insereLamina(const QVariant &tipoSecao, const QString &campo = QStringLiteral("GOIA-AB-R-0001"))
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA, COD_TP_SECAO) "
                                      "VALUES (5, ?1, ?2)"),
                       {campo, tipoSecao});
    return cnPetrografia.lastInsertId();
}

inline qint64 classifica(qint64 lamina, qint64 rocha, const QVariant &protolito = {})
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CLASSIFICACAO (COD_LAMINA, COD_NM_ROCHA, COD_NM_PROTOLITO) "
                                      "VALUES (?1, ?2, ?3)"),
                       {lamina, rocha, protolito});
    return cnPetrografia.lastInsertId();
}

// Two thin sections of one sample stored: `lamina`, on screen in the
// register (its type given), and `outra`, of type 3 and classified, whose
// rows must never show for the first.
struct Ambiente : AmbienteLamina {
    qint64 outra = 0;
    explicit Ambiente(const QVariant &tipoSecao = 1)
    {
        lamina = insereLamina(tipoSecao);
        outra = insereLamina(3, QStringLiteral("GOIA-AB-R-0002"));
        classifica(outra, kGnaisse);
        setFonteAfloramentoAtual([] { return AfloramentoAtual{12, QStringLiteral("Serra Dourada"), QStringLiteral("AB-0001")}; });
    }
};

inline int conta(const QString &tabela)
{
    return cnPetrografia.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela)->toInt();
}

inline int conta(const QString &tabela, const QString &chave, qint64 k)
{
    return cnPetrografia.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?1").arg(tabela, chave), {k})->toInt();
}

inline QString texto(const QString &sql, const db::Params &p = {})
{
    const auto v = cnPetrografia.scalar(sql, p);
    return v ? v->toString() : QString();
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

// The same row by its columns, table and key, "|"-joined.
inline QString linha(const QString &colunas, const QString &tabela, const QString &chave, qint64 k)
{
    return linha(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(colunas, tabela, chave), k).join(QLatin1Char('|'));
}

// Runs `f` once the next modal window has started its loop.
inline void quandoModal(std::function<void()> f)
{
    QTimer::singleShot(0, [f = std::move(f)] { f(); });
}

// Clicks a description's list button. The list it opened modally, as its
// name and the key in its parent-key box ("frmIncluir_MicroDefMineral=12"),
// closed again; or, when none opened, the messages shown.
inline QString abreListaPeloBotao(QPushButton *botao, MessageRecorder &rec, const QString &caixaPai)
{
    QString aberta;
    quandoModal([&] {
        if (auto *w = qobject_cast<Form *>(QApplication::activeModalWidget())) {
            auto *caixa = w->findChild<QLineEdit *>(caixaPai);
            aberta = w->objectName() + QLatin1Char('=') + (caixa ? caixa->text() : QStringLiteral("?"));
            w->unload();
        }
    });
    botao->click();
    // A click that opened nothing leaves the closer pending: run it now.
    QCoreApplication::processEvents();
    return aberta.isEmpty() ? rec.textos().join(QLatin1Char('|')) : aberta;
}

// Fills inputs by name, in the order given ("cbNatMatriz=4;txtPerMatriz=25"):
// a lookup takes its code ("branco" for its blank entry, 0 for none), any
// other combo the text of its entry, a box its text.
inline void aplica(QWidget &janela, const QString &receita)
{
    for (const QString &parte : receita.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        auto *c = janela.findChild<QComboBox *>(parte.section(QLatin1Char('='), 0, 0));
        if (c && !qobject_cast<LookupCombo *>(c))
            c->setCurrentIndex(c->findText(parte.section(QLatin1Char('='), 1)));
        else
            complementos_teste::aplica(janela, parte);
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
        auto *c = janela.findChild<QComboBox *>(nome);
        l << (c && !qobject_cast<LookupCombo *>(c) ? nome + QLatin1Char('=') + c->currentText()
                                                   : complementos_teste::mostrado(janela, nome));
    }
    return l.join(QLatin1Char(';'));
}

inline QString mostrado(QWidget &janela, const QStringList &nomes)
{
    return mostrado(janela, nomes.join(QLatin1Char(';')));
}

// Every `quando` (INSERT, UPDATE, DELETE) on a table fails, as a full disk
// or a locked file would.
inline void falhaAo(const QString &quando, const QString &tabela)
{
    cnPetrografia.exec(QStringLiteral("CREATE TEMP TRIGGER falha_%1_%2 BEFORE %1 ON main.%2 "
                                      "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                           .arg(quando, tabela));
}

inline void falhaAoGravar(const QString &tabela)
{
    falhaAo(QStringLiteral("INSERT"), tabela);
    falhaAo(QStringLiteral("UPDATE"), tabela);
}

inline void falhaAoApagar(const QString &tabela) { falhaAo(QStringLiteral("DELETE"), tabela); }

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

// A new row refused at save: exactly the one message, the focus on the
// input named, still editing, nothing stored in `tabela`.
inline void confereRecusa(MessageRecorder &rec, RecordWindow &f, const QString &receita, const QString &mensagem,
                          const QString &focoEsperado, const QString &tabela)
{
    ativa(f);
    aplica(f, receita);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec.textos(), QStringList{mensagem});
    QCOMPARE(foco(), focoEsperado);
    QVERIFY(f.emEdicao());
    QCOMPARE(conta(tabela), 0);
}

// The hub is refreshed when an editor unloads: by "&Sair" on a new row, and
// by the title bar's button on the stored row `k`, nothing saved either way.
inline void confereHubAoDescarregar(const std::function<RecordWindow &(qint64 pk)> &abreEditor, qint64 k)
{
    const QStringList recarga{QStringLiteral("MONTA_GRID"), QStringLiteral("PREENCHE_GRID")};
    HubFalso &hub = Forms::get<HubFalso>();
    abreEditor(-1).Sair();
    QCOMPARE(hub.chamadas, recarga);
    hub.chamadas.clear();
    RecordWindow &g = abreEditor(k);
    g.show();
    g.close();
    QCOMPARE(hub.chamadas, recarga);
}

// A new row saved from a recipe in a description with a cement list: no
// message, the window browsing the stored row (the highest key of `tabela`),
// which `sql` reads back as `gravado`, with "&Editar", "&Excluir" and the
// cement button but neither "&Novo" nor "&OK", its inputs showing `tela`.
template <class F>
void confereGravaNova(MessageRecorder &rec, F &f, const QString &receita, const QString &tabela, const QString &chave,
                      const QString &sql, const QString &gravado, const QString &tela)
{
    aplica(f, receita);
    QVERIFY(f.Confirmar());
    QVERIFY2(rec.caixas.isEmpty(), qPrintable(rec.textos().join(QLatin1Char('/'))));
    const qint64 k = cnPetrografia.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(chave, tabela))->toLongLong();
    QCOMPARE(F::pk, k);
    QCOMPARE(F::acao, -1);
    QCOMPARE(linha(sql, k).join(QLatin1Char('|')), gravado);
    QVERIFY(!f.emEdicao());
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete) && visivel(f.cmdNatCim));
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdSalvar) && !visivel(f.cmdCancel));
    QCOMPARE(mostrado(f, tela), tela);
}

// "&Natureza Cimento" of a description: a new row (0), the stored row `k`
// (1), the same being edited (2) or just deleted (3). A stored row opens
// its cement list (`lista`, the description's key in it).
inline void casosDoCimento()
{
    QTest::addColumn<int>("estado");
    QTest::addColumn<bool>("abre");
    QTest::newRow("linha nova") << 0 << false;
    QTest::newRow("gravada") << 1 << true;
    QTest::newRow("gravada em edição") << 2 << true;
    QTest::newRow("apagada") << 3 << false;
}

template <class F> void confereCimento(MessageRecorder &rec, qint64 k, const QString &lista)
{
    QFETCH(int, estado);
    QFETCH(bool, abre);
    F &f = micro_teste::abre<F>(estado == 0 ? -1 : k);
    if (estado == 2)
        f.Alterar();
    if (estado == 3)
        f.Apagar();
    rec.limpa();
    const QString visto = abreListaPeloBotao(f.cmdNatCim, rec, QStringLiteral("txtCodMicroNatCim"));
    if (abre) {
        QCOMPARE(visto, lista + QLatin1Char('=') + QString::number(k));
        QVERIFY(rec.caixas.isEmpty());
    } else {
        QCOMPARE(visto, QStringLiteral("Não há amostra selecionada."));
        QCOMPARE(rec.caixas.first().icone, MsgIcone::Informacao);
    }
    QCOMPARE(f.emEdicao(), estado == 0 || estado == 2);
}

} // namespace micro_teste
