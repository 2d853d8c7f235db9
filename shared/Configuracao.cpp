#include "Configuracao.h"

#include "PastaPrograma.h"
#include "platform/Partilha.h"

#include <QFile>
#include <QSettings>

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
    {
        QSettings s(arquivo, QSettings::IniFormat);
        s.setValue(QStringLiteral("atualizacao/servidor_ftp"), c.ftpServidor);
        s.setValue(QStringLiteral("atualizacao/porta_ftp"), c.ftpPorta);
        s.setValue(QStringLiteral("atualizacao/usuario_ftp"), c.ftpUsuario);
        s.setValue(QStringLiteral("atualizacao/senha_ftp"), c.ftpSenha);
        s.setValue(QStringLiteral("tabelas/servico"), c.servicoTabelas);
        s.sync();
    }
    // The file holds the FTP password: the program folder's group (the
    // users who share the program, each of whom checks the version) reads
    // it, others never; where that cannot be set, its owner alone.
    if (partilha::aplicaReservado(arquivo) != 0)
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
}
