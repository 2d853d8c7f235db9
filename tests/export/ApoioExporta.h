#pragma once
// The export's fixture: one sheet (kFolha) whose outcrops cover the row rules
// of the eight queries, and outcrops elsewhere that must never appear.
// Keys and lookup codes are the fixture's own, so the expected rows do not
// depend on the shipped lookups.

#include "Apoio.h"
#include "ConsultasExportacao.h"
#include "Conexoes.h"
#include "PastaPrograma.h"
#include "SessaoUsuario.h"
#include "db/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace fixture {

constexpr qint64 kFolha = 9101;
constexpr qint64 kOutraFolha = 9102;

// Outcrops.
constexpr qint64 kCompleto = 101;       // all lookups, rocks, structures, resource, thin section
constexpr qint64 kSemGeologo = 102;     // no geologist: exported with that column empty
constexpr qint64 kOutraFolhaAflo = 103; // another sheet: never exported
constexpr qint64 kChaveGrande = 40000;  // key above 32767; empty and unreadable coordinates
constexpr qint64 kSemRochas = 105;      // no rocks; a resource without substances

// Rocks and samples.
constexpr qint64 kRochaEstruturas = 201; // three structures
constexpr qint64 kRochaSemEstrutura = 202;
constexpr qint64 kRochaSemGeologo = 203;
constexpr qint64 kRochaOutraFolha = 204;
constexpr qint64 kRochaChaveGrande = 205;
constexpr qint64 kAmostraSemAnalise = 301;
constexpr qint64 kAmostraUmaAnalise = 302;
constexpr qint64 kAmostraOutraFolha = 303;
constexpr qint64 kAmostraDuasAnalises = 33000; // key above 32767 too

// Keys above 2^31, which a 32-bit field cannot hold.
constexpr qint64 kAfloramentoGrande = 5000000000;
constexpr qint64 kEstruturaGrande = 5000000001;
constexpr qint64 kRochaGrande = 5000000002;
constexpr qint64 kAmostraGrande = 5000000003;

inline void exec(db::Connection &cn, const QString &sql, const db::Params &p = {}) { cn.exec(sql, p); }

inline void lookups(db::Connection &cn)
{
    exec(cn, "INSERT INTO BV_BB_TIPO_AFLORAMENTO (COD_TIPO_AFLORAMENTO, DES_TIPO_AFLORAMENTO) VALUES (91, 'Lajedo')");
    exec(cn, "INSERT INTO BB_CENTRO_CUSTO (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (91, 2402, 'Projeto Teste')");
    exec(cn, "INSERT INTO BB_GEOLOGO (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (91, 'Ana Teste', 'AT', 1)");
    exec(cn, "INSERT INTO BB_MUNICIPIOS (COD_MUNICIPIO, MUNICIPIO, UF) VALUES (9100001, 'Cidade Teste', 'MG')");
    exec(cn, "INSERT INTO BV_BB_BASE_CARTOGRAFICA (COD_FOLHA, COD_INTERNACIONAL, NOME_FOLHA) VALUES "
             "(9101, 'SX-99-A', 'Folha Teste'), (9102, 'SX-99-B', 'Outra Folha')");
    exec(cn, "INSERT INTO BB_METODO_GEOPOS (COD_METODO_GEOPOS, METODO_GEOPOS) VALUES (91, 'GPS de navegação')");
    exec(cn, "INSERT INTO BB_DATUM (COD_DATUM, DATUM) VALUES (91, 'SIRGAS 2000')");
    exec(cn, "INSERT INTO BB_TIPOS_ROCHA (COD_ROCHA, DESC_ROCHA) VALUES (9001, 'Granito teste'), (9002, 'Xisto teste')");
    exec(cn, "INSERT INTO BB_ESTRUTURAS (COD_ESTRUTURA, ESTRUTURA) VALUES (91, 'Foliação teste')");
    exec(cn, "INSERT INTO BB_SENTIDO (COD_SENTIDO, SENTIDO) VALUES (91, 'Dextral teste')");
    exec(cn, "INSERT INTO BB_ESTRUTURAS_SED_IGN (COD_ESTRUT_SED, ESTRUT_SED) VALUES "
             "(91, 'Acamamento teste'), (92, 'Fluxo teste'), (93, 'Xenólito teste')");
    exec(cn, "INSERT INTO BV_BB_TIPO_ANALISE (COD_TIPO_ANALISE, DES_TIPO_ANALISE) VALUES "
             "(91, 'Química teste'), (92, 'Datação teste')");
}

