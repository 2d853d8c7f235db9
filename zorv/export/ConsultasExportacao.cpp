#include "ConsultasExportacao.h"

#include "Mensagens.h"
#include "Numeros.h"
#include "db/Database.h"
#include "platform/ArquivoNovo.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <sqlite3.h>

namespace exportacao {

namespace {

// Pieces of a statement, blanks around each, so joining them never glues two
// words; montaConsultas simplifies the whole.
QString sql(const char *texto) { return QLatin1Char(' ') + QString::fromLatin1(texto) + QLatin1Char(' '); }

// Every outcrop of the sheet with its seven lookups. A code its lookup lost
// (a table refresh can take a municipality out) leaves its column empty
// instead of the outcrop out of the GIS layer (queries 01, 04, 05).
const char *const kJuncaoAfloramento = R"(
    FROM principal.BV_CADASTRO_LOCALIZACAO
    LEFT JOIN principal.BB_DATUM
    ON BB_DATUM.COD_DATUM = BV_CADASTRO_LOCALIZACAO.COD_DATUM
    LEFT JOIN principal.BB_METODO_GEOPOS
    ON BB_METODO_GEOPOS.COD_METODO_GEOPOS = BV_CADASTRO_LOCALIZACAO.COD_METODO_GEOPOS
    LEFT JOIN principal.BV_BB_BASE_CARTOGRAFICA
    ON BV_BB_BASE_CARTOGRAFICA.COD_FOLHA = BV_CADASTRO_LOCALIZACAO.COD_FOLHA
    LEFT JOIN principal.BB_MUNICIPIOS
    ON BB_MUNICIPIOS.COD_MUNICIPIO = BV_CADASTRO_LOCALIZACAO.COD_MUNICIPIO
    LEFT JOIN principal.BB_GEOLOGO
    ON BB_GEOLOGO.COD_GEOLOGO = BV_CADASTRO_LOCALIZACAO.COD_GEOLOGO
    LEFT JOIN principal.BB_CENTRO_CUSTO
    ON BB_CENTRO_CUSTO.COD_CENTRO_CUSTO = BV_CADASTRO_LOCALIZACAO.COD_CENTRO_DE_CUSTO
    LEFT JOIN principal.BV_BB_TIPO_AFLORAMENTO
    ON BV_BB_TIPO_AFLORAMENTO.COD_TIPO_AFLORAMENTO = BV_CADASTRO_LOCALIZACAO.COD_TIPO_AFLORAMENTO
)";

// The original statements nest RIGHT JOINs, which SQLite runs by
// materialising each nest and looping over it without an index (a sheet of
// 100,000 outcrops never finished). Each nest is written here as the chain of
// LEFT JOINs it equals: the same preserved table, the same ON conditions, so
// the same rows.

// The outcrop's coordinates as numbers (NULL when unreadable).
const char *const kCoordenadas = R"(
    coordenada(BV_CADASTRO_LOCALIZACAO.LATITUDE) AS LATITUDE,
    coordenada(BV_CADASTRO_LOCALIZACAO.LONGITUDE) AS LONGITUDE,
)";

// How the outcrop was located, in the order queries 01, 04 and 05 give it.
const char *const kLocalizacao = R"(
    BV_CADASTRO_LOCALIZACAO.STNORTE,
    BB_DATUM.DATUM,
    BB_METODO_GEOPOS.METODO_GEOPOS,
    BV_CADASTRO_LOCALIZACAO.ERRO_LOCACIONAL,
    BV_CADASTRO_LOCALIZACAO.ALTITUDE_M,
    BV_CADASTRO_LOCALIZACAO.TOPONIMIA,
)";

// The user's sheet, bound.
const char *const kFiltroFolha = " WHERE BV_CADASTRO_LOCALIZACAO.COD_FOLHA = ?1 ";

QString montaConsulta01()
{
    return sql(R"(
        SELECT DISTINCT BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP AS COD_AFLORAMENTO,
        BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO,
        BV_CADASTRO_LOCALIZACAO.DATA_CADASTRO,
        BV_BB_TIPO_AFLORAMENTO.DES_TIPO_AFLORAMENTO AS TIPO_AFLORAMENTO,
    )") + sql(kCoordenadas) + sql(R"(
    )") + sql(kLocalizacao) + sql(R"(
        BV_BB_BASE_CARTOGRAFICA.COD_INTERNACIONAL,
        BV_BB_BASE_CARTOGRAFICA.NOME_FOLHA,
        BB_MUNICIPIOS.MUNICIPIO,
        BB_GEOLOGO.NOME AS GEOLOGO,
        BB_CENTRO_CUSTO.DESCRICAO AS CENTRO_CUSTO,
        BV_CADASTRO_LOCALIZACAO.DIMENSAO_M,
        BV_CADASTRO_LOCALIZACAO.NOTAS
    )") + sql(kJuncaoAfloramento) + sql(kFiltroFolha);
}

