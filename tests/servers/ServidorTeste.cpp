/*
 * Runs a server script under Python as a child process, waits for its "PRONTO <port>" line, and
 * keeps the port and any error text for the caller. inicia stops any running server first, so one
 * object can be started again; para closes the script's input and kills it if it has not ended
 * within five seconds, and the destructor calls para.
 */
#include "ServidorTeste.h"

#include "PrazoTeste.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

ServidorTeste::~ServidorTeste() { para(); }

QString ServidorTeste::python()
{
    // Debian's modules live beside the system interpreter, which a user's
    // own python3 earlier on PATH may not see.
    const QString sistema = QStringLiteral("/usr/bin/python3");
    if (QFileInfo(sistema).isExecutable())
        return sistema;
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

void ServidorTeste::escreve(const QString &raiz, const QString &relativo, const QByteArray &conteudo)
{
    const QString caminho = QDir(raiz).filePath(relativo);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        qFatal("não foi possível escrever %s", qPrintable(caminho));
}

bool ServidorTeste::inicia(const QString &script, const QStringList &argumentos)
{
    para();
    m_erro.clear();
    m_processo.setProcessChannelMode(QProcess::SeparateChannels);
    m_processo.start(python(), QStringList{script} + argumentos);
    // The start wait is stretched for slow or loaded machines, like the readiness wait below.
    if (!m_processo.waitForStarted(prazoTeste(10000))) {
        m_erro = m_processo.errorString();
        return false;
    }
    QByteArray saida;
    // Ready once it prints its port: it listens then.
    const QDeadlineTimer prazo(prazoTeste(20000));
    while (!prazo.hasExpired()) {
        // Polls in 200 ms steps so a script that exits early ends the loop at once instead of
        // waiting out the deadline.
        if (!m_processo.canReadLine() && !m_processo.waitForReadyRead(200)) {
            if (m_processo.state() == QProcess::NotRunning)
                break;
            continue;
        }
        while (m_processo.canReadLine()) {
            const QByteArray linha = m_processo.readLine().trimmed();
            saida += linha + '\n';
            if (linha.startsWith("PRONTO ")) {
                // A non-numeric or zero port makes inicia return false.
                m_porta = linha.mid(7).toInt();
                return m_porta > 0;
            }
        }
    }
    // The error holds every stdout line read so far plus all of stderr, showing why the script did
    // not come up.
    m_erro = QStringLiteral("o servidor não informou sua porta (PRONTO) em %1 ms: ").arg(prazoTeste(20000))
        + QString::fromLocal8Bit(saida + m_processo.readAllStandardError());
    para();
    return false;
}

void ServidorTeste::para()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // A closed standard input is the script's signal to end.
    m_processo.closeWriteChannel();
    if (!m_processo.waitForFinished(5000)) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    // Reset so porta() reports no server after a stop.
    m_porta = 0;
}
