#pragma once
// The demo's roads to the windows beyond the outcrop window that the window
// walks start from (a sample registered in the petrographic register, with
// every list of its thin section holding a row, and a mine stored for an
// outcrop), and the window table the walks are counted against.

#include "ApoioPercurso.h"
#include "PasseioJanelas.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <memory>
#include <type_traits>

namespace percurso_teste {

// Beside the demo's section of the gneiss: its hand specimen with its lists,
// and under the microscope a deformation and an alteration with their
// minerals, a sediment and a fragmentary matrix with their cements, so that
// every list of the section has a row to open.
inline void completaLaminaDemo()
{
    cnPetrografia.execScript(QStringLiteral(R"(
INSERT INTO PET_MESOSCOPIA (COD_AMOSTRA, COD_GRAU_INTEMPERISMO, TAMANHO_AMOSTRA_CM, COD_COR_RX_FRESCA,
    COD_COR_RX_INTEMPERIZADA, COD_GRANULACAO_MAX, COD_GRANULACAO_MED, COD_GRANULACAO_MIN, COD_SELECAO,
    COD_CONSIST_AMOSTRA, IND_TP_AMOSTRA_CONTATO, COD_CONTATO) VALUES (3, 2, '12.5', 3, 8, 15, 14, 13, NULL, 2, 'nao', NULL);
INSERT INTO PET_AMOSTRA_MINERAL (COD_AMOSTRA, COD_MINERAL) VALUES (3, 1), (3, 32);
INSERT INTO PET_AMOSTRA_ESTRUTURA (COD_AMOSTRA, COD_ESTRUTURA) VALUES (3, 5);
INSERT INTO PET_AMOSTRA_TEXTURA (COD_AMOSTRA, COD_TEXTURA) VALUES (3, 9);
INSERT INTO PET_MICRO_ESTR_DEFORMACIONAL (COD_LAMINA, COD_TIPO_ESTR_DEFORMACIONAL, COD_TIPO_MOVIMENTO) VALUES (1, 5, 1);
INSERT INTO PET_ESTR_DEF_MINERAL (COD_MICRO_ESTR_DEF, COD_MINERAL_ASSOC_ESTR) VALUES (last_insert_rowid(), 32);
INSERT INTO PET_MICRO_ALT_HIDROTERMAL (COD_LAMINA, COD_NM_ZONA_ALTERACAO, COD_INT_ALTERACAO) VALUES (1, 12, 1);
INSERT INTO PET_ALT_HIDRO_MINERAL (COD_MICRO_ALT_HIDRO, COD_MIN_ALTERACAO) VALUES (last_insert_rowid(), 31);
INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_ARREDONDAMENTO, COD_SELECAO, COD_ESFERICIDADE,
    COD_NATUREZA_MATRIZ, COD_POROSIDADE_TIPO, NUM_PERCENTUAL_MATRIZ, NUM_PERCENTUAL_POROSIDADE, IND_PRESENCA_OLEO_BETUME)
    VALUES (1, 2, 2, 2, 1, 1, 10, 5.5, 'nao');
INSERT INTO PET_SED_SILICLAST_CIMENTO (COD_MICRO_SED_SILICI, COD_NATUREZA_CIMENTO, NUM_PERC_CIMENTO)
    VALUES (last_insert_rowid(), 1, 20);
INSERT INTO PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA, COD_NATUREZA_MATRIZ, REL_FRAGMENTO_MATRIZ, NUM_PERC_MATRIZ_ROCHA,
    NUM_PERC_CIMENTO_ROCHA) VALUES (1, 1, 2, 30, 10);
INSERT INTO PET_ROCHA_FRAG_CIMENTO (COD_MICRO_ROCHA_FRAG, COD_NATUREZA_CIMENTO, NUM_PERC_CIMENTO)
    VALUES (last_insert_rowid(), 2, 40);
)"));
}

// The demo gneiss's "&Petrografia" with its sample JS-0002-A registered
// ("&Confirmar"); the register stays on screen. `aoAbrir` runs on the new
// register before anything is chosen. nullptr on a wrong turn.
inline frmIncluir_Petro *registraAmostraDemo(const std::function<void(frmIncluir_Petro *)> &aoAbrir = {})
{
    qint64 aflo = 0, gnaisse = 0;
    frmIncluir_Rochas *rocha = abreRochaDemo(QStringLiteral("JS-0002"), QStringLiteral("Gnaisse"), &aflo, &gnaisse);
    if (!rocha)
        return nullptr;
    clica(rocha->cmdPetro);
    frmIncluir_Petro *registro = Forms::loaded<frmIncluir_Petro>();
    if (!registro || !registro->isVisible())
        return nullptr;
    if (aoAbrir)
        aoAbrir(registro);
    if (!escolhe(registro->cbAmColetada, QStringLiteral("JS-0002-A (Gnaisse)")))
        return nullptr;
    clica(registro->cmdSalvar);
    return registro;
}

