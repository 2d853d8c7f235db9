#include "ArquivosEsquema.h"

#include "PastaPrograma.h"

#include <QCryptographicHash>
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

static QByteArray leBytes(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("não foi possível ler " + caminho.toStdString());
    return f.readAll();
}

QStringList scriptsBanco(const QString &dirSql, const QString &nome)
{
    const QDir dir(dirSql);
    QStringList scripts{dir.filePath(nome + QStringLiteral(".sql"))};
    if (!QFile::exists(scripts.first()))
        throw std::runtime_error("esquema não encontrado: " + scripts.first().toStdString());
    const QString lista = dir.filePath(nome + QStringLiteral(".comum"));
    if (QFile::exists(lista)) {
        const QStringList linhas = QString::fromUtf8(leBytes(lista)).split(QLatin1Char('\n'));
        for (QString linha : linhas) {
            linha = linha.trimmed();
            if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
                continue;
            const QString comum = dir.filePath(QStringLiteral("comum/") + linha);
            if (!QFile::exists(comum))
                throw std::runtime_error("arquivo comum não encontrado: " + comum.toStdString());
            scripts << comum;
        }
    }
    const QDir conteudo(dir.filePath(nome + QStringLiteral(".d")));
    for (const QString &f : conteudo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << conteudo.filePath(f);
    return scripts;
}

QString assinaturaEsquema(const QString &dirSql, const QStringList &scripts)
{
    // Relative names, so the copy in the resources and db/ of the source tree agree.
    const QDir dir(dirSql);
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &s : scripts) {
        h.addData(dir.relativeFilePath(s).toUtf8());
        h.addData(QByteArrayView("\0", 1));
        h.addData(leBytes(s));
        h.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(h.result().toHex());
}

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
    return v ? v->toString() : QString();
}

void criaBanco(const QString &arquivo, const QStringList &scripts)
{
    QFile::remove(arquivo);
    db::Connection cn;
    cn.open(arquivo, true);
    db::Transaction t(cn);
    for (const QString &s : scripts)
        cn.execScript(QString::fromUtf8(leBytes(s)));
    t.commit();
}