QString montaConsulta02()
{
    return sql(R"(
        SELECT BV_ATITUDE_ESTRUTURAS.COD_ATITU_ESTRUTURA_TEMP AS COD_ATITU_ESTRUTURA,
        BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO,
    )") + sql(kCoordenadas) + sql(R"(
        BB_ESTRUTURAS.ESTRUTURA,
        BV_ATITUDE_ESTRUTURAS.NM_ESTRUTURA,
        BV_ATITUDE_ESTRUTURAS.ANG_NORTE,
        BV_ATITUDE_ESTRUTURAS.MERGULHO_CAIMENTO,
        BB_SENTIDO.SENTIDO,
        BB_TIPOS_ROCHA.DESC_ROCHA,
        BV_ATITUDE_ESTRUTURAS.COD_AFLORAMENTO_TEMP AS COD_AFLORAMENTO
        FROM principal.BV_ATITUDE_ESTRUTURAS
        LEFT JOIN principal.BV_CADASTRO_LOCALIZACAO
        ON BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP = BV_ATITUDE_ESTRUTURAS.COD_AFLORAMENTO_TEMP
        LEFT JOIN principal.BV_ROCHAS
        ON BV_ROCHAS.COD_ROCHA_TEMP = BV_ATITUDE_ESTRUTURAS.COD_TIPO_ROCHA
        LEFT JOIN principal.BB_ESTRUTURAS
        ON BB_ESTRUTURAS.COD_ESTRUTURA = BV_ATITUDE_ESTRUTURAS.COD_ESTRUTURA
        LEFT JOIN principal.BB_SENTIDO
        ON BB_SENTIDO.COD_SENTIDO = BV_ATITUDE_ESTRUTURAS.COD_SENTIDO
        LEFT JOIN principal.BB_TIPOS_ROCHA
        ON BB_TIPOS_ROCHA.COD_ROCHA = BV_ROCHAS.COD_TIPO_ROCHA
    )") + sql(kFiltroFolha);
}

QString montaConsulta03()
{
    // The analysis type's code comes from the analysis itself, so it is
    // still there when its lookup lost it (only the description is empty).
    return sql(R"(
        SELECT BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP AS COD_AFLORAMENTO,
        BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO,
        BV_ROCHAS.COD_ROCHA_TEMP AS COD_ROCHA,
        BV_AMOSTRAS_COLETADAS.COD_AMOSTRA_TEMP AS COD_AMOSTRA,
        BV_AMOSTRAS_COLETADAS.NUM_CAMPO_AMOSTRA,
    )") + sql(kCoordenadas) + sql(R"(
        BV_AMOSTRAS_ANALISES.COD_TIPO_ANALISE,
        BV_BB_TIPO_ANALISE.DES_TIPO_ANALISE
        FROM (((principal.BV_CADASTRO_LOCALIZACAO INNER JOIN principal.BV_ROCHAS
        ON BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP=BV_ROCHAS.COD_AFLORAMENTO_TEMP)
        INNER JOIN principal.BV_AMOSTRAS_COLETADAS
        ON BV_ROCHAS.COD_ROCHA_TEMP=BV_AMOSTRAS_COLETADAS.COD_ROCHA_TEMP)
        INNER JOIN principal.BV_AMOSTRAS_ANALISES
        ON BV_AMOSTRAS_COLETADAS.COD_AMOSTRA_TEMP=BV_AMOSTRAS_ANALISES.COD_AMOSTRA_TEMP)
        LEFT JOIN principal.BV_BB_TIPO_ANALISE
        ON BV_AMOSTRAS_ANALISES.COD_TIPO_ANALISE = BV_BB_TIPO_ANALISE.COD_TIPO_ANALISE
    )") + sql(kFiltroFolha);
}