inline void afloramento(db::Connection &cn, qint64 cod, const QString &campo, const db::Value &lat,
                        const db::Value &lon, qint64 folha, const db::Value &geologo = 91, const QString &dim = "40")
{
    exec(cn,
         "INSERT INTO BV_CADASTRO_LOCALIZACAO (COD_AFLORAMENTO_TEMP, AFLO_CAMPO, LATITUDE, LONGITUDE, STNORTE, "
         "COD_DATUM, ALTITUDE_M, COD_FOLHA, COD_MUNICIPIO, DATA_CADASTRO, DIMENSAO_M, TOPONIMIA, COD_METODO_GEOPOS, "
         "ERRO_LOCACIONAL, COD_CENTRO_DE_CUSTO, COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO) VALUES "
         "(?1, ?2, ?3, ?4, 0, 91, '900', ?5, 9100001, '10/03/2026', ?6, 'Serra Teste', 91, 'Metros', 91, 91, "
         "'Notas', ?7)",
         {cod, campo, lat, lon, folha, dim, geologo});
}

inline void rocha(db::Connection &cn, qint64 cod, qint64 aflo, qint64 tipo, const db::Value &dimensao)
{
    exec(cn,
         "INSERT INTO BV_ROCHAS (COD_ROCHA_TEMP, COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
         "PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M) VALUES (?1, ?2, ?3, '900', 50, ?4)",
         {cod, aflo, tipo, dimensao});
}

inline void amostra(db::Connection &cn, qint64 cod, qint64 rocha, const QString &campo, const QList<int> &analises)
{
    exec(cn,
         "INSERT INTO BV_AMOSTRAS_COLETADAS (COD_AMOSTRA_TEMP, COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA) "
         "VALUES (?1, ?2, 9, ?3)",
         {cod, rocha, campo});
    for (int a : analises)
        exec(cn, "INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (?1, ?2)", {cod, a});
}

inline void principal(db::Connection &cn)
{
    lookups(cn);
    afloramento(cn, kCompleto, "AT-0101", "-12.3456", "-45.5", kFolha, 91, "40");
    afloramento(cn, kSemGeologo, "AT-0102", "-12.5", "-45.25", kFolha, db::Value());
    afloramento(cn, kOutraFolhaAflo, "AT-0103", "-13.0", "-46.0", kOutraFolha);
    afloramento(cn, kChaveGrande, "AT-0104", "", "abc", kFolha, 91, "7");
    afloramento(cn, kSemRochas, "AT-0105", db::Value(), "-45.75", kFolha);

    rocha(cn, kRochaEstruturas, kCompleto, 9001, 30);
    rocha(cn, kRochaSemEstrutura, kCompleto, 9002, 10);
    rocha(cn, kRochaSemGeologo, kSemGeologo, 9001, db::Value());
    rocha(cn, kRochaOutraFolha, kOutraFolhaAflo, 9001, 5);
    rocha(cn, kRochaChaveGrande, kChaveGrande, 9002, 2);
    exec(cn, "INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX, ANG_NORTE, MERGULHO_CAIMENTO, "
             "COD_SENTIDO) VALUES (201, 91, 110, 35, 91), (201, 92, 20, 10, NULL), (201, 93, NULL, NULL, NULL), "
             "(204, 91, 1, 1, 91)");

    amostra(cn, kAmostraSemAnalise, kRochaEstruturas, "AT-0101-A", {});
    amostra(cn, kAmostraUmaAnalise, kRochaSemGeologo, "AT-0102-A", {91});
    amostra(cn, kAmostraOutraFolha, kRochaOutraFolha, "AT-0103-A", {91});
    amostra(cn, kAmostraDuasAnalises, kRochaChaveGrande, "AT-0104-A", {91, 92});

    // Outcrop structures: complete; without sense nor rock; on the outcrop
    // without geologist; on another sheet.
    exec(cn, "INSERT INTO BV_ATITUDE_ESTRUTURAS (COD_ATITU_ESTRUTURA_TEMP, COD_AFLORAMENTO_TEMP, COD_ESTRUTURA, "
             "NM_ESTRUTURA, ANG_NORTE, MERGULHO_CAIMENTO, COD_SENTIDO, COD_TIPO_ROCHA) VALUES "
             "(401, 101, 91, 'S1', 110, 35, 91, 201), (402, 101, 91, 'S2', 40, 60, NULL, NULL), "
             "(403, 102, 91, 'S1', 200, 15, 91, 203), (404, 103, 91, 'S1', 10, 10, 91, 204)");

    exec(cn, "INSERT INTO BV_ILUSTRACOES (COD_AFLORAMENTO_TEMP, COD_TIPO_ILUSTRACAO, LEGENDA_ILUSTRACAO, NAME) VALUES "
             "(101, 1, 'Vista geral', 'at0101_a.jpg'), (101, 1, 'Detalhe', 'at0101_b.jpg'), "
             "(102, 1, 'Vista', 'at0102.jpg'), (103, 1, 'Vista', 'at0103.jpg'), (40000, 2, 'Croqui', 'at0104.png')");
}

