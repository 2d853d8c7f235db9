#pragma once
// Download of one table-update file from the table-update service into
// update_bd/. Only a complete 200 reply with a body counts; anything else
// leaves no file behind, so the table keeps its rows. Each download goes
// into a file of its own run: several users share the folder, and one
// user's refresh never removes or overwrites the file another's is
// downloading or applying.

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

// program folder + "update_bd/<pTabela>.txt": the name a table's downloads
// are made beside
QString arquivoTabela(const QString &pTabela);

// Fetches url into a new file of this call's own beside `destino` (a
// hidden name no other run uses; the folder is created when missing), given
// in `baixado` when the result is Baixado: the caller applies that file,
// which removes it. The file has the folder's group before its first byte
// and is never readable by others (the users' file holds passwords). A
// failure removes that file only; a file named `destino` is never touched.
ResultadoDownload BaixaArquivoUrl(const QString &url, const QString &destino, ClienteHttp &cliente, QString &baixado);

// The name a download's own file was made beside (`caminho` itself when it
// is not such a file), absolute.
QString destinoDoBaixado(const QString &caminho);
