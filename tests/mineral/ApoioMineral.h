#pragma once
// What the tests of a mineral's characteristics share: a program folder
// with a thin section and two of its minerals stored, the first on screen in
// the section's mineral editor (through the microscopy hooks); one row of
// each characteristic written directly; a stand-in for the mineral's hub
// that counts its refreshes; and the seven editors opened by their place in
// the hub's fill order.

#include "../microscopy/ApoioMicroscopia.h"
#include "EditoresMineral.h"
#include "GanchosMicroscopia.h"
#include "frmMineral_Complementos.h"

namespace mineral_teste {

using namespace micro_teste;
using Hub = frmMineral_Complementos;

// Shipped codes: BB_MINERAL (Plagioclásio, Quartzo, Sericita is looked up).
constexpr qint64 kPlagioclasio = 9, kQuartzo = 1;

inline qint64 insereMineral(qint64 lamina, qint64 nome)
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, "
                                      "NU_PERCENTUAL_MINERAL) VALUES (?1, ?2, 1, 35.0)"),
                       {lamina, nome});
    return cnPetrografia.lastInsertId();
}

// A section with two minerals; `mineral` is the one on screen (its combo
// text `textoMineral`), `outro` the one whose rows must never show for it.
struct AmbienteMineral : AmbienteLamina {
    qint64 mineral = 0, outro = 0;
    QString textoMineral = QStringLiteral("Plagioclásio");
    AmbienteMineral()
    {
        lamina = insereLamina(1);
        mineral = insereMineral(lamina, kPlagioclasio);
        outro = insereMineral(lamina, kQuartzo);
        ganchosMicroscopia().mineralAtual = [this] { return MineralAtual{mineral, textoMineral}; };
        setFonteAfloramentoAtual([] { return AfloramentoAtual{12, QStringLiteral("Serra Dourada"), QStringLiteral("AB-0001")}; });
    }
    ~AmbienteMineral() { ganchosMicroscopia().mineralAtual = {}; }
};

// Answers to MONTA_GRID and PREENCHE_GRID under the mineral hub's name.
class HubMineralFalso : public Form, public ComGrid {
public:
    HubMineralFalso() : Form(QStringLiteral("frmMineral_Complementos")) {}
    void MONTA_GRID() override { chamadas << QStringLiteral("MONTA_GRID"); }
    void PREENCHE_GRID() override { chamadas << QStringLiteral("PREENCHE_GRID"); }
    QStringList chamadas;
};

// One characteristic: its table and key, an INSERT of a row for a mineral
// (?1) with shipped codes, what the hub lists for it, and its editor.
struct Caracteristica {
    QString tabela, chave;
    QString insere;
    QString listado;      // column 2 of the hub's row
    QString janela;
    std::function<RecordWindow &(qint64 pk)> abre;
};

// In the hub's fill order (frmMineral_Complementos::ListaMineral).
inline const QList<Caracteristica> &caracteristicas()
{
    static const QList<Caracteristica> l = {
        {QStringLiteral("PET_MIN_INCLUSAO"), QStringLiteral("COD_MIN_INCLUSAO"),
         QStringLiteral("INSERT INTO PET_MIN_INCLUSAO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, 1)"),
         QStringLiteral("Quartzo"), QStringLiteral("frmMineral_Inclusao"),
         [](qint64 pk) -> RecordWindow & { return abre<frmMineral_Inclusao>(pk); }},
        {QStringLiteral("PET_MIN_FORMA"), QStringLiteral("COD_MIN_FORMA"),
         QStringLiteral("INSERT INTO PET_MIN_FORMA (COD_MICRO_MINERAL, COD_FORMA) VALUES (?1, 6)"),
         QStringLiteral("Tabular"), QStringLiteral("frmMineral_Forma"),
         [](qint64 pk) -> RecordWindow & { return abre<frmMineral_Forma>(pk); }},
        {QStringLiteral("PET_MIN_SUBSTITUICAO"), QStringLiteral("COD_MIN_SUBSTITUICAO"),
         QStringLiteral("INSERT INTO PET_MIN_SUBSTITUICAO (COD_MICRO_MINERAL, COD_NM_MINERAL, COD_INT_SUBSTITUICAO) "
                        "VALUES (?1, 10, 3)"),
         QStringLiteral("Albita"), QStringLiteral("frmMineral_Substituicao"),
         [](qint64 pk) -> RecordWindow & { return abre<frmMineral_Substituicao>(pk); }},
        {QStringLiteral("PET_MIN_FENOTIPO"), QStringLiteral("COD_MIN_FENOTIPO"),
         QStringLiteral("INSERT INTO PET_MIN_FENOTIPO (COD_MICRO_MINERAL, COD_FENOTIPO) VALUES (?1, 1)"),
         QStringLiteral("Fenocristal"), QStringLiteral("frmMineral_Fenotipo"),
         [](qint64 pk) -> RecordWindow & { return abre<frmMineral_Fenotipo>(pk); }},
        {QStringLiteral("PET_MIN_INTERCRESCIMENTO"), QStringLiteral("COD_MIN_INTERCRESCIMENTO"),
         QStringLiteral("INSERT INTO PET_MIN_INTERCRESCIMENTO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, 4)"),
         QStringLiteral("Feldspato potássico"), QStringLiteral("frmMineral_Intercres"),
         [](qint64 pk) -> RecordWindow & { return abre<frmMineral_Intercres>(pk); }},
        {QStringLiteral("PET_MIN_ALTERACAO"), QStringLiteral("COD_MIN_ALTERACAO"),
         QStringLiteral("INSERT INTO PET_MIN_ALTERACAO (COD_MICRO_MINERAL, COD_INT_ALTERACAO, COD_NM_MINERAL) "
                        "VALUES (?1, 2, 2)"),
         QStringLiteral("Calcedônia"), QStringLiteral("frmMineral_Alteracao"),
         [](qint64 pk) -> RecordWindow & { return abre<frmMineral_Alteracao>(pk); }},
        {QStringLiteral("PET_MIN_FELDSPATO"), QStringLiteral("COD_MIN_FELDSPATO"),
         QStringLiteral("INSERT INTO PET_MIN_FELDSPATO (COD_MICRO_MINERAL, COD_GEMINACAO, COD_PERTITA, "
                        "NUM_PERCENTUAL_AN) VALUES (?1, 2, NULL, 35.0)"),
         QStringLiteral("Carlsbad"), QStringLiteral("frmMineral_Feldspato"),
         [](qint64 pk) -> RecordWindow & { return abre<frmMineral_Feldspato>(pk); }},
    };
    return l;
}

// One row of each characteristic for a mineral; the keys in fill order.
inline QList<qint64> umDeCadaCaracteristica(qint64 mineral)
{
    QList<qint64> k;
    for (const Caracteristica &c : caracteristicas()) {
        cnPetrografia.exec(c.insere, {mineral});
        k << cnPetrografia.lastInsertId();
    }
    return k;
}

inline qint64 maiorChave(const QString &tabela, const QString &chave)
{
    return cnPetrografia.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(chave, tabela))->toLongLong();
}

// The column types of a row ("integer|real|null"), to see what was bound.
inline QString tipos(const QString &colunas, const QString &tabela, const QString &chave, qint64 k)
{
    QStringList t;
    for (const QString &c : colunas.split(QLatin1Char(',')))
        t << QStringLiteral("typeof(%1)").arg(c.trimmed());
    return linha(t.join(QLatin1String(", ")), tabela, chave, k);
}

} // namespace mineral_teste