inline void recursos(db::Connection &cn)
{
    exec(cn, "INSERT INTO BB_STATUS_ECON (COD_STATUS_ECON, DES_STATUS_ECON) VALUES (91, 'Mina teste')");
    exec(cn, "INSERT INTO BB_GRAUIMPORTANCIA (COD_GRAU_IMP, DES_GRAU_IMP) VALUES (91, 'Jazida teste')");
    exec(cn, "INSERT INTO BB_STATUS_X_GRAUIMPO (COD_STATUS_GRAUIMPO, COD_STATUS_ECON, COD_GRAU_IMP) VALUES (91, 91, 91)");
    exec(cn, "INSERT INTO BB_SITUACAO_MINAGARIMPO (COD_SIT_MINAGARIMPO, DES_SITUACAO) VALUES (91, 'Ativa teste')");
    exec(cn, "INSERT INTO BB_SUBST_MINERAL (COD_SUBSTMIN, DES_SUBSTMIN) VALUES (91, 'Ouro teste'), (92, 'Cobre teste')");
    exec(cn, "INSERT OR IGNORE INTO BB_TIPOS_ROCHA (COD_ROCHA, DESC_ROCHA) VALUES (9001, 'Granito teste'), "
             "(9002, 'Xisto teste')");
    // One geometry and two substances (the first with two host rocks, the
    // second with none): three rows. Without substances: one row. Another
    // sheet and a deleted outcrop: none.
    exec(cn, "INSERT INTO RM_RECURSOSMINERAIS (COD_REC_MIN, COD_AFLO, COD_STATUS_GRAUIMPO, COD_STATUS_ECON, "
             "COD_SIT_MINA) VALUES (1, 101, 91, 91, 91), (2, 105, NULL, NULL, NULL), (3, 103, 91, 91, 91), "
             "(4, 999, 91, 91, 91)");
    exec(cn, "INSERT INTO RM_GEOMETRIA (COD_REC_MIN, NM_CORPO, COMPRIMENTO) VALUES (1, 'Corpo A', 250.5), "
             "(3, 'Corpo C', 10), (4, 'Corpo D', 20)");
    exec(cn, "INSERT INTO RM_RECMIN_SUBSTMIN (COD_RECMIN_SUBSTMIN, COD_REC_MIN, COD_SUBSTMIN, COD_TPIMPO) VALUES "
             "(11, 1, 91, 1), (12, 1, 92, 2), (13, 3, 91, 1), (14, 4, 91, 1)");
    exec(cn, "INSERT INTO RM_RHOSP_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ROCHA) VALUES (11, 9001), (11, 9002), "
             "(13, 9001)");
}

inline void petrografia(db::Connection &cn)
{
    exec(cn, "INSERT OR IGNORE INTO BB_MINERAL (COD_MINERAL, DES_MINERAL) VALUES (9001, 'Quartzo teste'), "
             "(9002, 'Biotita teste'), (9003, 'Zircão teste'), (9004, 'Apatita teste')");
    exec(cn, "INSERT INTO BB_TIPO_PERCENTUAL (COD_TP_PERCENTUAL, DES_TP_PERCENTUAL) VALUES (91, 'Estimativa teste')");
    exec(cn, "INSERT INTO PET_BB_QUALIFICADOR (COD_QUALIFICADOR, DES_QUALIFICADOR) VALUES (91, '≈'), (92, 'tr')");
    exec(cn, "INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, COD_FOLHA) VALUES "
             "(301, 'AT-0101-A', 101, 9101), (303, 'AT-0103-A', 103, 9102)");
    exec(cn, "INSERT INTO PET_CADASTRO_LAMINA (COD_LAMINA, COD_AMOSTRA, NUM_CAMPO_LAMINA) VALUES "
             "(1, 301, '2402-AT-R-0101'), (2, 303, '2402-AT-R-0103')");
    // Zircon with a qualifier, biotite approximate, quartz without qualifier,
    // apatite with a percentage type that is not in the lookup.
    exec(cn, "INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, NU_PERCENTUAL_MINERAL, "
             "COD_QUALIFICADOR) VALUES (1, 9003, 91, 0.5, 92), (1, 9001, 91, 35.0, NULL), (1, 9002, 91, 12.5, 91), "
             "(1, 9004, 99, 1.0, NULL), (2, 9001, 91, 50.0, NULL)");
}

