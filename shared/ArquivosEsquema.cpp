/*
 * Pairs each of the three database files with its schema name and the mark table that identifies
 * it, and refuses an opened file that lacks its mark. Looks up a schema's fingerprint compiled
 * into the program, and keeps a database's fingerprint in a table of its own. Builds a database by
 * running schema scripts in order inside one transaction.
 */
#include "ArquivosEsquema.h"

#include "AssinaturasEmbutidas.h"
#include "PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

const QList<BancoEsquema> &bancosEsquema()
{
    // The marks are the tables each file has had since its first version:
    // the main database's version table, the petrography register, the
    // mineral-resource record.
    static const QList<BancoEsquema> bancos{
        {kArquivoPrincipal, QStringLiteral("brelvo"), QStringLiteral("VERSAO_BREL")},
        {kArquivoPetrografia, QStringLiteral("petrografia"), QStringLiteral("PET_CADASTRO")},
        {kArquivoRecMin, QStringLiteral("recmin"), QStringLiteral("RM_RECURSOSMINERAIS")},
    };
    return bancos;
}

// Returns a pointer into the function-static list, which stays valid for the program's life. Both
// lookups return nullptr when nothing matches.
const BancoEsquema *bancoDoArquivo(const QString &arquivo)
{
    for (const BancoEsquema &b : bancosEsquema())
        if (b.arquivo == arquivo)
            return &b;
    return nullptr;
}

const BancoEsquema *bancoDoNome(const QString &nome)
{
    for (const BancoEsquema &b : bancosEsquema())
        if (b.nome == nome)
            return &b;
    return nullptr;
}

void exigeTabelasDoSistema(db::Connection &cn, const BancoEsquema &banco)
{
    if (!cn.hasTable(banco.marca))
        throw db::DbError(SQLITE_NOTADB,
                          QStringLiteral("O arquivo não contém as tabelas do sistema (%1)").arg(cn.path()));
}

QString assinaturaEmbutida(const QString &nome)
{
    for (const auto &b : assinaturas_embutidas::kBancos)
        if (nome == QLatin1String(b.nome))
            return QString::fromLatin1(b.assinatura);
    return {};
}

// The delete and insert run in one transaction that commits only after the insert, so the table is
// left with a single fingerprint.
void gravaAssinatura(db::Connection &cn, const QString &assinatura)
{
    db::Transaction t(cn);
    cn.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1 (ASSINATURA TEXT NOT NULL)").arg(kTabelaAssinatura));
    cn.exec(QStringLiteral("DELETE FROM main.%1").arg(kTabelaAssinatura));
    cn.exec(QStringLiteral("INSERT INTO main.%1 (ASSINATURA) VALUES (?1)").arg(kTabelaAssinatura), {assinatura});
    t.commit();
}

QString assinaturaGravada(db::Connection &cn)
{
    if (!cn.hasTable(kTabelaAssinatura))
        return QString();
    const auto v = cn.scalar(QStringLiteral("SELECT ASSINATURA FROM main.%1").arg(kTabelaAssinatura));
    // An empty table gives an empty result here, which is reported as an empty string, the same as
    // a missing table.
    return v ? v->toString() : QString();
}

void criaBanco(const QString &arquivo, const QStringList &scripts)
{
    // The old file is removed first so the build starts from nothing. A file that is already
    // absent is simply left absent.
    QFile::remove(arquivo);
    preencheBanco(arquivo, scripts);
}

void preencheBanco(const QString &arquivo, const QStringList &scripts)
{
    db::Connection cn;
    cn.open(arquivo, true);
    db::Transaction t(cn);
    // Each script is read as UTF-8 and run in list order. All of them share one transaction,
    // committed after the last script.
    for (const QString &s : scripts)
        cn.execScript(QString::fromUtf8(leArquivoEsquema(s)));
    t.commit();
}
