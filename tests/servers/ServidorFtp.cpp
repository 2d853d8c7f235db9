/*
 * Turns the FTP options into command-line flags for the server script and starts it through the
 * shared launcher, which returns once the script reports its port.
 */
#include "ServidorFtp.h"

bool ServidorFtp::inicia(const QString &raiz, const QString &usuario, const QString &senha, const Opcoes &opcoes)
{
    QStringList args{QStringLiteral("--raiz"), raiz, QStringLiteral("--usuario"), usuario,
                     QStringLiteral("--senha"), senha};
    for (auto it = opcoes.truncados.cbegin(); it != opcoes.truncados.cend(); ++it)
        args << QStringLiteral("--truncar") << it.key() + QLatin1Char(':') + QString::number(it.value());
    if (opcoes.bytesPorSegundo > 0)
        args << QStringLiteral("--limite") << QString::number(opcoes.bytesPorSegundo);
    return ServidorTeste::inicia(QStringLiteral(BRELVO_SERVIDORES_DIR "/servidor_ftp.py"), args);
}
