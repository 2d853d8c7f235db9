#pragma once
// The road through the running programs: a virtual X display, a program
// folder holding copies of the real Zorv and updater, the update server and
// the table-update service with what a release publishes, and the record a
// test build of Zorv writes of its boxes, status lines and windows.

#include "Apoio.h"
#include "TelaVirtual.h"
#include "ApoioPassos.h"
#include "PastaPrograma.h"
#include "ServidorHttp.h"
#include "db/Database.h"
#include "platform/Plataforma.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Texts as the record writes them: tabs, line breaks and backslashes escaped.
inline QString escapado(QString t)
{
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    t.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return t;
}

inline QString linhaCaixa(MsgIcone icone, MsgBotoes botoes, const QString &titulo, const QString &texto)
{
    return QStringLiteral("caixa\t%1\t%2\t%3\t%4")
        .arg(static_cast<int>(icone))
        .arg(static_cast<int>(botoes))
        .arg(escapado(titulo), escapado(texto));
}

// Two lists of lines; a failure shows both whole.
#define COMPARA_LINHAS(obtidas, esperadas)                                                                        \
    do {                                                                                                          \
        const QStringList o_ = (obtidas), e_ = (esperadas);                                                       \
        QVERIFY2(o_ == e_, qPrintable(QStringLiteral("\nobtidas:\n  ") + o_.join(QStringLiteral("\n  "))        \
                                      + QStringLiteral("\nesperadas:\n  ") + e_.join(QStringLiteral("\n  ")))); \
    } while (false)

// What the record holds: each line's process and the rest of the line.
struct LinhaRegistro {
    qint64 pid = 0;
    QString evento;
};

inline QList<LinhaRegistro> leRegistro(const QString &arquivo)
{
    QList<LinhaRegistro> l;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        l.append({linha.section(QLatin1Char('\t'), 0, 0).toLongLong(), linha.section(QLatin1Char('\t'), 1)});
    return l;
}

// The processes that wrote to the record, in the order they first did.
inline QList<qint64> processosDoRegistro(const QList<LinhaRegistro> &l)
{
    QList<qint64> pids;
    for (const LinhaRegistro &r : l)
        if (!pids.contains(r.pid))
            pids << r.pid;
    return pids;
}

inline QStringList eventosDe(const QList<LinhaRegistro> &l, qint64 pid)
{
    QStringList e;
    for (const LinhaRegistro &r : l)
        if (r.pid == pid)
            e << r.evento;
    return e;
}

