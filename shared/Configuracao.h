#pragma once
// Server addresses and the FTP account, read from the settings file beside
// the program (Zorv.ini). Empty by default: no server is configured.

#include <QString>

struct Configuracao {
    QString ftpServidor;   // host of the FTP update server
    int ftpPorta = 21;
    QString ftpUsuario;
    QString ftpSenha;
    QString servicoTabelas; // base URL of the table-update service
    bool servidorAtualizacaoConfigurado() const { return !ftpServidor.isEmpty(); }
    bool servicoTabelasConfigurado() const { return !servicoTabelas.isEmpty(); }
};

QString arquivoConfiguracao();      // program folder + "/Zorv.ini"
Configuracao lerConfiguracao();
void gravarConfiguracao(const Configuracao &c); // install time and tests
void gravarConfiguracao(const Configuracao &c, const QString &arquivo);