QString montaConsulta04()
{
    // The coordinates are read inside LOC: the outer SELECT * takes them as
    // they come.
    return sql(R"(
        SELECT * FROM (SELECT DISTINCT BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP AS COD_AFLORAMENTO,
        BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO,
        BV_BB_TIPO_AFLORAMENTO.DES_TIPO_AFLORAMENTO AS TIPO_AFLORAMENTO,
        BV_CADASTRO_LOCALIZACAO.DATA_CADASTRO,
    )") + sql(kCoordenadas) + sql(R"(
    )") + sql(kLocalizacao) + sql(R"(
        BV_BB_BASE_CARTOGRAFICA.COD_INTERNACIONAL AS FOLHA,
        BB_MUNICIPIOS.MUNICIPIO,
        BB_GEOLOGO.NOME AS GEOLOGO,
        BB_CENTRO_CUSTO.DESCRICAO,
        BV_CADASTRO_LOCALIZACAO.DIMENSAO_M,
        BV_CADASTRO_LOCALIZACAO.NOTAS
    )") + sql(kJuncaoAfloramento) + sql(kFiltroFolha) + sql(R"(
        ) AS LOC,
        (SELECT BV_ROCHAS.COD_ROCHA_TEMP AS COD_ROCHA,
        BB_TIPOS_ROCHA.DESC_ROCHA,
        BV_ROCHAS.COTA,
        BV_ROCHAS.PERCENTAGEM_RX_AFLORAMENTO,
        BB_GRAU_INTEMPERISMO.DES_GRAU_INTEMPERISMO,
        BB_COR.DES_TIPO_COR AS COR_RX_SA,
        BB_COR_1.DES_TIPO_COR AS COR_RX_INTEMP,
        BV_BB_GEOMETRIA.DES_GEOMETRIA,
        BV_BB_INDICE_COR.DES_INDICE_COR,
        BV_ROCHAS.DIMENSAO_M,
        BB_GRANULOMETRIA.DES_DENO_GRANU,
        BV_ROCHAS.IND_AMOSTRA,
        COD_AFLORAMENTO_TEMP AS COD_AFLORAMENTO_TEMP_ROC
        FROM principal.BV_ROCHAS
        LEFT JOIN principal.BB_TIPOS_ROCHA
        ON BB_TIPOS_ROCHA.COD_ROCHA = BV_ROCHAS.COD_TIPO_ROCHA
        LEFT JOIN principal.BB_GRAU_INTEMPERISMO
        ON BB_GRAU_INTEMPERISMO.COD_GRAU_INTEMPERISMO = BV_ROCHAS.COD_GRAU_INTEMPERISMO
        LEFT JOIN principal.BB_COR
        ON BB_COR.COD_TIPO_COR = BV_ROCHAS.COD_COR_RX_SA
        LEFT JOIN principal.BB_COR AS BB_COR_1
        ON BB_COR_1.COD_TIPO_COR = BV_ROCHAS.COD_COR_RX_INTEMPE
        LEFT JOIN principal.BV_BB_GEOMETRIA
        ON BV_BB_GEOMETRIA.COD_TIPO_GEOMETRIA = BV_ROCHAS.COD_GEOMETRIA
        LEFT JOIN principal.BV_BB_INDICE_COR
        ON BV_BB_INDICE_COR.COD_INDICE_COR = BV_ROCHAS.COD_INDICE_COR
        LEFT JOIN principal.BB_GRANULOMETRIA
        ON BB_GRANULOMETRIA.COD_DENO_GRANU = BV_ROCHAS.COD_GRANULACAO) AS ROC
        WHERE LOC.COD_AFLORAMENTO = ROC.COD_AFLORAMENTO_TEMP_ROC
    )");
}

QString montaConsulta05()
{
    return sql(R"(
        SELECT CONSULTA_BRELVO_ROCHA_ESTRUTURA.COD_AFLORAMENTO_TEMP AS COD_AFLORAMENTO,
        CONSULTA_BRELVO_ROCHA_ESTRUTURA.AFLO_CAMPO,
        coordenada(LATITUDE) AS LATITUDE,
        coordenada(LONGITUDE) AS LONGITUDE,
        DESC_ROCHA,
        ESTRUT_SED,
        ANG_NORTE,
        MERGULHO_CAIMENTO,
        SENTIDO
        FROM (SELECT DISTINCT BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP,
        BV_CADASTRO_LOCALIZACAO.LATITUDE,
        BV_CADASTRO_LOCALIZACAO.LONGITUDE,
    )") + sql(kLocalizacao) + sql(R"(
        BV_BB_BASE_CARTOGRAFICA.COD_INTERNACIONAL AS FOLHA,
        BB_MUNICIPIOS.MUNICIPIO,
        BB_GEOLOGO.NOME AS GEOLOGO,
        BV_CADASTRO_LOCALIZACAO.DATA_CADASTRO,
        BB_CENTRO_CUSTO.DESCRICAO,
        BV_CADASTRO_LOCALIZACAO.DIMENSAO_M,
        BV_BB_TIPO_AFLORAMENTO.DES_TIPO_AFLORAMENTO,
        BV_CADASTRO_LOCALIZACAO.NOTAS,
        BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO
    )") + sql(kJuncaoAfloramento) + sql(kFiltroFolha) + sql(R"(
        ) AS CONSULTA_BRELVO_LOC,
        (SELECT BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO,
        BB_TIPOS_ROCHA.DESC_ROCHA,
        BB_ESTRUTURAS_SED_IGN.ESTRUT_SED,
        BV_ROCHA_X_ESTRUTURAS.ANG_NORTE,
        BV_ROCHA_X_ESTRUTURAS.MERGULHO_CAIMENTO,
        BB_SENTIDO.SENTIDO,
        BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP
        FROM (((((principal.BV_CADASTRO_LOCALIZACAO
        LEFT JOIN principal.BV_ROCHAS
        ON BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP = BV_ROCHAS.COD_AFLORAMENTO_TEMP)
        LEFT JOIN principal.BB_TIPOS_ROCHA
        ON BB_TIPOS_ROCHA.COD_ROCHA = BV_ROCHAS.COD_TIPO_ROCHA)
        LEFT JOIN principal.BV_ROCHA_X_ESTRUTURAS
        ON BV_ROCHA_X_ESTRUTURAS.COD_ROCHA_TEMP = BV_ROCHAS.COD_ROCHA_TEMP)
        LEFT JOIN principal.BB_ESTRUTURAS_SED_IGN
        ON BV_ROCHA_X_ESTRUTURAS.COD_ESTRUTURAS_RX = BB_ESTRUTURAS_SED_IGN.COD_ESTRUT_SED)
        LEFT JOIN principal.BB_SENTIDO
        ON BB_SENTIDO.COD_SENTIDO = BV_ROCHA_X_ESTRUTURAS.COD_SENTIDO))
        CONSULTA_BRELVO_ROCHA_ESTRUTURA
        WHERE CONSULTA_BRELVO_LOC.COD_AFLORAMENTO_TEMP=CONSULTA_BRELVO_ROCHA_ESTRUTURA.COD_AFLORAMENTO_TEMP
    )");
}

