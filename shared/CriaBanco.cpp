#include "CriaBanco.h"

#include "Configuracao.h"
#include "Esquema.h"
#include "PastaPrograma.h"
#include "Senha.h"
#include "db/Database.h"
#include "platform/ArquivoNovo.h"
#include "platform/Partilha.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void falha(const char *oQue, const QString &caminho, int erro)
{
    throw std::runtime_error(std::string(oQue) + " " + QDir::toNativeSeparators(caminho).toStdString() + ": "
                             + strerror(erro));
}

} // namespace

void preparaPastaPrograma(const QString &pasta, const QString &dirSql, bool demo, bool recriar)
{
    // Everything laid out here takes the program folder's sharing, as what
    // the program itself makes there (partilha): in a group's folder every
    // member may then write what the one who laid it out made, whatever
    // that one's umask. A folder or file already there is kept as it is.
    QDir raiz(pasta);
    if (const int erro = partilha::criaPasta(raiz.absolutePath()))
        falha("não foi possível criar", raiz.absolutePath(), erro);
    for (const char *sub : {"bd", "backup", "help", "images", "fotos", "update_bd", "update_brelvo", "traducoes"})
        if (const int erro = partilha::criaPasta(raiz.filePath(QString::fromLatin1(sub))))
            falha("não foi possível criar", raiz.filePath(QString::fromLatin1(sub)), erro);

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
        // Made whole under a name of its own, with the folder's sharing
        // from its making, and only then given its name: a run cut short
        // never leaves half a database there.
        ArquivoNovo novo(destino);
        if (const int erro = novo.erro())
            falha("não foi possível criar", destino, erro);
        preencheBanco(novo.caminho(), scripts);
        {
            db::Connection cn;
            cn.open(novo.caminho());
            gravaAssinatura(cn, assinatura);
            if (demo && b.arquivo == kArquivoPrincipal)
                protegeSenhasUsuarios(cn);
        }
        if (const int erro = recriar ? novo.substitui() : novo.coloca())
            falha("não foi possível gravar", destino, erro);
    }

    // The demo's pictures (a photomicrograph); a file already there is kept.
    if (demo) {
        const QDir fotos(QDir(dirSql).filePath(QStringLiteral("demo/fotos")));
        for (const QString &nome : fotos.entryList(QDir::Files)) {
            const QString destino = raiz.filePath(QStringLiteral("fotos/") + nome);
            if (QFile::exists(destino))
                continue;
            QFile de(fotos.filePath(nome));
            if (!de.open(QIODevice::ReadOnly))
                falha("não foi possível ler", de.fileName(), EACCES);
            const int erro = gravaArquivoNovo(destino, de.readAll(), false);
            if (erro && erro != EEXIST)
                falha("não foi possível copiar", destino, erro);
        }
    }

    const QString ini = raiz.filePath(QStringLiteral("Zorv.ini"));
    if (!QFile::exists(ini))
        gravarConfiguracao(Configuracao{}, ini);
}