// An outcrop of the sheet whose keys (its own, its structure's, its rock's,
// its sample's) do not fit in 32 bits, with one row in every query: a
// structure, a rock with a sample and its analysis, an illustration, a
// resource and a thin section with one mineral. Needs prepara()'s lookups.
inline void chavesGrandes()
{
    afloramento(cnPrincipal, kAfloramentoGrande, "AT-0106", "-14.25", "-47.5", kFolha);
    rocha(cnPrincipal, kRochaGrande, kAfloramentoGrande, 9001, 3);
    amostra(cnPrincipal, kAmostraGrande, kRochaGrande, "AT-0106-A", {91});
    exec(cnPrincipal, "INSERT INTO BV_ATITUDE_ESTRUTURAS (COD_ATITU_ESTRUTURA_TEMP, COD_AFLORAMENTO_TEMP, "
                      "COD_ESTRUTURA, NM_ESTRUTURA, ANG_NORTE, MERGULHO_CAIMENTO, COD_SENTIDO, COD_TIPO_ROCHA) "
                      "VALUES (?1, ?2, 91, 'S1', 10, 20, 91, ?3)",
         {kEstruturaGrande, kAfloramentoGrande, kRochaGrande});
    exec(cnPrincipal, "INSERT INTO BV_ILUSTRACOES (COD_AFLORAMENTO_TEMP, COD_TIPO_ILUSTRACAO, LEGENDA_ILUSTRACAO, NAME) "
                      "VALUES (?1, 1, 'Vista', 'at0106.jpg')",
         {kAfloramentoGrande});
    exec(cnRecMin, "INSERT INTO RM_RECURSOSMINERAIS (COD_REC_MIN, COD_AFLO) VALUES (6, ?1)", {kAfloramentoGrande});
    exec(cnPetrografia, "INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, COD_FOLHA) "
                        "VALUES (?1, 'AT-0106-A', ?2, 9101)",
         {kAmostraGrande, kAfloramentoGrande});
    exec(cnPetrografia, "INSERT INTO PET_CADASTRO_LAMINA (COD_LAMINA, COD_AMOSTRA, NUM_CAMPO_LAMINA) VALUES "
                        "(6, ?1, '2402-AT-R-0106')",
         {kAmostraGrande});
    exec(cnPetrografia, "INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, "
                        "NU_PERCENTUAL_MINERAL) VALUES (6, 9001, 91, 20.0)");
}

// Fills the three shared databases of the current program folder and sets
// the user's base sheet.
inline void prepara()
{
    principal(cnPrincipal);
    recursos(cnRecMin);
    petrografia(cnPetrografia);
    strBaseUsuario = QString::number(kFolha);
}

inline QString arquivoConsultas() { return caminhoPrograma(QStringLiteral("bd/") + kArquivoConsultas); }

inline exportacao::Bancos bancos()
{
    return {cnPrincipal.path(), cnRecMin.path(), cnPetrografia.path()};
}

inline exportacao::Marcadas todas()
{
    exportacao::Marcadas m;
    m.fill(true);
    return m;
}

inline exportacao::Marcadas so(int consulta)
{
    exportacao::Marcadas m{};
    m[consulta - 1] = true;
    return m;
}

inline QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The CONSULTA_* tables of a query database, in name order.
inline QStringList tabelas(const QString &arquivo)
{
    db::Connection cn;
    cn.open(arquivo);
    QStringList r;
    db::Statement st = cn.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (st.next())
        r << st.text(0);
    return r;
}

// A value as the expected rows write it: NULL, a number in the shortest text
// that reads back as the same double (so -12.3456 means exactly that), or the
// text.
inline QString mostra(const db::Value &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

// Rows of a table, the given columns joined by "|"; sorted unless the
// table's own order is what is checked.
inline QStringList linhas(const QString &arquivo, const QString &tabela, const QString &colunas, bool ordenar = true)
{
    db::Connection cn;
    cn.open(arquivo);
    db::Statement st = cn.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(colunas, tabela));
    QStringList r;
    while (st.next()) {
        QStringList campos;
        for (int i = 0; i < st.columnCount(); ++i)
            campos << mostra(st.value(i));
        r << campos.join(u'|');
    }
    if (ordenar)
        r.sort();
    return r;
}

// Every table of the file with every row, as text: two exports compare equal
// exactly when they wrote the same values of the same types.
inline QString despejo(const QString &arquivo)
{
    db::Connection cn;
    cn.open(arquivo);
    QString r;
    for (const QString &t : tabelas(arquivo)) {
        db::Statement st = cn.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t));
        r += t + u'\n';
        while (st.next()) {
            for (int i = 0; i < st.columnCount(); ++i) {
                const db::Value v = st.value(i);
                r += v.isNull() ? QStringLiteral("NULL")
                                : QString::fromLatin1(v.typeName()) + u':'
                                      + mostra(v);
                r += u'|';
            }
            r += u'\n';
        }
    }
    return r;
}

} // namespace fixture