QString montaConsulta06()
{
    return sql(R"(
        SELECT BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP AS COD_AFLORAMENTO,
        BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO,
    )") + sql(kCoordenadas) + sql(R"(
        BV_ILUSTRACOES.COD_TIPO_ILUSTRACAO,
        BV_ILUSTRACOES.NAME AS NM_ARQUIVO,
        BV_ILUSTRACOES.LEGENDA_ILUSTRACAO
        FROM principal.BV_CADASTRO_LOCALIZACAO
        INNER JOIN principal.BV_ILUSTRACOES
        ON BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP = BV_ILUSTRACOES.COD_AFLORAMENTO_TEMP
    )") + sql(kFiltroFolha);
}

QString montaConsulta07()
{
    // Every resource with its lookups, geometry rows and substances (with
    // their host rocks, which only multiply the rows), of the sheet's outcrops.
    return sql(R"(
        SELECT RM_RECURSOSMINERAIS.COD_AFLO AS COD_AFLORAMENTO,
        BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO,
    )") + sql(kCoordenadas) + sql(R"(
        BB_STATUS_ECON.DES_STATUS_ECON,
        BB_GRAUIMPORTANCIA.DES_GRAU_IMP,
        BB_SITUACAO_MINAGARIMPO.DES_SITUACAO,
        BB_MINAGARIMPO_INATIVO.DES_MINAGARIMPO_INATIVO,
        BB_SUBST_MINERAL.DES_SUBSTMIN,
        RM_GEOMETRIA.NM_CORPO,
        RM_GEOMETRIA.COMPRIMENTO
        FROM recmin.RM_RECURSOSMINERAIS
        LEFT JOIN recmin.BB_MINAGARIMPO_INATIVO
        ON BB_MINAGARIMPO_INATIVO.COD_MINAGARIMPO_INATIVO = RM_RECURSOSMINERAIS.COD_MINA_INATIVA
        LEFT JOIN recmin.BB_SITUACAO_MINAGARIMPO
        ON BB_SITUACAO_MINAGARIMPO.COD_SIT_MINAGARIMPO = RM_RECURSOSMINERAIS.COD_SIT_MINA
        LEFT JOIN recmin.BB_STATUS_ECON
        ON BB_STATUS_ECON.COD_STATUS_ECON = RM_RECURSOSMINERAIS.COD_STATUS_ECON
        LEFT JOIN recmin.BB_STATUS_X_GRAUIMPO
        ON BB_STATUS_X_GRAUIMPO.COD_STATUS_GRAUIMPO = RM_RECURSOSMINERAIS.COD_STATUS_GRAUIMPO
        LEFT JOIN recmin.BB_GRAUIMPORTANCIA
        ON BB_GRAUIMPORTANCIA.COD_GRAU_IMP = BB_STATUS_X_GRAUIMPO.COD_GRAU_IMP
        LEFT JOIN recmin.RM_GEOMETRIA
        ON RM_RECURSOSMINERAIS.COD_REC_MIN = RM_GEOMETRIA.COD_REC_MIN
        LEFT JOIN recmin.RM_RECMIN_SUBSTMIN
        ON RM_RECURSOSMINERAIS.COD_REC_MIN = RM_RECMIN_SUBSTMIN.COD_REC_MIN
        LEFT JOIN recmin.BB_SUBST_MINERAL
        ON BB_SUBST_MINERAL.COD_SUBSTMIN = RM_RECMIN_SUBSTMIN.COD_SUBSTMIN
        LEFT JOIN recmin.RM_RHOSP_X_SUBS
        ON RM_RECMIN_SUBSTMIN.COD_RECMIN_SUBSTMIN = RM_RHOSP_X_SUBS.COD_RECMIN_SUBSTMIN
        LEFT JOIN recmin.BB_TIPOS_ROCHA
        ON BB_TIPOS_ROCHA.COD_ROCHA = RM_RHOSP_X_SUBS.COD_TIPO_ROCHA
        INNER JOIN principal.BV_CADASTRO_LOCALIZACAO
        ON RM_RECURSOSMINERAIS.COD_AFLO = BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP
    )") + sql(kFiltroFolha);
}

