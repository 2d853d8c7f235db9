#include "Configuracao.h"

#include "PastaPrograma.h"
#include "platform/Partilha.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

QString arquivoConfiguracao() { return caminhoPrograma(QStringLiteral("Zorv.ini")); }

Configuracao lerConfiguracao()
{
    QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
    Configuracao c;
    c.ftpServidor = s.value(QStringLiteral("atualizacao/servidor_ftp")).toString().trimmed();
    c.ftpPorta = s.value(QStringLiteral("atualizacao/porta_ftp"), 21).toInt();
    c.ftpUsuario = s.value(QStringLiteral("atualizacao/usuario_ftp")).toString();
    c.ftpSenha = s.value(QStringLiteral("atualizacao/senha_ftp")).toString();
    c.servicoTabelas = s.value(QStringLiteral("tabelas/servico")).toString().trimmed();
    return c;
}

void gravarConfiguracao(const Configuracao &c) { gravarConfiguracao(c, arquivoConfiguracao()); }

void gravarConfiguracao(const Configuracao &c, const QString &arquivo)
{
    // The file holds the FTP password: the program folder's group (the
    // users who share the program, each of whom checks the version) reads
    // it, others never, in no state of it either. QSettings writes with the
    // writer's umask and narrowing after leaves an instant when anyone
    // reads it: the text is made in a folder only this user enters, and
    // reaches the program folder already with its final sharing.
    QTemporaryDir privada;
    QByteArray conteudo;
    if (privada.isValid()) {
        const QString copia = privada.filePath(QStringLiteral("Zorv.ini"));
        // Keys of its own a computer's file holds stay.
        if (QFileInfo::exists(arquivo))
            QFile::copy(arquivo, copia);
        {
            QSettings s(copia, QSettings::IniFormat);
            s.setValue(QStringLiteral("atualizacao/servidor_ftp"), c.ftpServidor);
            s.setValue(QStringLiteral("atualizacao/porta_ftp"), c.ftpPorta);
            s.setValue(QStringLiteral("atualizacao/usuario_ftp"), c.ftpUsuario);
            s.setValue(QStringLiteral("atualizacao/senha_ftp"), c.ftpSenha);
            s.setValue(QStringLiteral("tabelas/servico"), c.servicoTabelas);
            s.sync();
        }
        QFile f(copia);
        if (f.open(QIODevice::ReadOnly))
            conteudo = f.readAll();
    }
    if (conteudo.isEmpty() || partilha::gravaReservado(arquivo, conteudo) != 0)
        qWarning("configuração não gravada: %s", qPrintable(arquivo));
}
