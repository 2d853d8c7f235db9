/*
 * Checks on a rock of an outcrop, each a small read of BV_ROCHAS or its samples on the caller's
 * connection: parsing the typed share, testing the dimension, finding the same type at the same
 * elevation, summing the shares at one elevation, counting an outcrop's rocks and finding the
 * petrographic sample. Functions that compare rocks take `exceto`, so a rock being edited is never
 * compared with itself.
 */
#include "RegrasRocha.h"

#include "Numeros.h"

LeituraPercentual lePercentual(const QString &texto)
{
    const auto v = lerInteiro(texto);
    if (!v)
        return {LeituraPercentual::NaoNumerico, 0};
    // A minus sign would lower the sum at the elevation and let other rocks
    // pass 100 %: refused like 0.
    if (*v <= 0 || *v > 100)
        return {LeituraPercentual::ForaDaFaixa, 0};
    // Example: "100" is Ok with 100; "0" and "101" are ForaDaFaixa; text lerInteiro does not read
    // as a whole number is NaoNumerico.
    return {LeituraPercentual::Ok, int(*v)};
}

bool dimensaoValida(const QString &texto)
{
    const QString t = texto.trimmed();
    // Trimmed first, so a blank box counts as not given and " 12 " passes.
    return t.isEmpty() || soDigitos(t);
}

bool existeRochaIgual(db::Connection &cn, qint64 afloramento, qint64 tipo, const QString &cota, qint64 exceto)
{
    db::Statement st = cn.query(QStringLiteral("SELECT COD_ROCHA_TEMP, COD_TIPO_ROCHA, COTA FROM BV_ROCHAS "
                                               "WHERE COD_AFLORAMENTO_TEMP = ?1"),
                                {afloramento});
    while (st.next()) {
        // A row with no type or no elevation can never be a duplicate, and the rock being edited
        // is skipped.
        if (st.int64(0) == exceto || st.isNull(1) || st.isNull(2))
            continue;
        if (st.int64(1) == tipo && st.text(2) == cota)
            return true;
    }
    return false;
}

qint64 somaPercentuais(db::Connection &cn, qint64 afloramento, const QString &cota, qint64 exceto)
{
    db::Statement st = cn.query(QStringLiteral("SELECT COD_ROCHA_TEMP, PERCENTAGEM_RX_AFLORAMENTO FROM BV_ROCHAS "
                                               "WHERE COD_AFLORAMENTO_TEMP = ?1 AND COTA = ?2"),
                                {afloramento, cota});
    qint64 soma = 0;
    while (st.next()) {
        if (st.int64(0) != exceto && !st.isNull(1))
            soma += st.int64(1);
    }
    return soma;
}

qint64 rochasDoAfloramentoDe(db::Connection &cn, qint64 rocha)
{
    // A rock that is not found makes the subquery give NULL, which matches no row, so the count is
    // 0.
    const auto n = cn.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = "
                                            "(SELECT COD_AFLORAMENTO_TEMP FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1)"),
                             {rocha});
    return n ? n->toLongLong() : 0;
}

qint64 rochasDoAfloramento(db::Connection &cn, qint64 afloramento)
{
    const auto n = cn.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"),
                             {afloramento});
    return n ? n->toLongLong() : 0;
}

bool temAmostraPetrografica(db::Connection &cn, qint64 rocha)
{
    db::Statement st = cn.query(QStringLiteral("SELECT a.COD_AMOSTRA_TEMP FROM BV_AMOSTRAS_ANALISES a, "
                                               "BV_AMOSTRAS_COLETADAS b WHERE a.COD_AMOSTRA_TEMP = b.COD_AMOSTRA_TEMP "
                                               "AND a.COD_TIPO_ANALISE = 1 AND b.COD_TIPO_AMOSTRA = 9 "
                                               "AND b.COD_ROCHA_TEMP = ?1"),
                                {rocha});
    // Any one matching row answers yes, so only the first is fetched.
    return st.next();
}