QString montaConsulta08()
{
    // The qualifier is optional when a mineral is described, so a mineral
    // without one keeps its row (VALOR is then the percentage alone). A
    // mineral or percentage type its lookup lost keeps its row too, with
    // MINERAL or PERCENTUAL empty.
    return sql(R"(
        SELECT PET_CADASTRO.COD_AFLORAMENTO,
        BV_CADASTRO_LOCALIZACAO.AFLO_CAMPO AS NUM_CAMPO_AFLO,
    )") + sql(kCoordenadas) + sql(R"(
        PET_CADASTRO.NUM_CAMPO_AMOSTRA,
        PET_CADASTRO_LAMINA.NUM_CAMPO_LAMINA,
        BB_MINERAL.DES_MINERAL AS MINERAL,
        BB_TIPO_PERCENTUAL.DES_TP_PERCENTUAL AS PERCENTUAL,
        coalesce(PET_BB_QUALIFICADOR.DES_QUALIFICADOR, '')
            || coalesce(numeroTela(PET_MICRO_MINERAL.NU_PERCENTUAL_MINERAL), '') AS VALOR
        FROM (((((petrografia.PET_CADASTRO INNER JOIN principal.BV_CADASTRO_LOCALIZACAO
        ON PET_CADASTRO.COD_AFLORAMENTO = BV_CADASTRO_LOCALIZACAO.COD_AFLORAMENTO_TEMP)
        INNER JOIN petrografia.PET_CADASTRO_LAMINA ON PET_CADASTRO.COD_AMOSTRA = PET_CADASTRO_LAMINA.COD_AMOSTRA)
        INNER JOIN petrografia.PET_MICRO_MINERAL ON PET_CADASTRO_LAMINA.COD_LAMINA = PET_MICRO_MINERAL.COD_LAMINA)
        LEFT JOIN petrografia.BB_MINERAL ON PET_MICRO_MINERAL.COD_NOME_MINERAL = BB_MINERAL.COD_MINERAL)
        LEFT JOIN petrografia.BB_TIPO_PERCENTUAL
        ON PET_MICRO_MINERAL.COD_TP_PERCENTUAL = BB_TIPO_PERCENTUAL.COD_TP_PERCENTUAL)
        LEFT JOIN petrografia.PET_BB_QUALIFICADOR
        ON PET_MICRO_MINERAL.COD_QUALIFICADOR = PET_BB_QUALIFICADOR.COD_QUALIFICADOR
    )") + sql(kFiltroFolha) + sql(R"(
        ORDER BY PET_CADASTRO_LAMINA.COD_LAMINA, PET_CADASTRO_LAMINA.NUM_CAMPO_LAMINA,
        BB_MINERAL.DES_MINERAL COLLATE PTBR
    )");
}

