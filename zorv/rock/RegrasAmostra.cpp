/*
 * Rules for sample numbers and the checks around deleting a sample. A number is a seven-character
 * prefix such as "AB-1234", taken from the outcrop's field number, plus an optional "-L" letter.
 * cargaDaAmostra gathers what depends on a sample across the main and petrography databases.
 * preparaExclusaoAmostra uses that to refuse, ask or allow, and excluiAmostra deletes inside one
 * transaction on the main connection, checking again there.
 */
#include "RegrasAmostra.h"

#include "Conexoes.h"

#include <QRegularExpression>

// Example: "AB-1234-X" gives "AB-1234"; strings shorter than seven characters come back whole.
QString prefixoAmostra(const QString &numeroAfloramento) { return numeroAfloramento.left(7); }

bool prefixoValido(const QString &prefixo)
{
    // The match is case-sensitive, so lowercase fails; prefixoDoAfloramentoGravado upper-cases
    // before taking the prefix.
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{2}-[0-9]{4}$"));
    return re.match(prefixo).hasMatch();
}

QString letraDaAmostra(const QString &numero)
{
    // mid(8) skips the prefix and its hyphen: "AB-1234-C" gives "C", and a bare prefix gives no
    // letter. A letter of "0" also counts as none.
    const QString letra = numero.mid(8);
    return letra == QLatin1String("0") ? QString() : letra;
}

bool letraValida(const QString &letra)
{
    // Besides no letter at all, only a single uppercase A to Z passes; "AA" and "a" fail.
    return letra.isEmpty() || (letra.size() == 1 && letra[0] >= QLatin1Char('A') && letra[0] <= QLatin1Char('Z'));
}

QString numeroAmostra(const QString &prefixo, const QString &letra)
{
    // Example: ("AB-1234", " C ") gives "AB-1234-C"; a blank letter gives the bare prefix.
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
    // No rock row, no outcrop row or a NULL field number gives "".
    return v && !v->isNull() ? prefixoAmostra(v->toString().toUpper()) : QString();
}

bool existeAmostraIgual(db::Connection &cn, qint64 rocha, const QString &numero, qint64 exceto)
{
    // exceto leaves the sample itself out, so saving a sample under its own unchanged number does
    // not count as a duplicate.
    return cn
        .scalar(QStringLiteral("SELECT 1 FROM BV_AMOSTRAS_COLETADAS WHERE COD_ROCHA_TEMP = ?1 "
                               "AND NUM_CAMPO_AMOSTRA = ?2 AND COD_AMOSTRA_TEMP <> ?3 LIMIT 1"),
                {rocha, numero, exceto})
        .has_value();
}

void renumeraCadastroPetrografico(db::Connection &cn, qint64 amostra, const QString &numero)
{
    // The table is named through kEsquemaPetrografia, so cn must reach the petrography tables
    // under that schema name.
    cn.exec(QStringLiteral("UPDATE %1.PET_CADASTRO SET NUM_CAMPO_AMOSTRA = ?1 WHERE COD_AMOSTRA = ?2")
                .arg(kEsquemaPetrografia),
            {numero, amostra});
}

