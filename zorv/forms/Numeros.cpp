#include "Numeros.h"

#include <QRegularExpression>
#include <cmath>

static std::optional<double> leComSeparador(const QString &texto, QChar separador)
{
    static const QRegularExpression virgula(QStringLiteral("^[-+]?(\\d+(,\\d*)?|,\\d+)$"));
    static const QRegularExpression ponto(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = texto.trimmed();
    if (!(separador == u',' ? virgula : ponto).match(t).hasMatch())
        return std::nullopt;
    // QString::toDouble reads the C locale's "." whatever the machine's locale.
    bool ok = false;
    const double v = QString(t).replace(separador, u'.').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> lerNumeroBr(const QString &texto)
{
    return leComSeparador(texto, u',');
}

std::optional<double> lerNumeroBanco(const QString &texto)
{
    return leComSeparador(texto, u'.');
}

QString formataNumeroBr(double valor)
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

QString textoBrParaBanco(const QString &texto)
{
    return QString(texto).replace(u',', u'.');
}

QString textoBancoParaBr(const QString &texto)
{
    return QString(texto).replace(u'.', u',');
}
