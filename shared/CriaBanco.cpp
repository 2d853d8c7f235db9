#include "CriaBanco.h"

#include "Configuracao.h"
#include "PastaPrograma.h"
#include "Senha.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

static QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("não foi possível ler " + caminho.toStdString());
    return QString::fromUtf8(f.readAll());
}

void criaBanco(const QString &arquivo, const QStringList &scripts)
{
    QFile::remove(arquivo);
    db::Connection cn;
    cn.open(arquivo, true);
    db::Transaction t(cn);
    for (const QString &s : scripts)
        cn.execScript(leArquivo(s));
    t.commit();
}

void preparaPastaPrograma(const QString &pasta, const QString &dirSql, bool demo, bool recriar)
{
    QDir raiz(pasta);
    raiz.mkpath(QStringLiteral("."));
    for (const char *sub : {"bd", "backup", "help", "images", "fotos", "update_bd", "update_brelvo"})
        raiz.mkpath(QString::fromLatin1(sub));

    const struct { QString arquivo; QString script; } bancos[] = {
        {kArquivoPrincipal, QStringLiteral("brelvo")},
        {kArquivoPetrografia, QStringLiteral("petrografia")},
        {kArquivoRecMin, QStringLiteral("recmin")},
    };
    for (const auto &b : bancos) {
        const QString destino = raiz.filePath(QStringLiteral("bd/") + b.arquivo);
        if (QFile::exists(destino) && !recriar)
            continue;
        // The schema file, then its shipped contents in db/<name>.d/ in name order.
        QStringList scripts{QDir(dirSql).filePath(b.script + QStringLiteral(".sql"))};
        const QDir conteudo(QDir(dirSql).filePath(b.script + QStringLiteral(".d")));
        for (const QString &f : conteudo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            scripts << conteudo.filePath(f);
        const QString demoSql = QDir(dirSql).filePath(QStringLiteral("demo/") + b.script + QStringLiteral("_demo.sql"));
        if (demo && QFile::exists(demoSql))
            scripts << demoSql;
        criaBanco(destino, scripts);
        if (demo && b.arquivo == kArquivoPrincipal) {
            db::Connection cn;
            cn.open(destino);
            protegeSenhasUsuarios(cn);
        }
    }

    const QString ini = raiz.filePath(QStringLiteral("Zorv.ini"));
    if (!QFile::exists(ini))
        gravarConfiguracao(Configuracao{}, ini);
}
