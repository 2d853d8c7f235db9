/*
 * Looks up map sheets in BV_BB_BASE_CARTOGRAFICA and range-checks typed coordinates.
 * folhaDaPosicao chains the lookups: the user's scale from escalaDoUsuario, the signed position
 * from posicaoDigitada, the sheet's international code from localizaFolha, then its COD_FOLHA from
 * codigoFolha. Any step that finds nothing ends it with nullopt. grausInteiros and
 * verificaCoordenadas form a separate whole-degree check on the raw texts.
 */
#include "FolhaCartografica.h"

#include "Numeros.h"

#include <QRegularExpression>
#include <limits>

std::optional<QString> localizaFolha(db::Connection &cn, int escala, double lat, double lon)
{
    // SQLite's BETWEEN is false when its bounds come reversed, hence min/max.
    // The index on (COD_ESCALA, min(LAT_SUL, LAT_NORTE)) narrows the scan to
    // sheets whose southern bound lies at most one sheet height (the tallest
    // of the scale, found through the second index) below the point; the
    // small slack keeps a point on a northern edge from being lost to rounding.
    static const QString sql = QStringLiteral(
        "SELECT COD_INTERNACIONAL FROM BV_BB_BASE_CARTOGRAFICA"
        " WHERE COD_ESCALA = ?1"
        " AND min(LAT_SUL, LAT_NORTE) <= ?2"
        " AND min(LAT_SUL, LAT_NORTE) >= ?2 - 1e-9 - ("
        "   SELECT abs(LAT_NORTE - LAT_SUL) FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_ESCALA = ?1"
        "   ORDER BY abs(LAT_NORTE - LAT_SUL) DESC LIMIT 1)"
        " AND max(LAT_SUL, LAT_NORTE) >= ?2"
        " AND min(LNG_ESTE, LNG_OESTE) <= ?3 AND max(LNG_ESTE, LNG_OESTE) >= ?3"
        " ORDER BY COD_INTERNACIONAL LIMIT 1");
    // ?1 is used twice, in the outer filter and in the height subquery. Worked case: at a scale
    // whose tallest sheet spans 4 degrees, a point at -15.3 only considers sheets whose southern
    // bound lies between -19.3 (less the slack) and -15.3. A scale with no sheets makes the
    // subquery NULL, so no row matches.
    db::Statement st = cn.query(sql, {escala, lat, lon});
    // A NULL code gives nullopt. An empty code comes back as a value, which folhaDaPosicao then
    // rejects.
    if (!st.next() || st.isNull(0))
        return std::nullopt;
    return st.text(0);
}

std::optional<int> escalaDoUsuario(db::Connection &cn, const QString &usuario)
{
    const auto v = cn.scalar(QStringLiteral(
        "SELECT b.COD_ESCALA FROM BV_USUARIOS u, BV_BB_BASE_CARTOGRAFICA b"
        " WHERE u.usuario = ?1 COLLATE NOCASE AND u.cod_base = b.COD_FOLHA"),
        {usuario});
    // No matching user, or a NULL scale, gives nullopt.
    if (!v || v->isNull())
        return std::nullopt;
    return v->toInt();
}

std::optional<QString> folhaPorCodigo(db::Connection &cn, qint64 codFolha)
{
    const auto v = cn.scalar(QStringLiteral(
        "SELECT COD_INTERNACIONAL FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_FOLHA = ?1"), {codFolha});
    if (!v || v->isNull())
        return std::nullopt;
    return v->toString();
}

std::optional<qint64> codigoFolha(db::Connection &cn, const QString &codInternacional)
{
    const auto v = cn.scalar(QStringLiteral(
        "SELECT COD_FOLHA FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_INTERNACIONAL = ?1"
        " ORDER BY COD_FOLHA LIMIT 1"), {codInternacional});
    if (!v || v->isNull())
        return std::nullopt;
    return v->toLongLong();
}

std::optional<FolhaDaPosicao> folhaDaPosicao(db::Connection &cn, const QString &usuario, const QString &latitude,
                                             const QString &longitude, bool norte)
{
    const auto escala = escalaDoUsuario(cn, usuario);
    const auto pos = posicaoDigitada(latitude, longitude, norte);
    if (!escala || !pos)
        return std::nullopt;
    const auto internacional = localizaFolha(cn, *escala, pos->lat, pos->lon);
    if (!internacional || internacional->isEmpty())
        return std::nullopt;
    const auto codigo = codigoFolha(cn, *internacional);
    if (!codigo)
        return std::nullopt;
    return FolhaDaPosicao{*internacional, *codigo};
}

std::optional<PosicaoGraus> posicaoDigitada(const QString &latitude, const QString &longitude, bool norte)
{
    const auto lat = lerDecimal(latitude);
    const auto lon = lerDecimal(longitude);
    if (!lat || !lon)
        return std::nullopt;
    // The longitude is negated whatever its sign: readings 15.5 and 47.9 with norte false give
    // (-15.5, -47.9).
    return PosicaoGraus{norte ? *lat : -*lat, -*lon};
}

std::optional<int> grausInteiros(const QString &textoDigitado)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    // The text before the first comma, trimmed: "12,75" gives "12". A sign or an empty part fails
    // the digit pattern and returns nullopt.
    const QString inteira = textoDigitado.section(u',', 0, 0).trimmed();
    if (!digitos.match(inteira).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = inteira.toInt(&ok);
    // The text is all digits here, so toInt fails only on overflow. "99999999999" becomes INT_MAX,
    // which verificaCoordenadas rejects as being over every bound.
    return ok ? v : std::numeric_limits<int>::max();
}

CoordenadaRejeitada verificaCoordenadas(bool norte, int grausLatitude, int grausLongitude)
{
    // There is no lower latitude test, since grausInteiros never yields a negative. South 35 is
    // rejected as a latitude before the longitude is looked at; south 20 with west 33 fails on the
    // longitude.
    if (norte ? grausLatitude > 6 : grausLatitude > 34)
        return CoordenadaRejeitada::Latitude;
    if (grausLongitude > 74 || grausLongitude < 34)
        return CoordenadaRejeitada::Longitude;
    return CoordenadaRejeitada::Nenhuma;
}
