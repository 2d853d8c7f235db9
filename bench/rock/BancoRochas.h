#pragma once
// The large main database the rock benchmarks measure: rocks under outcrops
// and rows of the complement tables, codes taken from the shipped lookups.

#include "ApoioBench.h"

#include <QStringList>
#include <vector>

namespace bench_rocha {

// The codes of a lookup, in code order (the joins of the lists drop a row
// whose code has no lookup row, so the rows made here take real codes).
inline std::vector<qint64> codigos(const QString &tabela, const QString &coluna, const QString &filtro = {})
{
    std::vector<qint64> v;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela);
    if (!filtro.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro;
    db::Statement st = cnPrincipal.query(sql + QStringLiteral(" ORDER BY ") + coluna);
    while (st.next())
        v.push_back(st.int64(0));
    if (v.empty())
        qFatal("lookup %s vazio", qPrintable(tabela));
    return v;
}

inline qint64 escolhe(const std::vector<qint64> &v, qint64 i) { return v[size_t(i) % v.size()]; }

// Outcrops of 50 rocks each, types taken from the shipped lookup; returns
// the rock keys in insertion order.
inline std::vector<qint64> insereRochas(int rochas)
{
    const std::vector<qint64> tipos = codigos(QStringLiteral("BB_TIPOS_ROCHA"), QStringLiteral("COD_ROCHA"));
    std::vector<qint64> chaves;
    chaves.reserve(size_t(rochas));
    db::Statement aflo(cnPrincipal, QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA)"
                                                   " VALUES (?1, 'Serra da Moeda')"));
    db::Statement rocha(cnPrincipal, QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA,"
                                                    " PERCENTAGEM_RX_AFLORAMENTO) VALUES (?1, ?2, ?3, 2)"));
    qint64 afloramento = 0;
    for (int i = 0; i < rochas; ++i) {
        if (i % 50 == 0) {
            aflo.reset();
            aflo.bindAll({QStringLiteral("AR-%1").arg(i / 50 + 1, 4, 10, QLatin1Char('0'))}).run();
            afloramento = cnPrincipal.lastInsertId();
        }
        rocha.reset();
        rocha.bindAll({afloramento, escolhe(tipos, i * 7), QStringLiteral("%1.5").arg(800 + i % 50)}).run();
        chaves.push_back(cnPrincipal.lastInsertId());
    }
    return chaves;
}

// Inserts rows of one complement table through one prepared statement; the
// parameters of row i come from `valores(i)`. Returns the keys made, in order.
template <class F> std::vector<qint64> insere(const QString &sql, size_t n, F &&valores)
{
    db::Statement st(cnPrincipal, sql);
    std::vector<qint64> chaves;
    chaves.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        st.reset();
        st.bindAll(valores(i)).run();
        chaves.push_back(cnPrincipal.lastInsertId());
    }
    return chaves;
}

inline qint64 conta(const QString &tabela)
{
    return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela)->toLongLong();
}

// The complement tables, sample analyses and fragment compositions included.
inline const QStringList &tabelasComplemento()
{
    static const QStringList t{
        QStringLiteral("BV_AMOSTRAS_COLETADAS"),   QStringLiteral("BV_AMOSTRAS_ANALISES"),
        QStringLiteral("BV_ROCHA_X_TEXTURA"),      QStringLiteral("BV_ROCHA_X_ESTRUTURAS"),
        QStringLiteral("BV_ROCHA_X_ALTERACAO"),    QStringLiteral("BV_ROCHA_X_MINERAIS"),
        QStringLiteral("BV_ROCHA_X_ENCLAVE"),      QStringLiteral("BV_ROCHA_X_METAMORFISMO"),
        QStringLiteral("BV_ROCHAS_SEDIMENTARES"),  QStringLiteral("BV_INDICE_MARCA_ONDULADA"),
        QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ"), QStringLiteral("BV_COMPOSICAO_FRAGMENTOS_ROCHA")};
    return t;
}

// The current outcrop the rock windows read (caption and keys): one of the
// outcrops insereRochas made.
inline void apontaAfloramento(qint64 afloramento)
{
    setFonteAfloramentoAtual([afloramento] {
        return AfloramentoAtual{afloramento, QStringLiteral("Serra da Moeda"), QStringLiteral("AR-0101")};
    });
}

} // namespace bench_rocha