std::array<Consulta, kNumConsultas> montaConsultas()
{
    const QString coordenadas = QStringLiteral("LATITUDE REAL, LONGITUDE REAL");
    return {{
        {QStringLiteral("CONSULTA_01"), QStringLiteral("Consulta 01 - Localização dos afloramentos"), Fonte::Principal,
         QStringLiteral("COD_AFLORAMENTO BIGINT, AFLO_CAMPO TEXT, DATA_CADASTRO TEXT, TIPO_AFLORAMENTO TEXT, ")
             + coordenadas
             + QStringLiteral(", STNORTE INTEGER, DATUM TEXT, METODO_GEOPOS TEXT, ERRO_LOCACIONAL TEXT, "
                              "ALTITUDE_M TEXT, TOPONIMIA TEXT, COD_INTERNACIONAL TEXT, NOME_FOLHA TEXT, "
                              "MUNICIPIO TEXT, GEOLOGO TEXT, CENTRO_CUSTO TEXT, DIMENSAO_M TEXT, NOTAS TEXT"),
         montaConsulta01().simplified()},
        {QStringLiteral("CONSULTA_02"),
         QStringLiteral("Consulta 02 - Localização dos afloramentos e suas estruturas"), Fonte::Principal,
         QStringLiteral("COD_ATITU_ESTRUTURA BIGINT, AFLO_CAMPO TEXT, ") + coordenadas
             + QStringLiteral(", ESTRUTURA TEXT, NM_ESTRUTURA TEXT, ANG_NORTE INTEGER, MERGULHO_CAIMENTO INTEGER, "
                              "SENTIDO TEXT, DESC_ROCHA TEXT, COD_AFLORAMENTO BIGINT"),
         montaConsulta02().simplified()},
        {QStringLiteral("CONSULTA_03"), QStringLiteral("Consulta 03 - Localização dos afloramentos e suas amostras"),
         Fonte::Principal,
         QStringLiteral("COD_AFLORAMENTO BIGINT, AFLO_CAMPO TEXT, COD_ROCHA BIGINT, COD_AMOSTRA BIGINT, "
                        "NUM_CAMPO_AMOSTRA TEXT, ")
             + coordenadas + QStringLiteral(", COD_TIPO_ANALISE INTEGER, DES_TIPO_ANALISE TEXT"),
         montaConsulta03().simplified()},
        // The outcrop's and the rock's dimension would share one name.
        {QStringLiteral("CONSULTA_04"), QStringLiteral("Consulta 04 - Localização dos afloramentos e suas rochas"),
         Fonte::Principal,
         QStringLiteral("COD_AFLORAMENTO BIGINT, AFLO_CAMPO TEXT, TIPO_AFLORAMENTO TEXT, DATA_CADASTRO TEXT, ")
             + coordenadas
             + QStringLiteral(", STNORTE INTEGER, DATUM TEXT, METODO_GEOPOS TEXT, ERRO_LOCACIONAL TEXT, "
                              "ALTITUDE_M TEXT, TOPONIMIA TEXT, FOLHA TEXT, MUNICIPIO TEXT, GEOLOGO TEXT, "
                              "DESCRICAO TEXT, DIMENSAO_M_AFLORAMENTO TEXT, NOTAS TEXT, COD_ROCHA BIGINT, "
                              "DESC_ROCHA TEXT, COTA TEXT, PERCENTAGEM_RX_AFLORAMENTO INTEGER, "
                              "DES_GRAU_INTEMPERISMO TEXT, COR_RX_SA TEXT, COR_RX_INTEMP TEXT, DES_GEOMETRIA TEXT, "
                              "DES_INDICE_COR TEXT, DIMENSAO_M_ROCHA INTEGER, DES_DENO_GRANU TEXT, "
                              "IND_AMOSTRA TEXT, COD_AFLORAMENTO_TEMP_ROC BIGINT"),
         montaConsulta04().simplified()},
        {QStringLiteral("CONSULTA_05"),
         QStringLiteral("Consulta 05 - Localização dos afloramentos e as esturturas de suas rochas"), Fonte::Principal,
         QStringLiteral("COD_AFLORAMENTO BIGINT, AFLO_CAMPO TEXT, ") + coordenadas
             + QStringLiteral(", DESC_ROCHA TEXT, ESTRUT_SED TEXT, ANG_NORTE INTEGER, MERGULHO_CAIMENTO INTEGER, "
                              "SENTIDO TEXT"),
         montaConsulta05().simplified()},
        {QStringLiteral("CONSULTA_06"),
         QStringLiteral("Consulta 06 - Localização dos afloramentos e suas ilustrações"), Fonte::Principal,
         QStringLiteral("COD_AFLORAMENTO BIGINT, AFLO_CAMPO TEXT, ") + coordenadas
             + QStringLiteral(", COD_TIPO_ILUSTRACAO INTEGER, NM_ARQUIVO TEXT, LEGENDA_ILUSTRACAO TEXT"),
         montaConsulta06().simplified()},
        {QStringLiteral("CONSULTA_07"),
         QStringLiteral("Consulta 07 - Localização dos recursos minerais dos afloramentos"), Fonte::RecMin,
         QStringLiteral("COD_AFLORAMENTO BIGINT, AFLO_CAMPO TEXT, ") + coordenadas
             + QStringLiteral(", DES_STATUS_ECON TEXT, DES_GRAU_IMP TEXT, DES_SITUACAO TEXT, "
                              "DES_MINAGARIMPO_INATIVO TEXT, DES_SUBSTMIN TEXT, NM_CORPO TEXT, COMPRIMENTO REAL"),
         montaConsulta07().simplified()},
        {QStringLiteral("CONSULTA_08"), QStringLiteral("Consulta 08 - Lâminas petrográficas e seus minerais"),
         Fonte::Petrografia,
         QStringLiteral("COD_AFLORAMENTO BIGINT, NUM_CAMPO_AFLO TEXT, ") + coordenadas
             + QStringLiteral(", NUM_CAMPO_AMOSTRA TEXT, NUM_CAMPO_LAMINA TEXT, MINERAL TEXT, PERCENTUAL TEXT, "
                              "VALOR TEXT"),
         montaConsulta08().simplified()},
    }};
}

