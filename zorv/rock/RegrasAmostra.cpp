#include "RegrasAmostra.h"

#include "Conexoes.h"

#include <QRegularExpression>

QString prefixoAmostra(const QString &numeroAfloramento) { return numeroAfloramento.left(7); }

bool prefixoValido(const QString &prefixo)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{2}-[0-9]{4}$"));
    return re.match(prefixo).hasMatch();
}

QString letraDaAmostra(const QString &numero)
{
    const QString letra = numero.mid(8);
    return letra == QLatin1String("0") ? QString() : letra;
}

bool letraValida(const QString &letra)
{
    return letra.isEmpty() || (letra.size() == 1 && letra[0] >= QLatin1Char('A') && letra[0] <= QLatin1Char('Z'));
}

QString numeroAmostra(const QString &prefixo, const QString &letra)
{
    const QString l = letra.trimmed();
    return l.isEmpty() ? prefixo : prefixo + QLatin1Char('-') + l;
}

bool numeroAmostraValido(const QString &numero)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{2}-[0-9]{4}(-[A-Z])?$"));
    return re.match(numero).hasMatch();
}

QString prefixoDoAfloramentoGravado(db::Connection &cn, qint64 rocha)
{
    const auto v = cn.scalar(QStringLiteral("SELECT l.AFLO_CAMPO FROM BV_ROCHAS r JOIN BV_CADASTRO_LOCALIZACAO l"
                                            " ON l.COD_AFLORAMENTO_TEMP = r.COD_AFLORAMENTO_TEMP"
                                            " WHERE r.COD_ROCHA_TEMP = ?1"),
                             {rocha});
    return v && !v->isNull() ? prefixoAmostra(v->toString().toUpper()) : QString();
}

bool existeAmostraIgual(db::Connection &cn, qint64 rocha, const QString &numero, qint64 exceto)
{
    return cn
        .scalar(QStringLiteral("SELECT 1 FROM BV_AMOSTRAS_COLETADAS WHERE COD_ROCHA_TEMP = ?1 "
                               "AND NUM_CAMPO_AMOSTRA = ?2 AND COD_AMOSTRA_TEMP <> ?3 LIMIT 1"),
                {rocha, numero, exceto})
        .has_value();
}

void renumeraCadastroPetrografico(db::Connection &cn, qint64 amostra, const QString &numero)
{
    cn.exec(QStringLiteral("UPDATE %1.PET_CADASTRO SET NUM_CAMPO_AMOSTRA = ?1 WHERE COD_AMOSTRA = ?2")
                .arg(kEsquemaPetrografia),
            {numero, amostra});
}

void excluiCadastroPetrografico(db::Connection &cn, qint64 amostra)
{
    cn.exec(QStringLiteral("DELETE FROM %1.PET_CADASTRO WHERE COD_AMOSTRA = ?1").arg(kEsquemaPetrografia), {amostra});
}

void excluiAmostra(db::Connection &principal, const db::Connection &petrografia, qint64 codAmostra)
{
    db::Anexo pet(principal, petrografia, kEsquemaPetrografia);
    db::Transaction t(principal);
    principal.exec(QStringLiteral("DELETE FROM main.BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"), {codAmostra});
    excluiCadastroPetrografico(principal, codAmostra);
    t.commit();
}

void excluiAmostra(qint64 codAmostra) { excluiAmostra(cnPrincipal, cnPetrografia, codAmostra); }
