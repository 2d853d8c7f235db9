/*
 * Implements the field-number rules: the prefix and code helpers, the key filter and padding for
 * the entry box, the format check, the uniqueness query per cost centre, and the renumbering of
 * samples and thin sections. Renumbering cuts pieces out of the stored numbers by position. Its
 * offsets come from kSigla, kPrimeiroDigito, kDigitos and kBase, so these constants must match the
 * stored layout.
 */
#include "NumeroCampo.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QStringList kUnidades{QStringLiteral("1C"), QStringLiteral("2C"), QStringLiteral("3C"), QStringLiteral("1N"),
                            QStringLiteral("2N"), QStringLiteral("3N"), QStringLiteral("4N"), QStringLiteral("5N"),
                            QStringLiteral("6N"), QStringLiteral("7N"), QStringLiteral("1S"), QStringLiteral("2S"),
                            QStringLiteral("3S"), QStringLiteral("4S")};

// A thin section's number: the cost centre's first four characters, the
// code, the sample-type letter and the digits joined by "-", optionally "-"
// and a letter ("ABCD-AR-R-0001-A"). Positions from 1, as substr counts.
constexpr int kCentroLamina = 4;
// With kSigla 2 these come to 8 and 15, 1-based as SQLite's substr counts: in "ABCD-AR-R-0001-A",
// position 8 starts "-R-" and position 15 starts "-A".
constexpr int kTipoLamina = kCentroLamina + 1 + NumeroCampo::kSigla + 1; // "-R-" from here
constexpr int kFimLamina = kTipoLamina + 3 + NumeroCampo::kDigitos;      // "-A" from here
} // namespace

QString NumeroCampo::prefixo(const QString &sigla) { return sigla.left(kSigla) + QLatin1Char('-'); }

QString NumeroCampo::siglaDe(const QString &numero) { return numero.left(kSigla); }

// The text is trimmed and upper-cased first, so " 2n " counts as a unit.
bool NumeroCampo::ehUnidade(const QString &iniciais) { return kUnidades.contains(iniciais.trimmed().toUpper()); }

const QString &NumeroCampo::unidadesSql()
{
    // Built once; the join puts no blanks between codes: ('1C','2C',...,'4S').
    static const QString lista = QStringLiteral("('") + kUnidades.join(QStringLiteral("','")) + QStringLiteral("')");
    return lista;
}

TeclaNumeroCampo NumeroCampo::tecla(const QString &texto, int pos, QChar tecla)
{
    // Caret positions 0 to 3 lie inside or just after "AR-"; a Backspace at 3 would erase the "-".
    const bool retrocesso = tecla == QLatin1Char('\b');
    // The prefix is the responsible's: never typed over, never erased.
    if (retrocesso && pos <= kPrimeiroDigito)
        return {TeclaNumeroCampo::EngoleFim, {}};
    if (!retrocesso && pos < kPrimeiroDigito)
        return {TeclaNumeroCampo::EngoleFim, {}};
    // Positions 3 to 6 take only digits. Digits there, and Backspace from position 4 on, fall
    // through to the Passa below.
    if (pos >= kPrimeiroDigito && pos < kBase && !retrocesso && !tecla.isDigit())
        return {TeclaNumeroCampo::Engole, {}};
    // The optional "-" and letter after the digits.
    if (pos != kBase && pos != kBase + 1)
        return {TeclaNumeroCampo::Passa, {}};
    if (retrocesso)
        return {TeclaNumeroCampo::Passa, {}};
    if (pos == kBase && tecla == QLatin1Char('-'))
        return {TeclaNumeroCampo::Passa, {}};
    // Worked case: "AR-0001" with 'a' at caret 7 becomes "AR-0001-A", and "AR-0001-" with 'b' or
    // 'B' at caret 8 becomes "AR-0001-B". Any other key at 7 or 8 is swallowed.
    const bool minuscula = tecla >= QLatin1Char('a') && tecla <= QLatin1Char('z');
    const bool maiuscula = tecla >= QLatin1Char('A') && tecla <= QLatin1Char('Z');
    if (minuscula || (maiuscula && pos == kBase + 1)) {
        QString novo = texto;
        if (!novo.endsWith(QLatin1Char('-')))
            novo += QLatin1Char('-');
        return {TeclaNumeroCampo::Substitui, novo + tecla.toUpper()};
    }
    return {TeclaNumeroCampo::Engole, {}};
}

