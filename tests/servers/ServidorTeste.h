#pragma once
// Servers on loopback for network tests: a Python script started as a
// child process that prints "PRONTO <port>" once it listens and ends when
// its standard input closes (so a crashed test leaves no server behind).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

class ServidorTeste {
public:
    ServidorTeste() = default;
    virtual ~ServidorTeste();
    ServidorTeste(const ServidorTeste &) = delete;
    ServidorTeste &operator=(const ServidorTeste &) = delete;

    // False (with the script's output in erro()) when it did not come up.
    bool inicia(const QString &script, const QStringList &argumentos);
    void para();
    int porta() const { return m_porta; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString erro() const { return m_erro; }

    // The Python that has Debian's server modules (python3-pyftpdlib).
    static QString python();
    // Writes a file of the served tree, making its folders.
    static void escreve(const QString &raiz, const QString &relativo, const QByteArray &conteudo);

private:
    QProcess m_processo;
    int m_porta = 0;
    QString m_erro;
};
