#include "CriaBanco.h"

#include "Configuracao.h"
#include "Esquema.h"
#include "PastaPrograma.h"
#include "Senha.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>

void preparaPastaPrograma(const QString &pasta, const QString &dirSql, bool demo, bool recriar)
{
    QDir raiz(pasta);
    raiz.mkpath(QStringLiteral("."));
    for (const char *sub : {"bd", "backup", "help", "images", "fotos", "update_bd", "update_brelvo", "traducoes"})
        raiz.mkpath(QString::fromLatin1(sub));

    for (const BancoEsquema &b : bancosEsquema()) {
        const QString destino = raiz.filePath(QStringLiteral("bd/") + b.arquivo);
        if (QFile::exists(destino) && !recriar) {
            // A kept database of an older build gets the current schema, as at start.
            db::Connection cn;
            cn.open(destino);
            atualizaEsquema(cn, b.nome, dirSql);
            continue;
        }
        QStringList scripts = scriptsBanco(dirSql, b.nome);
        const QString assinatura = assinaturaEsquema(dirSql, scripts);
        const QString demoSql = QDir(dirSql).filePath(QStringLiteral("demo/") + b.nome + QStringLiteral("_demo.sql"));
        if (demo && QFile::exists(demoSql))
            scripts << demoSql;
        criaBanco(destino, scripts);
        db::Connection cn;
        cn.open(destino);
        gravaAssinatura(cn, assinatura);
        if (demo && b.arquivo == kArquivoPrincipal)
            protegeSenhasUsuarios(cn);
    }

    // The demo's pictures (a photomicrograph); a file already there is kept.
    if (demo) {
        const QDir fotos(QDir(dirSql).filePath(QStringLiteral("demo/fotos")));
        for (const QString &nome : fotos.entryList(QDir::Files)) {
            const QString destino = raiz.filePath(QStringLiteral("fotos/") + nome);
            if (!QFile::exists(destino))
                QFile::copy(fotos.filePath(nome), destino);
        }
    }

    const QString ini = raiz.filePath(QStringLiteral("Zorv.ini"));
    if (!QFile::exists(ini))
        gravarConfiguracao(Configuracao{}, ini);
}
