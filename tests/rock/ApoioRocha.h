/*
 * Inserts the rows rock tests start from through cnPrincipal, each insert helper returning
 * lastInsertId except insereAnalise. Each outcrop gets the field number "AB-0001" and each sample
 * "AB-0001-A", so the toponym, rock type and keys are what tell them apart. The remaining helpers
 * read a single value or a rock count back.
 */
#pragma once
// Rows the rock tests start from: outcrops, rocks, samples and analyses.

#include "Conexoes.h"

#include <QString>
#include <QVariant>

namespace rocha_teste {

inline qint64 insereAfloramento(const QString &toponimia)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA) VALUES ('AB-0001', ?1)"),
                     {toponimia});
    return cnPrincipal.lastInsertId();
}

// The dimension and colour default to invalid QVariants and are bound as the fifth and sixth
// parameters, after the percentage.
inline qint64 insereRocha(qint64 afloramento, qint64 tipo, const QString &cota, int percentual,
                          const QVariant &dimensao = {}, const QVariant &cor = {})
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                                    "PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M, COD_COR_RX_SA) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                     {afloramento, tipo, cota, percentual, dimensao, cor});
    return cnPrincipal.lastInsertId();
}

inline qint64 insereAmostra(qint64 rocha, int tipoAmostra)
{
    // The field number is fixed in the SQL text, so two samples of one rock inserted here share
    // "AB-0001-A".
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, "
                                    "NUM_CAMPO_AMOSTRA) VALUES (?1, ?2, 'AB-0001-A')"),
                     {rocha, tipoAmostra});
    return cnPrincipal.lastInsertId();
}

inline void insereAnalise(qint64 amostra, int tipoAnalise)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (?1, ?2)"),
                     {amostra, tipoAnalise});
}

inline QVariant valor(const QString &sql, const db::Params &p = {})
{
    // When the query yields nothing, an invalid QVariant comes back, and rochas() then reads 0.
    const auto v = cnPrincipal.scalar(sql, p);
    return v ? *v : QVariant();
}

inline int rochas(qint64 afloramento)
{
    // Counts only the rocks of the given outcrop.
    return valor(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"), {afloramento}).toInt();
}

// Rock types of the shipped lookup used by the tests.
constexpr qint64 kGranito = 101;
constexpr qint64 kAndesito = 121;
constexpr qint64 kBasalto = 123;
constexpr qint64 kGnaisse = 207;

} // namespace rocha_teste