QString textoDe(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// The form nearly every stored coordinate has ("-12.345678": a minus sign or
// none, digits, a point and digits, nothing around them), read straight from
// SQLite's bytes; a few hundred thousand of them an export. Both readings
// give the correctly rounded double of the text, so they agree; any other
// text (blanks, "+", "5.", a comma, an overlong one, zero) is left to
// leCoordenada, whose rule decides.
std::optional<double> coordenadaComum(const char *p, int n)
{
    if (!p || n <= 0 || n > 24)
        return std::nullopt;
    int i = p[0] == '-' ? 1 : 0;
    const int inicioInteira = i;
    while (i < n && p[i] >= '0' && p[i] <= '9')
        ++i;
    if (i == inicioInteira)
        return std::nullopt;
    if (i < n) {
        if (p[i] != '.')
            return std::nullopt;
        const int inicioFracao = ++i;
        while (i < n && p[i] >= '0' && p[i] <= '9')
            ++i;
        if (i == inicioFracao || i != n)
            return std::nullopt;
    }
    double v = 0;
    const auto [fim, erro] = std::from_chars(p, p + n, v);
    if (erro != std::errc() || fim != p + n || v == 0 || !std::isfinite(v))
        return std::nullopt;
    return v;
}

void coordenadaSql(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A stored REAL (a later schema) is already a number.
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT || sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *texto = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    if (const std::optional<double> v = coordenadaComum(texto, sqlite3_value_bytes(argv[0]))) {
        sqlite3_result_double(ctx, *v);
        return;
    }
    if (const std::optional<double> v = leCoordenada(textoDe(argv[0])))
        sqlite3_result_double(ctx, *v);
    else
        sqlite3_result_null(ctx);
}

void numeroTelaSql(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double v = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        v = sqlite3_value_double(argv[0]);
        break;
    default: {
        // A number stored as text is shown as the number it holds.
        const QString t = textoDe(argv[0]);
        const std::optional<double> lido = lerDecimalBanco(t);
        const QByteArray bruto = (lido ? formataDecimal(*lido) : t).toUtf8();
        sqlite3_result_text(ctx, bruto.constData(), int(bruto.size()), SQLITE_TRANSIENT);
        return;
    }
    }
    const QByteArray texto = formataDecimal(v).toUtf8();
    sqlite3_result_text(ctx, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
}

int aoProgresso(void *contexto)
{
    // Nothing may unwind through SQLite; a failing repaint is not the
    // export's failure.
    try {
        (*static_cast<const Progresso *>(contexto))();
    } catch (...) {
    }
    return 0;
}

// Attaches a source database read-only. ATTACH by a plain path would create
// an empty file where the database is missing, so a missing file fails here.
void anexaSomenteLeitura(db::Connection &cn, const QString &arquivo, const QString &nome)
{
    const QFileInfo info(arquivo);
    if (arquivo.isEmpty() || !info.isFile())
        throw db::DbError(SQLITE_CANTOPEN,
                          QStringLiteral("Arquivo de banco de dados não encontrado: %1")
                              .arg(QDir::toNativeSeparators(arquivo)));
    // Damage the ATTACH meets (it reads the file's schema) is this file's.
    cn.attach(info.absoluteFilePath(), nome, true);
    if (sqlite3_db_readonly(cn.handle(), nome.toUtf8().constData()) != 1)
        throw db::DbError(SQLITE_CANTOPEN,
                          QStringLiteral("O banco de dados %1 não pôde ser aberto somente para leitura.")
                              .arg(QDir::toNativeSeparators(arquivo)));
    // A damaged file fails now rather than half-way through the export.
    cn.scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(nome));
}

db::Value valorDaFolha(const QString &base)
{
    // The sheet is a number; a text that is none matches no outcrop.
    if (const std::optional<qint64> n = lerInteiro(base))
        return *n;
    return base;
}

} // namespace

const std::array<Consulta, kNumConsultas> &consultas()
{
    static const std::array<Consulta, kNumConsultas> c = montaConsultas();
    return c;
}

std::optional<double> leCoordenada(const QString &texto) { return lerDecimalBanco(texto); }

void registraFuncoes(db::Connection &cn)
{
    const int opcoes = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function_v2(cn.handle(), "coordenada", 1, opcoes, nullptr, &coordenadaSql, nullptr, nullptr,
                                   nullptr)
            != SQLITE_OK
        || sqlite3_create_function_v2(cn.handle(), "numeroTela", 1, opcoes, nullptr, &numeroTelaSql, nullptr,
                                      nullptr, nullptr)
               != SQLITE_OK)
        cn.raise(SQLITE_ERROR);
}

