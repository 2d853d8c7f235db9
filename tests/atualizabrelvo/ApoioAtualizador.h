#pragma once
// Fixtures of the updater's tests: a program folder with update_brelvo/ and
// settings pointing at a loopback FTP server, the server's tree, a picture
// of a folder's files and of VERSAO_BREL, and stand-ins for what the
// updater asks of the system.

#include "Apoio.h"
#include "Atualizador.h"
#include "Configuracao.h"
#include "ServidorFtp.h"
#include "db/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

inline const QString kUsuarioFtp = QStringLiteral("conta_teste");
inline const QString kSenhaFtp = QStringLiteral("s3nha-de-teste");

inline QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void gravaArquivo(const QString &caminho, const QByteArray &dados)
{
    ServidorTeste::escreve(QFileInfo(caminho).absolutePath(), QFileInfo(caminho).fileName(), dados);
}

// Every file under a folder: path, size, permissions and SHA-1, sorted.
inline QStringList retrato(const QString &pasta)
{
    QStringList linhas;
    const QDir raiz(pasta);
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(raiz.relativeFilePath(fi.filePath()))
                      .arg(fi.size())
                      .arg(static_cast<int>(fi.permissions()), 0, 16)
                      .arg(QString::fromLatin1(
                          QCryptographicHash::hash(leArquivo(fi.filePath()), QCryptographicHash::Sha1).toHex()));
    }
    linhas.sort();
    return linhas;
}

// VERSAO_BREL in table order; a missing VERSAO_INT reads as -1, NULL as -2.
inline QList<LinhaVersao> linhasVersao(const QString &arquivoBanco)
{
    db::Connection cn;
    cn.open(arquivoBanco);
    const bool comNumero = cn.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("VERSAO_INT"));
    auto st = cn.query(comNumero ? QStringLiteral("SELECT VERSAO, ATUALIZACAO_BEM_SUCEDIDA, VERSAO_INT FROM VERSAO_BREL ORDER BY rowid")
                                 : QStringLiteral("SELECT VERSAO, ATUALIZACAO_BEM_SUCEDIDA FROM VERSAO_BREL ORDER BY rowid"));
    QList<LinhaVersao> linhas;
    while (st.next())
        linhas.append({st.text(0), static_cast<int>(st.int64(1)),
                       !comNumero ? -1 : st.isNull(2) ? -2 : static_cast<int>(st.int64(2))});
    return linhas;
}

// A program folder for an update: databases, update_brelvo/ with the
// updater's place, an old Zorv, changelog.txt and Zorv.ini.
class PastaAtualizacao {
public:
    explicit PastaAtualizacao(const QByteArray &zorvAntigo = QByteArrayLiteral("programa antigo\n"),
                              bool comChangelog = true)
        : m_pasta(false)
    {
        QDir(m_pasta.caminho()).mkpath(QStringLiteral("update_brelvo"));
        gravaArquivo(caminho(QStringLiteral("Zorv")), zorvAntigo);
        QFile::setPermissions(caminho(QStringLiteral("Zorv")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                  | QFile::ReadGroup | QFile::ExeGroup
                                                                  | QFile::ReadOther | QFile::ExeOther);
        if (comChangelog)
            gravaArquivo(caminho(QStringLiteral("changelog.txt")), QByteArrayLiteral("4.2.2: versão instalada\n"));
    }
    QString caminho(const QString &relativo = QString()) const { return m_pasta.caminho(relativo); }
    QString atualizador() const { return caminho(QStringLiteral("update_brelvo")); }
    QString banco() const { return caminho(QStringLiteral("bd/brelvo.db")); }
    void configura(int porta, const QString &senha = kSenhaFtp) const
    {
        Configuracao c;
        c.ftpServidor = QStringLiteral("127.0.0.1");
        c.ftpPorta = porta;
        c.ftpUsuario = kUsuarioFtp;
        c.ftpSenha = senha;
        gravarConfiguracao(c, caminho(QStringLiteral("Zorv.ini")));
    }

private:
    PastaTeste m_pasta;
};

// The update server: its tree (update_brelvo/versao, changelog.txt, Zorv)
// and pyftpdlib serving it.
class Publicacao {
public:
    QByteArray versao = QByteArrayLiteral("4.3\n");
    QByteArray changelog = QByteArrayLiteral("4.3: exportação para SIG\n4.2.2: versão instalada\n");
    QByteArray zorv;
    bool semVersao = false, semChangelog = false, semZorv = false;

    explicit Publicacao(const QByteArray &novoZorv = QByteArrayLiteral("programa novo 4.3\n")) : zorv(novoZorv) {}

    bool inicia(const ServidorFtp::Opcoes &opcoes = {})
    {
        const QString r = m_raiz.path();
        if (!semVersao)
            ServidorTeste::escreve(r, QStringLiteral("update_brelvo/versao"), versao);
        if (!semChangelog)
            ServidorTeste::escreve(r, QStringLiteral("update_brelvo/changelog.txt"), changelog);
        if (!semZorv)
            ServidorTeste::escreve(r, QStringLiteral("update_brelvo/Zorv"), zorv);
        QDir(r).mkpath(QStringLiteral("update_brelvo"));
        return servidor.inicia(r, kUsuarioFtp, kSenhaFtp, opcoes);
    }
    int porta() const { return servidor.porta(); }
    ServidorFtp servidor;

private:
    QTemporaryDir m_raiz;
};

// Processes the updater sees, and what it asks of them (the stand-in platform keeps them).
using PlataformaProcessos = PlataformaFalsa;

// What a run shows, without a window.
class TelaRegistrada : public TelaAtualizacao {
public:
    QList<qint64> arquivos; // total of each download, in order
    QList<QPair<qint64, qint64>> progressos;
    void iniciaArquivo(qint64 total) override { arquivos << total; }
    void progresso(qint64 recebidos, qint64 total) override { progressos.append({recebidos, total}); }
    void processaEventos() override {}
};

// A whole run's surroundings: the program folder, the server publishing a
// newer release, the processes, the message boxes and the screen.
struct Cenario {
    PastaAtualizacao pasta;
    Publicacao pub;
    PlataformaProcessos plat;
    MessageRecorder msgs;
    TelaRegistrada tela;

    explicit Cenario(const QByteArray &novoZorv = QByteArrayLiteral("programa novo 4.3\n"), bool comChangelog = true)
        : pasta(QByteArrayLiteral("programa antigo\n"), comChangelog), pub(novoZorv)
    {
    }
    // Starts the server and points Zorv.ini at it.
    bool prepara(const OpcoesServidorFtp &opcoes = {}, const QString &senha = kSenhaFtp)
    {
        if (!pub.inicia(opcoes))
            return false;
        pasta.configura(pub.porta(), senha);
        return true;
    }
    bool executa(const OpcoesAtualizacao &opcoes = {})
    {
        msgs.limpa();
        return executaAtualizacao(pasta.atualizador(), tela, opcoes);
    }
    QString arquivo(const QString &nome) const { return pasta.caminho(nome); }
};