// A new resource typed as an inactive underground gold mine; false when a
// list lacks its entry.
inline bool escolheMinaDemo(frmIncluir_Recursos *r)
{
    const QList<QPair<QComboBox *, const char *>> escolhas{
        {r->cbStatus, "Mina"},          {r->cbGrauImp, "Jazida"},       {r->cbLocMina, "Subterrânea"},
        {r->cbSitMina, "Inativa"},      {r->cbMinaInat, "Paralisada"},  {r->cbSubstancia, "Ouro"},
        {r->cbTipoGenetico, "Primário"}, {r->cbImportancia, "Principal"}};
    for (const auto &e : escolhas)
        if (!escolhe(e.first, QString::fromUtf8(e.second)))
            return false;
    return true;
}

// AR-0002's "&Ocorrência mineral": an inactive underground gold mine,
// stored. nullptr on a wrong turn.
inline frmIncluir_Recursos *registraMinaDemo()
{
    frmIncluir_Recursos *r = abreRecursoDemo(QStringLiteral("AR-0002"));
    if (!r || !escolheMinaDemo(r))
        return nullptr;
    clica(r->cmdSalvar);
    return frmIncluir_Recursos::pk > 0 ? r : nullptr;
}

// The walks the window checks take over those roads: each a new road, its
// start window visited, then everything it leads to; the walk's visit does
// the checking. False on a wrong turn.
inline bool passeiaAfloramento(passeio::PasseioJanelas &p, const QString &campo)
{
    p.novaEstrada();
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(campo, &aflo);
    if (!f)
        return false;
    f->mostra();
    p.parte(f);
    p.explora(f);
    return true;
}

// The petrographic register as a new entry (`novo` sees it), stored
// (`gravado` sees it), then the thin section and everything it leads to.
inline bool passeiaPetrografia(passeio::PasseioJanelas &p, const std::function<void(frmIncluir_Petro *)> &novo = {},
                               const std::function<void(frmIncluir_Petro *)> &gravado = {})
{
    p.novaEstrada();
    completaLaminaDemo();
    frmIncluir_Petro *registro = registraAmostraDemo(novo);
    if (!registro)
        return false;
    if (gravado)
        gravado(registro);
    p.parte(registro);
    p.abre(registro, QStringLiteral("cmdClasPetro"), [&] { clica(registro->cmdClasPetro); });
    p.explora(registro);
    return true;
}

inline bool passeiaRecurso(passeio::PasseioJanelas &p)
{
    p.novaEstrada();
    frmIncluir_Recursos *r = registraMinaDemo();
    if (!r)
        return false;
    p.parte(r);
    p.explora(r);
    return true;
}

// The windows of the window table of docs/janelas.md, by name.
inline QStringList janelasDaTabela()
{
    QFile f(QStringLiteral(BRELVO_DB_DIR "/../docs/janelas.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l;
    static const QRegularExpression linha(QStringLiteral("^\\| `(frm[A-Za-z0-9_]+)` \\|"));
    for (const QString &s : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const auto m = linha.match(s);
        if (m.hasMatch())
            l << m.captured(1);
    }
    return l;
}

// A road walk with one check of every window it meets (C: `confere(Form *,
// const QString &estrada)` and a QStringList `falhas`; made with the
// recorder when it takes one), for the life of a test case. Each road is
// walked in a fresh copy of the demo folder and must add no failure.
template<typename C>
struct PasseioConferido {
    std::unique_ptr<MessageRecorder> rec;
    std::unique_ptr<C> conf;
    std::unique_ptr<passeio::PasseioJanelas> passeio;

    void inicia()
    {
        rec = std::make_unique<MessageRecorder>();
        if constexpr (std::is_constructible_v<C, MessageRecorder &>)
            conf = std::make_unique<C>(*rec);
        else
            conf = std::make_unique<C>();
        passeio = std::make_unique<passeio::PasseioJanelas>(
            [this](const passeio::Janela &j) { conf->confere(j.janela, j.estrada()); });
    }
    void encerra()
    {
        passeio.reset();
        conf.reset();
        rec.reset();
    }
    QByteArray falhasDesde(qsizetype antes) const { return conf->falhas.mid(antes).join(QLatin1Char('\n')).toUtf8(); }

    // `anda(walk)` false is a wrong turn.
    template<typename F>
    void percorre(F anda)
    {
        PastaTeste pasta(true, true);
        iniciaPercurso();
        const qsizetype antes = conf->falhas.size();
        QVERIFY(anda(*passeio));
        QVERIFY2(conf->falhas.size() == antes, falhasDesde(antes).constData());
    }
};

// The demo outcrops the walks open, a row each (column "campo").
inline void linhasDosAfloramentos()
{
    QTest::addColumn<QString>("campo");
    for (const char *c : {"AR-0001", "AR-0002", "JS-0001", "JS-0002", "AR-0004", "AR-0005", "AR-0006"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

} // namespace percurso_teste
