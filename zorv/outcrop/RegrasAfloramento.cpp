/*
 * Holds the outcrop rules that need no window: the sheet-owner check on typed or stored rows,
 * reading a stored position for display, and the first rock's check and insert.
 * validaPrimeiraRocha turns typed text into the exact values gravaPrimeiraRocha binds, so the
 * insert only runs on a PrimeiraRocha it returned.
 */
#include "RegrasAfloramento.h"

#include "Numeros.h"

#include <cmath>

// Plain text equality with no trimming or number parsing, so "0123" and "123" do not match.
bool folhaDoUsuario(const QString &folha, const QString &baseUsuario) { return folha == baseUsuario; }

bool afloramentoDoUsuario(db::Connection &cn, qint64 afloramento, const QString &baseUsuario)
{
    db::Statement st = cn.query(
        QStringLiteral("SELECT COD_FOLHA FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {afloramento});
    // No row means a missing outcrop, which is refused rather than treated as the user's.
    if (!st.next())
        return false;
    // As the window shows the stored row and its save then writes it.
    return folhaDoUsuario(st.isNull(0) ? QStringLiteral("NULL") : st.value(0).toString(), baseUsuario);
}

QString coordenadaNaTela(const db::Value &v)
{
    // The sign is dropped because the window keeps it elsewhere: the hemisphere box for latitude,
    // and longitude is always written negative. For example, -12.5 is shown as 12,5.
    return v.isNull() ? QString() : decimalParaTela(v.toString().remove(QLatin1Char('-')));
}

std::optional<PosicaoAfloramento> posicaoGravada(db::Connection &cn, qint64 afloramento)
{
    db::Statement st = cn.query(QStringLiteral("SELECT LATITUDE, LONGITUDE, COD_FOLHA FROM BV_CADASTRO_LOCALIZACAO"
                                               " WHERE COD_AFLORAMENTO_TEMP = ?1"),
                                {afloramento});
    if (!st.next())
        return std::nullopt;
    return PosicaoAfloramento{coordenadaNaTela(st.value(0)), coordenadaNaTela(st.value(1)),
                              st.isNull(2) ? QString() : st.value(2).toString().trimmed()};
}

std::variant<PrimeiraRocha, RecusaRocha> validaPrimeiraRocha(const DigitacaoRocha &d)
{
    if (!d.tipo)
        return RecusaRocha::Tipo;
    if (d.cota.trimmed().isEmpty())
        return RecusaRocha::Cota;
    if (d.percentual.isEmpty())
        return RecusaRocha::Percentual;
    // Parsed, never written as typed (the box takes "," for its decimal key).
    const auto porc = lerDecimal(d.percentual);
    // "5,5" reads as 5.5 and is refused here, while "5,0" reads as 5 and passes.
    if (!porc || *porc != std::floor(*porc))
        return RecusaRocha::PercentualNumerico;
    // The range is 1 to 100, so 0 and 101 are both refused.
    if (*porc > 100 || *porc <= 0)
        return RecusaRocha::PercentualFaixa;
    db::Value dimensao;
    // A blank dimension leaves the value null.
    if (!d.dimensao.trimmed().isEmpty()) {
        const auto m = lerDecimal(d.dimensao);
        if (!m)
            return RecusaRocha::Dimensao;
        // Whole numbers are stored as integers ("12,0" becomes 12), and "12,5" stays a double. The
        // 1e15 bound keeps the qint64 conversion in range.
        dimensao = *m == std::floor(*m) && std::abs(*m) < 1e15 ? db::Value(qint64(*m)) : db::Value(*m);
    }
    PrimeiraRocha r;
    r.tipo = *d.tipo;
    r.cota = decimalParaBanco(d.cota.trimmed());
    r.percentual = qint64(*porc);
    r.dimensao = dimensao;
    r.grau = d.grau;
    r.corSa = d.corSa;
    r.corInt = d.corInt;
    r.indCor = d.indCor;
    r.geometria = d.geometria;
    r.granulacao = d.granulacao;
    return r;
}

void gravaPrimeiraRocha(db::Connection &cn, qint64 afloramento, const PrimeiraRocha &r)
{
    // The placeholders follow the column list, not the struct's order: the colour index goes in ?8
    // and the weathered colour in ?9.
    cn.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA,"
                           " PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M, COD_GRAU_INTEMPERISMO, COD_COR_RX_SA,"
                           " COD_INDICE_COR, COD_COR_RX_INTEMPE, COD_GEOMETRIA, COD_GRANULACAO)"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"),
            {afloramento, r.tipo, r.cota, r.percentual, r.dimensao, r.grau, r.corSa, r.indCor, r.corInt, r.geometria,
             r.granulacao});
}
