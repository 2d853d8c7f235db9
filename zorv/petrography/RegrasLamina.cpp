/*
 * Rules behind the thin-section windows, free of any widget. The field number is cut from the
 * outcrop's number and cost centre and completed with a letter. The three laboratory-number boxes
 * are each normalised or refused. Three single-value reads fetch the stored base, a sample's first
 * section and an outcrop's sheet.
 */
#include "RegrasLamina.h"

namespace {
// Accepts plain ASCII letters only. An empty text passes, so the callers check the length
// themselves.
bool soLetrasAZ(const QString &t)
{
    for (QChar c : t)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    return true;
}
} // namespace

QString numeroCampoLamina(const QString &centroCusto, const QString &numeroAfloramento, const QString &tipoAmostra)
{
    // Fixed cuts with no padding: centre "1523" and outcrop "AR-0001" give 1523, AR, R and
    // mid(3,4) "0001", so "1523-AR-R-0001", 14 characters. Index 2 of the outcrop number is
    // skipped.
    return centroCusto.left(4) + QLatin1Char('-') + numeroAfloramento.left(2) + QLatin1Char('-') + tipoAmostra +
           QLatin1Char('-') + numeroAfloramento.mid(3, 4);
}

QString numeroCampoCompleto(const QString &base, const QString &letra)
{
    if (base.isEmpty())
        return QString();
    const QString l = letra.trimmed();
    // With no base there is no number, even when a letter is given. A letter " a" on the base
    // above gives "1523-AR-R-0001-A", with the letter at index 15.
    return l.isEmpty() ? base : base + QLatin1Char('-') + l.toUpper();
}

CaixaLab confereLetrasLab(const QString &texto)
{
    const QString t = texto.trimmed();
    // Blanks inside, digits, signs and accented letters are no letters A-Z.
    if (!soLetrasAZ(t))
        return {QString(), msgLamina::tresLetras};
    // Letters are judged before the length, so "ab1" gets the three-letters message, while "abcd"
    // or an empty text gets the size message.
    if (t.size() != 3)
        return {QString(), msgLamina::tamanho};
    return {t.toUpper(), QString()};
}

CaixaLab confereNumeroLab(const QString &texto)
{
    const QString t = texto.trimmed();
    // An empty text or one longer than three fails at once. After that, every character must be a
    // digit from 0 to 9.
    bool digitos = !t.isEmpty() && t.size() <= 3;
    for (QChar c : t)
        digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitos)
        return {QString(), msgLamina::tresNumeros};
    return {t.rightJustified(3, QLatin1Char('0')), QString()};
}

CaixaLab confereLetraLab(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 1 || !soLetrasAZ(t))
        return {QString(), msgLamina::umaLetra};
    return {t.toUpper(), QString()};
}

QString numeroAmostraDaEntrada(const QString &entrada)
{
    return entrada.mid(7, 1) == QLatin1String("-") ? entrada.left(9) : entrada.left(7);
}

QString baseLaminaGravada(db::Connection &principal, qint64 amostra, const QString &centroCusto,
                          const QString &numero)
{
    db::Statement st = principal.query(
        QStringLiteral("SELECT l.AFLO_CAMPO, c.CENTRO_DE_CUSTO, l.COD_CENTRO_DE_CUSTO FROM BV_AMOSTRAS_COLETADAS a"
                       " JOIN BV_ROCHAS r ON r.COD_ROCHA_TEMP = a.COD_ROCHA_TEMP"
                       " JOIN BV_CADASTRO_LOCALIZACAO l ON l.COD_AFLORAMENTO_TEMP = r.COD_AFLORAMENTO_TEMP"
                       " LEFT JOIN BB_CENTRO_CUSTO c ON c.COD_CENTRO_CUSTO = l.COD_CENTRO_DE_CUSTO"
                       " WHERE a.COD_AMOSTRA_TEMP = ?1"),
        {amostra});
    // If no row joins the sample or no outcrop field number is stored, the window's centre and
    // number build the base.
    if (!st.next() || st.value(0).isNull())
        return numeroCampoLamina(centroCusto, numero);
    // An outcrop with no cost-centre key takes the window's centre. The stored field number is
    // upper-cased before cutting.
    return numeroCampoLamina(st.value(2).isNull() ? centroCusto : st.text(1), st.text(0).toUpper());
}

qint64 primeiraLamina(db::Connection &cn, qint64 amostra)
{
    const auto v = cn.scalar(QStringLiteral("SELECT MIN(COD_LAMINA) FROM PET_CADASTRO_LAMINA WHERE COD_AMOSTRA = ?1"),
                             {amostra});
    // MIN over no rows is null, which gives -1.
    return v && !v->isNull() ? v->toLongLong() : -1;
}

QString folhaDoAfloramento(db::Connection &principal, qint64 afloramento)
{
    const auto v = principal.scalar(
        QStringLiteral("SELECT COD_FOLHA FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {afloramento});
    return v && !v->isNull() ? v->toString().trimmed() : QString();
}
