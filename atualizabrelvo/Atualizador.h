#pragma once
// The updater's work without its window: where the program folder is, the
// download from the update server, the swap of the program files, the
// version record and the order of the run. The window only shows progress.

#include "db/Database.h"
#include "platform/Ftp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The program folder of an updater whose own folder is pastaPropria: its
// parent, only when the folder is named exactly "update_brelvo".
std::optional<QString> pastaProgramaDe(const QString &pastaPropria);

// n bytes in MB, rounded to 3 decimals (ties to even), shortest text with "."
// as the decimal point: 1234567 -> "1.235", 5000000 -> "5".
QString megabytes(qint64 bytes);
// "Baixando 1.235 MB de 5 MB"
QString textoStatus(qint64 recebidos, qint64 total);

// The files of a program folder the updater handles.
struct ArquivosPrograma {
    explicit ArquivosPrograma(const QString &pasta);
    QString pasta;
    QString zorv, changelog;           // in place
    QString copiaZorv, copiaChangelog; // the old ones during a swap ("_")
    // This run's downloads: files of its own (another user's run may fetch
    // at the same time), made by reservaDownloads; empty before.
    QString novoZorv, novoChangelog;
};

// Makes this run's two download files beside their places, under names of
// their own and with the folder's sharing (Zorv executable where read is
// given). 0, or the errno of the failure (nothing left behind).
int reservaDownloads(ArquivosPrograma &a);

// Leftovers of an interrupted run: the "_" copies tidied as ArrumaCopiasTroca
// says (put back where their file is missing or empty, else deleted); the
// downloads of earlier versions' runs (Zorv.novo, changelog.txt.novo) are
// deleted.
void arrumaPasta(const ArquivosPrograma &a);

// The steps of a run, in order, as the test hook names them.
inline constexpr const char *kEtapas[] = {
    "baixa-changelog", "baixa-changelog-meio", "baixa-zorv", "baixa-zorv-meio", "copia-zorv",
    "copia-changelog", "encerra", "troca-zorv", "troca-changelog", "registra", "limpa", "inicia"};
// The first step that changes the program folder.
inline constexpr const char *kPrimeiraEtapaDaTroca = "copia-zorv";
// Called before each step ("-meio": halfway through a download); tests make
// it throw to inject a failure there or end the process to cut the run.
using GanchoEtapa = std::function<void(const QString &etapa)>;
void setGanchoEtapa(GanchoEtapa gancho);
void passaPorEtapa(const QString &etapa);

class TelaAtualizacao;

// The connection to the update server of Zorv.ini. Throws
// std::runtime_error when no server is configured.
std::unique_ptr<ClienteFtp> ConectaFtp(const LimitesFtp &limites);
// Looks both files up, reads the version file (refused as VersaoPublicada
// says), then downloads changelog.txt and Zorv into the run's own files
// (reservaDownloads) with the progress display. Returns the published version; throws
// std::runtime_error on any failure (a partial download is deleted).
QString BaixaArquivosAtualizacao(ClienteFtp &ftp, const ArquivosPrograma &a, TelaAtualizacao &tela);
// Closes the connection.
void DesconectaFtp(std::unique_ptr<ClienteFtp> &ftp);

// Ends the running programs started from arquivo (this folder's Zorv): asks
// them, waits up to prazoMs, then ends the rest by force and waits up to
// prazoForcadoMs. espera runs while waiting. False when one still runs.
bool EncerraProcessos(const QString &arquivo, int prazoMs, int prazoForcadoMs,
                      const std::function<void()> &espera = {});

// Puts the downloads in place of the program folder's files, keeping the old
// ones as "_" copies until desfaz() or descarta(). Each file is replaced by
// one atomic rename, so the folder always holds a Zorv that starts.
class TrocaArquivos {
public:
    explicit TrocaArquivos(const ArquivosPrograma &a);
    // The downloads made durable and the old files kept as "_" copies (hard
    // links where the file system has them). Throws std::runtime_error.
    void RenomeiaArquivos();
    // Each download renamed over its file; the running programs must have
    // been ended (EncerraProcessos). Throws std::runtime_error; the caller
    // then calls desfaz().
    void SubstituiArquivos();
    void desfaz();    // never throws; puts the "_" copies back
    void descarta();  // never throws; deletes the "_" copies

private:
    ArquivosPrograma m_a;
    bool m_copiaZorv = false, m_copiaChangelog = false;
    bool m_trocouZorv = false, m_trocouChangelog = false;
};

// A row of VERSAO_BREL.
struct LinhaVersao {
    QString versao;
    int concluida = 0;
    int numero = 0;
    bool operator==(const LinhaVersao &o) const = default;
};

// Records the installed server version in VERSAO_BREL, in one transaction:
// adds VERSAO_INT when missing (every row gets the number of its VERSAO),
// then, when the version has no row, the row ('4.2', 1, 420) when missing
// (unless the version is 4.2 itself) and the version's own row with its step
// due. Returns the rows added; throws db::DbError and then changes nothing.
QList<LinhaVersao> RegistraVersao(db::Connection &cn, const QString &versao);

// What the window shows while the run goes on.
class TelaAtualizacao {
public:
    virtual ~TelaAtualizacao() = default;
    virtual void iniciaArquivo(qint64 total) = 0;
    virtual void progresso(qint64 recebidos, qint64 total) = 0;
    virtual void processaEventos() = 0; // repaint while a call blocks
};

inline const QString kMsgSucesso = QStringLiteral("Atualização concluída com sucesso.");
// Follows the box of a main database that cannot be used.
inline const QString kMsgSemAtualizacao = QStringLiteral(" A atualização do aplicativo não foi realizada.");
inline const QString kMsgFalha = QStringLiteral(
    "Ocorreu um erro durante a atualização do aplicativo. A atualização será realizada na próxima execução.");

struct OpcoesAtualizacao {
    LimitesFtp limites;
    int prazoEncerramentoMs = 10000;
    int prazoForcadoMs = 5000;
};

// One run, from the updater's own folder: download, end Zorv, swap, record,
// tell the outcome, start the new Zorv. True when the update was installed.
bool executaAtualizacao(const QString &pastaPropria, TelaAtualizacao &tela, const OpcoesAtualizacao &opcoes = {});