namespace {

// The export into one file: `arquivo` is the query database itself or the
// step's own new file for it; `nome` is what a refusal names (the query
// database). Rolled back on any failure; removes nothing.
void exportaNo(const QString &arquivo, const QString &nome, const Bancos &bancos, const QString &baseUsuario,
               const Marcadas &marcadas, const Progresso &avisa)
{
    bool precisaRecMin = false;
    bool precisaPetrografia = false;
    for (int i = 0; i < kNumConsultas; ++i) {
        if (!marcadas[i])
            continue;
        precisaRecMin = precisaRecMin || consultas()[i].fonte == Fonte::RecMin;
        precisaPetrografia = precisaPetrografia || consultas()[i].fonte == Fonte::Petrografia;
    }
    // The file whose opening or writing is under way: the query database,
    // or a source while it is attached.
    QString emCurso = arquivo;
    try {
        db::Connection cn;
        cn.open(arquivo, true);
        // Another user's save or backup is waited for as the windows' are.
        db::esperaCopias(cn);
        registraFuncoes(cn);
        // The window repaints before the sources, whose attaching may wait.
        avisa();
        // Attached before the transaction (SQLite refuses ATTACH inside one);
        // only what the ticked queries read, so a missing mineral-occurrence
        // database does not keep the outcrops from being exported.
        emCurso = bancos.principal;
        anexaSomenteLeitura(cn, bancos.principal, kEsquemaPrincipal);
        if (precisaRecMin) {
            emCurso = bancos.recMin;
            anexaSomenteLeitura(cn, bancos.recMin, kEsquemaRecMin);
        }
        if (precisaPetrografia) {
            emCurso = bancos.petrografia;
            anexaSomenteLeitura(cn, bancos.petrografia, kEsquemaPetrografia);
        }
        emCurso = arquivo;
        sqlite3_progress_handler(cn.handle(), 20000, &aoProgresso, const_cast<Progresso *>(&avisa));
        const db::Value folha = valorDaFolha(baseUsuario);
        {
            db::Transaction t(cn);
            for (const Consulta &c : consultas())
                cn.exec(QStringLiteral("DROP TABLE IF EXISTS main.") + c.tabela);
            for (int i = 0; i < kNumConsultas; ++i) {
                if (!marcadas[i])
                    continue;
                const Consulta &c = consultas()[i];
                avisa();
                cn.exec(QStringLiteral("CREATE TABLE main.%1 (%2)").arg(c.tabela, c.colunas));
                cn.exec(QStringLiteral("INSERT INTO main.%1 ").arg(c.tabela) + c.selecao, {folha});
            }
            avisa();
            t.commit();
        }
        sqlite3_progress_handler(cn.handle(), 0, nullptr, nullptr);
    } catch (const db::DbError &e) {
        // A write this user may not make is named (the sources are only
        // read): the box says which file to ask for.
        if (e.arquivo().isEmpty() && emCurso == arquivo && semPermissao(e))
            throw db::DbError::doSqlite(e.code(), e.message(), nome, e.erroSistema());
        throw;
    }
}

} // namespace

void exportaConsultas(const QString &arquivoConsultas, const Bancos &bancos, const QString &baseUsuario,
                      const Marcadas &marcadas, const Progresso &progresso)
{
    const Progresso nada = [] {};
    const Progresso &avisa = progresso ? progresso : nada;
    // An existing file is written in place, in one transaction: a failure
    // rolls it back, and nothing is removed.
    if (QFileInfo::exists(arquivoConsultas)) {
        exportaNo(arquivoConsultas, arquivoConsultas, bancos, baseUsuario, marcadas, avisa);
        return;
    }
    // None yet: built whole under this call's own name and named the query
    // database only then. A give-up or a failure removes only that name:
    // another user's export may make the query database meanwhile, and it
    // stays. Made with its folder's sharing, so every user of a shared
    // program folder exports after the first one.
    {
        ArquivoNovo novo(arquivoConsultas);
        if (novo.erro()) {
            if (semPermissao(novo.erro()))
                throw ArquivoSemPermissao(arquivoConsultas, novo.erro());
            throw db::DbError::doSqlite(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"),
                                        arquivoConsultas, novo.erro());
        }
        exportaNo(novo.caminho(), arquivoConsultas, bancos, baseUsuario, marcadas, avisa);
        const int erro = novo.coloca();
        if (erro == 0)
            return;
        if (erro != EEXIST) {
            if (semPermissao(erro))
                throw ArquivoSemPermissao(arquivoConsultas, erro);
            throw db::DbError::doSqlite(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"),
                                        arquivoConsultas, erro);
        }
    }
    // Another user's export named its file first: this one is written into
    // it, as into any existing one (the last export's tables stay).
    exportaNo(arquivoConsultas, arquivoConsultas, bancos, baseUsuario, marcadas, avisa);
}

} // namespace exportacao
