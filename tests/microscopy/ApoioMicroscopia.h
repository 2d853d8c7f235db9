#pragma once
// What the tests of the microscopy hub and of the structure and texture
// editors share: a program folder with two thin sections (the first on
// screen in the register, through the petrography hooks, with its section
// type chosen per test), one row per hub list written directly, grids read
// back as texts, and steps run once a modal window has started.

#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "Form.h"
#include "GanchosPetrografia.h"
#include "Grid.h"
#include "LookupCombo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace micro_teste {

// Shipped lookup codes the rows below use.
constexpr qint64 kGranito = 101, kGnaisse = 207;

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

inline int conta(const QString &tabela, const QString &chave, qint64 k)
{
    return cnPetrografia.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?1").arg(tabela, chave), {k})->toInt();
}

inline QString texto(const QString &sql, const db::Params &p = {})
{
    const auto v = cnPetrografia.scalar(sql, p);
    return v ? v->toString() : QString();
}

// A grid's data rows, cells of columns 1.. joined by "|".
inline QStringList linhas(const Grid *g)
{
    QStringList l;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList c;
        for (int col = 1; col < g->cols(); ++col)
            c << g->textMatrix(r, col);
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

// Runs `f` once the next modal window has started its loop.
inline void quandoModal(std::function<void()> f)
{
    QTimer::singleShot(0, [f = std::move(f)] { f(); });
}

// A program folder with two thin sections of one sample: `lamina`, on screen
// in the register (its type given), and `outra`, of type 3 and classified,
// whose rows must never show for the first.
struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 lamina = 0, outra = 0;
    explicit Ambiente(const QVariant &tipoSecao = 1)
    {
        Forms::setFimDoPrograma([] {});
        lamina = insereLamina(tipoSecao);
        outra = insereLamina(3, QStringLiteral("GOIA-AB-R-0002"));
        classifica(outra, kGnaisse);
        ganchosPetrografia().laminaAtual = [this] {
            return LaminaAtual{lamina, 5, QStringLiteral("GOIA-AB-R-0001"), QString()};
        };
        setFonteAfloramentoAtual([] { return AfloramentoAtual{12, QStringLiteral("Serra Dourada"), QStringLiteral("AB-0001")}; });
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ganchosPetrografia().laminaAtual = {};
        ganchosPetrografia().abreMicroscopia = {};
        setFonteAfloramentoAtual({});
    }
};

// Answers to MONTA_GRID and PREENCHE_GRID under the hub's name.
class HubFalso : public Form, public ComGrid {
public:
    HubFalso() : Form(QStringLiteral("frmMicro_Complementos")) {}
    void MONTA_GRID() override { chamadas << QStringLiteral("MONTA_GRID"); }
    void PREENCHE_GRID() override { chamadas << QStringLiteral("PREENCHE_GRID"); }
    QStringList chamadas;
};

} // namespace micro_teste