CargaDaAmostra cargaDaAmostra(db::Connection &principal, db::Connection &petrografia, qint64 amostra,
                              const QString &esquema)
{
    // An empty schema gives unqualified names, which is how preparaExclusaoAmostra queries the
    // petrography connection directly.
    const QString pet = esquema.isEmpty() ? QString() : esquema + QLatin1Char('.');
    CargaDaAmostra c;
    if (const auto n = principal.scalar(
            QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM main.BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"),
            {amostra}))
        c.numero = n->toString();
    // count(*) always returns a row, so the result is read without a check.
    c.analises = int(principal
                         .scalar(QStringLiteral("SELECT count(*) FROM main.BV_AMOSTRAS_ANALISES WHERE COD_AMOSTRA_TEMP = ?1"),
                                 {amostra})
                         ->toLongLong());
    // The register keeps a copy of the number: the one named once the
    // sample's own row is gone (inside its delete).
    if (const auto r = petrografia.scalar(
            QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM %1PET_CADASTRO WHERE COD_AMOSTRA = ?1").arg(pet), {amostra})) {
        // Any register row sets cadastro, even one whose number is NULL.
        c.cadastro = true;
        if (c.numero.isEmpty())
            c.numero = r->toString();
    }
    c.mesoscopia =
        petrografia.scalar(QStringLiteral("SELECT 1 FROM %1PET_MESOSCOPIA WHERE COD_AMOSTRA = ?1").arg(pet), {amostra})
            .has_value();
    db::Statement st = petrografia.query(
        QStringLiteral("SELECT NUM_CAMPO_LAMINA FROM %1PET_CADASTRO_LAMINA WHERE COD_AMOSTRA = ?1 ORDER BY COD_LAMINA")
            .arg(pet),
        {amostra});
    // Slide numbers are collected in COD_LAMINA order, which fixes the order they appear in the
    // refusal text.
    while (st.next())
        c.laminas << st.value(0).toString();
    return c;
}

QString recusaExcluirAmostra(const CargaDaAmostra &c)
{
    QStringList partes;
    // Example: a mesoscopy plus slides "L1" and "L2" gives "a descrição mesoscópica e as lâminas
    // L1, L2".
    if (c.mesoscopia)
        partes << QStringLiteral("a descrição mesoscópica");
    if (c.laminas.size() == 1)
        partes << QStringLiteral("a lâmina %1").arg(c.laminas.first());
    else if (!c.laminas.isEmpty())
        partes << QStringLiteral("as lâminas %1").arg(c.laminas.join(QStringLiteral(", ")));
    return msgAmostra::descrita.arg(c.numero, partes.join(QStringLiteral(" e ")));
}

QString perguntaExcluirAmostra(const CargaDaAmostra &c)
{
    QStringList partes;
    // Example: three analyses and a register row give "3 análises e o cadastro petrográfico"; with
    // neither, the list is empty.
    if (c.analises == 1)
        partes << QStringLiteral("1 análise");
    else if (c.analises > 1)
        partes << QStringLiteral("%1 análises").arg(c.analises);
    if (c.cadastro)
        partes << QStringLiteral("o cadastro petrográfico");
    return msgAmostra::excluirComCarga.arg(c.numero, partes.join(QStringLiteral(" e ")));
}

PreparoExclusao preparaExclusaoAmostra(qint64 amostra)
{
    const CargaDaAmostra c = cargaDaAmostra(cnPrincipal, cnPetrografia, amostra);
    // A refusal takes precedence over a question. The first field holds the refusal, the second
    // the question, and both empty means the delete goes ahead without asking.
    if (c.descrita())
        return {recusaExcluirAmostra(c), QString()};
    if (c.carrega())
        return {QString(), perguntaExcluirAmostra(c)};
    return {};
}

void excluiCadastroPetrografico(db::Connection &cn, qint64 amostra)
{
    // Checked again inside the delete's transaction: another user may have
    // described the sample since the question.
    const CargaDaAmostra c = cargaDaAmostra(cn, cn, amostra, kEsquemaPetrografia);
    if (c.descrita())
        throw RecusaDaRegra(recusaExcluirAmostra(c));
    cn.exec(QStringLiteral("DELETE FROM %1.PET_CADASTRO WHERE COD_AMOSTRA = ?1").arg(kEsquemaPetrografia), {amostra});
}

void excluiAmostra(db::Connection &principal, const db::Connection &petrografia, qint64 codAmostra)
{
    // pet is declared before the transaction, so it stays in place for the whole transaction.
    db::Anexo pet(principal, petrografia, kEsquemaPetrografia);
    db::Transaction t(principal);
    // The sample row is deleted first, so the recheck takes the number from the register's copy. A
    // refusal thrown there skips the commit.
    principal.exec(QStringLiteral("DELETE FROM main.BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"), {codAmostra});
    excluiCadastroPetrografico(principal, codAmostra);
    t.commit();
}

// Uses the program's shared main and petrography connections.
void excluiAmostra(qint64 codAmostra) { excluiAmostra(cnPrincipal, cnPetrografia, codAmostra); }
