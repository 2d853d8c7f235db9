/*
 * Parses and formats numbers with a fixed decimal separator. Each reader trims the text, checks it
 * against its own anchored pattern and only then converts it. The formatters turn the "." that
 * QString::number writes into ",".
 */
#include "Numeros.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

std::optional<double> leDecimal(const QString &texto, const QRegularExpression &forma)
{
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    // QString::toDouble reads the C locale's "." whatever the machine's locale.
    bool ok = false;
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> lerDecimal(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^[-+]?(\\d+(,\\d*)?|,\\d+)$"));
    return leDecimal(texto, forma);
}

std::optional<double> lerDecimalPontoOuVirgula(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^[-+]?(\\d+([,.]\\d*)?|[,.]\\d+)$"));
    return leDecimal(texto, forma);
}

std::optional<double> lerDecimalBanco(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return leDecimal(texto, forma);
}

std::optional<qint64> lerInteiro(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^[-+]?\\d+$"));
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt; // beyond 64 bits
    return v;
}

bool soDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool ehAno(const QString &texto) { return texto.size() == 4 && soDigitos(texto); }

QString decimalParaBanco(const QString &texto) { return texto.trimmed().replace(u',', u'.'); }

QString decimalParaTela(const QString &texto) { return QString(texto).replace(u'.', u','); }

QString formataDecimal(double valor)
{
    if (std::isnan(valor) || std::isinf(valor))
        return QStringLiteral("0");
    if (valor == 0.0)
        return QStringLiteral("0"); // also -0
    // QString::number ignores the locale (printf would follow setlocale).
    QString s = QString::number(valor, 'g', 15);
    s.replace(u'.', u',');
    s.replace(u'e', u'E');
    return s;
}

QString decimalParaCaixa(double valor)
{
    if (!std::isfinite(valor) || valor == 0.0)
        return QStringLiteral("0");
    // As many decimals as 15 significant digits leave after the integer part.
    const int inteiros = int(std::floor(std::log10(std::fabs(valor)))) + 1;
    QString s = QString::number(valor, 'f', std::clamp(15 - inteiros, 0, 30));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A tiny negative such as -1e-40 prints as zeros at 30 decimals and trims down to "-0".
    if (s == QLatin1String("-0"))
        return QStringLiteral("0");
    return s.replace(u'.', u',');
}

double arredondaPar(double v)
{
    const double baixo = std::floor(v);
    const double resto = v - baixo;
    if (resto < 0.5)
        return baixo;
    if (resto > 0.5)
        return baixo + 1;
    // An exact half is decided by floor and fmod, not the rounding mode. For -2.5, floor gives -3,
    // which is odd, so the result is -2.
    return std::fmod(baixo, 2.0) == 0 ? baixo : baixo + 1;
}
