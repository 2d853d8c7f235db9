#pragma once
// Version records of the main database (VERSAO_BREL) and the version number
// that every comparison uses.

#include <QString>
#include <optional>

// The version this build is.
inline const QString kVersaoPrograma = QStringLiteral("4.2.2");

// "4.2" -> 420, "4.21" -> 421, "4.2.2" -> 422, "5" -> 5, "4.2.10" -> 4210.
// nullopt for a text whose dot-free form is not a 16-bit integer.
std::optional<int> NumeroVersao(const QString &versao);
// A published version text: digits and dots ("4.2.2", never "4..2" or
// "4.2a"), its number within NumeroVersao's range.
bool VersaoBemFormada(const QString &versao);
// Both programs read the server's version file up to this many bytes; a
// longer file is refused whole rather than cut.
inline constexpr qint64 kLimiteArquivoVersao = 64;
// The version a published version file names, as Zorv and the updater both
// take it: the whole file with blanks and line ends trimmed, at most 8
// characters (the width of VERSAO), well formed. Zorv offers only what the
// updater will install.
std::optional<QString> VersaoPublicada(const QByteArray &conteudo);
// The times-10 rule alone, for a number read from VERSAO_INT (42 -> 420).
int AjustaNumeroVersao(int numero);

// Whether bd/<arquivo> has a table with a column of exactly that name
// (case-sensitive). Throws db::DbError when the file or the table is missing.
bool ColumnExists(const QString &arquivo, const QString &tabela, const QString &coluna);

// Whether the post-update step of a version is recorded as done ("4,2" reads
// as "4.2"). Without a row: whether the program folder has help/. Reads
// cnPrincipal; throws when it fails.
bool AtualizacaoConcluida(const QString &versao);

bool DiretorioExiste(const QString &caminho);

// Program-wide state filled by the version check.
struct EstadoVersao {
    QString varVersaoServidor;
    int sngVersaoServidor = 0;
    QString varVersaoInstalada;
    int varVersaoInstaladaNum = 0;
    QString strVersaoAtualizacao;
};
EstadoVersao &estadoVersao();