QString NumeroCampo::completa(const QString &texto)
{
    // Texts of seven characters or more are left as they are. "AR-12" gives the digits "12",
    // padded on the left with zeros to "AR-0012"; a bare "AR-" has no digits and stays.
    if (texto.size() >= kBase)
        return texto;
    const QString digitos = texto.mid(kPrimeiroDigito, kDigitos).trimmed();
    if (digitos.isEmpty() || digitos.size() >= kDigitos)
        return texto;
    return texto.left(kPrimeiroDigito) + digitos.rightJustified(kDigitos, QLatin1Char('0'));
}

bool NumeroCampo::completo(const QString &numero)
{
    // With the constants this is ^[A-Z0-9]{2}-[0-9]{4}(-[A-Z])?$, matched against the upper-cased
    // text, so "ar-0012-b" passes and "AR-12" fails.
    static const QRegularExpression formato(QStringLiteral("^[A-Z0-9]{%1}-[0-9]{%2}(-[A-Z])?$").arg(kSigla).arg(kDigitos));
    return formato.match(numero.toUpper()).hasMatch();
}

bool NumeroCampo::emUso(db::Connection &cn, const QString &numero, const db::Value &centroCusto, qint64 exceto)
{
    // The number's NOCASE index, never the cost centre's (one centre may
    // hold every outcrop of the file): "+" keeps the planner off the latter.
    const auto n = cn.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO WHERE AFLO_CAMPO = ?1"
                                            " COLLATE NOCASE AND +COD_CENTRO_DE_CUSTO = ?2 AND COD_AFLORAMENTO_TEMP <> ?3"),
                             {numero, centroCusto, exceto});
    // A NULL cost centre never equals anything in SQL, so it never finds a clash. A missing result
    // also counts as not in use.
    return n && n->toLongLong() > 0;
}

QString NumeroCampo::nomeCentroCusto(db::Connection &cn, const db::Value &codigo)
{
    if (codigo.isNull())
        return {};
    const auto v = cn.scalar(QStringLiteral("SELECT CENTRO_DE_CUSTO FROM BB_CENTRO_CUSTO WHERE COD_CENTRO_CUSTO = ?1"),
                             {codigo});
    return v ? v->toString() : QString();
}

void NumeroCampo::renumeraAmostras(db::Connection &cn, qint64 afloramento, const QString &numero,
                                   const QString &centroCusto)
{
    const QString novo = numero.toUpper();
    const QString amostras = QStringLiteral(
        "(SELECT a.COD_AMOSTRA_TEMP FROM main.BV_AMOSTRAS_COLETADAS a, main.BV_ROCHAS r"
        " WHERE a.COD_ROCHA_TEMP = r.COD_ROCHA_TEMP AND r.COD_AFLORAMENTO_TEMP = ?2)");
    // A sample's number: the outcrop's base, then its own "-" and letter.
    const QString amostra = QStringLiteral(" SET NUM_CAMPO_AMOSTRA = ?1 || substr(NUM_CAMPO_AMOSTRA, %1, 2) WHERE ")
                                .arg(kBase + 1);
    // ?1 is the first seven characters of the upper-cased number ("CD-0042" from "cd-0042"). ?2 is
    // the outcrop, bound into the sample subquery.
    const db::Params p{novo.left(kBase), afloramento};
    // Sample numbers keep characters 8 and 9 of the old value: "AR-0001-B" becomes "CD-0042-B". A
    // NULL number stays NULL through ||. The subquery reads only codes, which these updates never
    // change, so all three statements reach the same samples.
    cn.exec(QStringLiteral("UPDATE main.BV_AMOSTRAS_COLETADAS") + amostra + QStringLiteral("COD_AMOSTRA_TEMP IN ")
                + amostras,
            p);
    cn.exec(QStringLiteral("UPDATE pet.PET_CADASTRO") + amostra + QStringLiteral("COD_AMOSTRA IN ") + amostras, p);
    // Thin-section numbers are rebuilt as centre and code || "-R-" || digits || "-A". With the
    // centre "GEOLOGIA" and the number "CD-0042", "ABCD-AR-R-0001-A" becomes "GEOL-CD-R-0042-A".
    cn.exec(QStringLiteral("UPDATE pet.PET_CADASTRO_LAMINA SET NUM_CAMPO_LAMINA ="
                           " ?1 || substr(NUM_CAMPO_LAMINA, %1, 3) || ?3 || substr(NUM_CAMPO_LAMINA, %2, 2)"
                           " WHERE COD_AMOSTRA IN ")
                    .arg(kTipoLamina)
                    .arg(kFimLamina)
                + amostras,
            {centroCusto.left(kCentroLamina) + QLatin1Char('-') + siglaDe(novo), afloramento,
             novo.mid(kPrimeiroDigito, kDigitos)});
}