// A program folder as installed on a geologist's computer: the demo's
// databases, copies of this build's Zorv and updater (or a stand-in), the
// animations in images/. Ends every process still running from it.
class Instalacao {
public:
    explicit Instalacao(const QByteArray &atualizador = QByteArray()) : m_pasta(false, true)
    {
        copiaExecutavel(QStringLiteral(ZORV_REAL), caminho(nomeArquivoZorv()));
        const QString destino = caminho(QStringLiteral("update_brelvo/") + nomeArquivoAtualizador());
        if (atualizador.isEmpty())
            copiaExecutavel(QStringLiteral(ATUALIZADOR_REAL), destino);
        else {
            grava(destino, atualizador);
            QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QDir imagens(QStringLiteral(BRELVO_DB_DIR "/../images"));
        for (const QString &nome : imagens.entryList({QStringLiteral("*.gif")}, QDir::Files))
            QFile::copy(imagens.filePath(nome), caminho(QStringLiteral("images/") + nome));
    }
    ~Instalacao()
    {
        const QString raiz = QDir(caminho()).canonicalPath() + QLatin1Char('/');
        const QList<ProcessoAtivo> processos = plataforma().processosAtivos();
        for (const ProcessoAtivo &p : processos) {
            if (p.executavel.startsWith(raiz)) {
                plataforma().encerraProcesso(p.pid, true);
                aguarda([&] { return !plataforma().processoAtivo(p.pid); }, 5000, "o fim de um programa da instalação");
            }
        }
    }
    QString caminho(const QString &relativo = QString()) const { return m_pasta.caminho(relativo); }
    QString banco(const QString &arquivo = kArquivoPrincipal) const { return caminho(QStringLiteral("bd/") + arquivo); }

    // VERSAO_BREL as "VERSAO:flag:VERSAO_INT" rows joined by ";".
    void versoes(const QString &linhas) const
    {
        db::Connection cn;
        cn.open(banco());
        db::Transaction t(cn);
        cn.exec(QStringLiteral("DELETE FROM VERSAO_BREL"));
        for (const QString &l : linhas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList c = l.split(QLatin1Char(':'));
            cn.exec(QStringLiteral("INSERT INTO VERSAO_BREL (VERSAO, ATUALIZACAO_BEM_SUCEDIDA, VERSAO_INT) VALUES (?1, ?2, ?3)"),
                    {c.value(0), c.value(1).toInt(), c.value(2).toInt()});
        }
        t.commit();
    }
    QString versoes() const
    {
        db::Connection cn;
        cn.open(banco());
        auto st = cn.query(QStringLiteral("SELECT VERSAO, ATUALIZACAO_BEM_SUCEDIDA, VERSAO_INT FROM VERSAO_BREL ORDER BY rowid"));
        QStringList l;
        while (st.next())
            l << QStringLiteral("%1:%2:%3").arg(st.text(0), st.text(1), st.text(2));
        return l.join(QLatin1Char(';'));
    }

    // Any process that runs this folder's Zorv.
    QList<qint64> zorvEmExecucao() const
    {
        QList<qint64> pids;
        const QString alvo = QDir(caminho()).canonicalPath() + QLatin1Char('/') + nomeArquivoZorv();
        const QList<ProcessoAtivo> processos = plataforma().processosAtivos();
        for (const ProcessoAtivo &p : processos)
            if (p.executavel == alvo || p.executavel == alvo + QStringLiteral(" (deleted)"))
                pids << p.pid;
        return pids;
    }

    // Whether a program named like Zorv runs that is not this folder's
    // (another test's, or one ended and not yet collected): a Zorv started
    // now sees another copy and leaves at once.
    bool outroZorv() const
    {
        int nomes = 0;
        const QStringList todos = plataforma().nomesProcessos();
        for (const QString &n : todos)
            if (n.contains(QLatin1String("zorv"), Qt::CaseInsensitive))
                ++nomes;
        return nomes > zorvEmExecucao().size();
    }

private:
    static void copiaExecutavel(const QString &origem, const QString &destino)
    {
        QFile::remove(destino);
        if (!QFile::copy(origem, destino))
            qFatal("%s não copiado", qPrintable(origem));
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    PastaTeste m_pasta;
};

// What a release publishes on the update server (update_brelvo/ under the
// account's folder), started on loopback.
class ServidorAtualizacao {
public:
    QByteArray versao;
    QByteArray zorv, atualizador;
    const QByteArray manual421 = "%PDF-1.4\n% Manual do Zorv 4.2.1: cadastro de ocorrências minerais\n";
    const QByteArray manual422 = "%PDF-1.4\n% Manual do Zorv 4.2.2: nomes de usuário com 15 letras\n";

    explicit ServidorAtualizacao(const QByteArray &v) : versao(v) {}
    bool inicia()
    {
        const QString r = m_raiz.path();
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/versao"), versao);
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/changelog.txt"),
                               "4.2.2: manual novo, nomes de usu\xe1rio maiores\r\n4.21: ocorr\xeancias minerais\r\n");
        if (!zorv.isEmpty())
            ServidorTeste::escreve(r, QStringLiteral("update_brelvo/") + nomeArquivoZorv(), zorv);
        if (!atualizador.isEmpty())
            ServidorTeste::escreve(r, QStringLiteral("update_brelvo/") + nomeArquivoAtualizador(), atualizador);
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/help/Manual_BRELVO.pdf"), "%PDF-1.4\n% Manual 4.2\n");
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/help/Manual_BRELVO_4.2.1.pdf"), manual421);
        ServidorTeste::escreve(r, QStringLiteral("update_brelvo/help/Manual_BRELVO_4.2.2.pdf"), manual422);
        const QDir imagens(QStringLiteral(BRELVO_DB_DIR "/../images"));
        for (const QString &nome : imagens.entryList({QStringLiteral("*.gif")}, QDir::Files))
            ServidorTeste::escreve(r, QStringLiteral("update_brelvo/images/") + nome, conteudoDe(imagens.filePath(nome)));
        return ftp.inicia(r, kContaFtp, kSenhaFtp);
    }
    ServidorFtp ftp;

private:
    QTemporaryDir m_raiz;
};
