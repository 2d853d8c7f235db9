#pragma once
// Download of one table-update file from the table-update service into
// update_bd/. Only a complete 200 reply with a body counts; anything else
// leaves no file behind, so the table keeps its rows.

#include <QString>

class ClienteHttp;

enum class ResultadoDownload {
    Baixado,            // the file now holds the whole body
    Falhou,             // bad reply (status, empty, cut, HTML) or local file error
    ServicoInacessivel, // no connection, or no complete reply in time
};

// The request address of a p_tabela value on the service configured as
// scheme, host and port ("http://host:8080"). Empty when the service text
// is not an http(s) address with a host, or carries an account.
QString enderecoTabela(const QString &servico, const QString &pTabela);

// program folder + "update_bd/<pTabela>.txt"
QString arquivoTabela(const QString &pTabela);

// Fetches url into caminho (its folder is created when missing). A file
// left there by an earlier run is removed first. The file is readable by
// its owner only.
ResultadoDownload BaixaArquivoUrl(const QString &url, const QString &caminho, ClienteHttp &cliente);
