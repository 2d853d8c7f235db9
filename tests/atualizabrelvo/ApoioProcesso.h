#pragma once
// The real AtualizaBrelvo as a process in a temporary program folder, with
// the stand-in Zorv (or the real one) as the program it replaces.

#include "ApoioAtualizador.h"
#include "PrazoTeste.h"
#include "VariaveisTeste.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

inline const QByteArray kMarcaNova = QByteArrayLiteral("\nMARCA:4.3\n");

// A program folder with the updater binary in update_brelvo/.
class PastaComAtualizador : public PastaAtualizacao {
public:
    explicit PastaComAtualizador(const QByteArray &zorv) : PastaAtualizacao(zorv)
    {
        const QString destino = caminho(QStringLiteral("update_brelvo/AtualizaBrelvo"));
        if (!QFile::copy(QStringLiteral(ATUALIZADOR), destino))
            qFatal("sem o atualizador");
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

struct Saida {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int codigo = -1;
};

// Runs the updater from its folder; the hooks and the record of message
// boxes go through the environment (a test build's updater reads them).
inline Saida executaAtualizador(const QString &pastaAtualizador, const QProcessEnvironment &extra)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QString::fromLatin1(variaveisTeste::kFalha));
    env.remove(QString::fromLatin1(variaveisTeste::kCorte));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QStringList chaves = extra.keys();
    for (const QString &k : chaves)
        env.insert(k, extra.value(k));
    // Boxes are always recorded and closed: nobody answers them here.
    QTemporaryDir caixas;
    if (!env.contains(QString::fromLatin1(variaveisTeste::kCaixas)))
        env.insert(QString::fromLatin1(variaveisTeste::kCaixas), caixas.filePath(QStringLiteral("caixas.txt")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(pastaAtualizador);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QDir(pastaAtualizador).filePath(QStringLiteral("AtualizaBrelvo")), {});
    if (!p.waitForStarted(prazoTeste(10000)) || !p.waitForFinished(prazoTeste(120000))) {
        qWarning("esperou %d ms pelo fim do atualizador", prazoTeste(120000));
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus(), p.exitCode()};
}

// The message boxes a run recorded: "icon<TAB>title<TAB>text" lines.
inline QStringList caixasRegistradas(const QString &arquivo)
{
    return QString::fromUtf8(leArquivo(arquivo)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QString caixaInformacao(const QString &texto)
{
    return QStringLiteral("%1\t%2\t%3").arg(static_cast<int>(MsgIcone::Informacao)).arg(kTituloBrelvo, texto);
}

// Lines of the stand-in's start record that satisfy a test, waiting a while
// for a program started without waiting.
template<typename F>
inline QStringList aguardaInicios(const QString &pasta, F condicao, int prazoMs = 15000)
{
    const QDeadlineTimer prazo(prazoTeste(prazoMs));
    QStringList linhas;
    for (;;) {
        linhas = QString::fromUtf8(leArquivo(QDir(pasta).filePath(QStringLiteral("inicios.txt"))))
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (condicao(linhas))
            break;
        if (prazo.hasExpired()) {
            qWarning("esperou %d ms pelos inícios do programa em %s", prazoTeste(prazoMs), qPrintable(pasta));
            break;
        }
        QThread::msleep(10);
    }
    return linhas;
}

// Whether the folder's Zorv starts, and the mark it reports.
inline QString marcaDoPrograma(const QString &pasta)
{
    QProcess p;
    p.start(QDir(pasta).filePath(QStringLiteral("Zorv")), {QStringLiteral("--versao")});
    if (!p.waitForFinished(prazoTeste(10000)) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("não inicia");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
