#include "PassosAtualizacao.h"

#include "AplicaTabela.h"
#include "Atualizacoes.h"
#include "ComandoDeEscrita.h"
#include "Configuracao.h"
#include "Conexoes.h"
#include "DownloadTabela.h"
#include "Form.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "Versao.h"
#include "frmSplash.h"
#include "frmSplash_Inicial.h"
#include "platform/Http.h"
#include "platform/Partilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>

namespace {

// The server could not be reached or did not give a file: the warning, and
// the step is tried again at the next start.
struct FalhaConexao : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void semConexao(const QString &motivo)
{
    throw FalhaConexao(motivo.toStdString());
}

// A wait for a held database file was given up (the user's "Cancelar" or the
// bound): the steps stop where they are, each still due, with no box of
// their own (the wait's step says what it has to).
struct Desistencia {};

// The steps' reads and writes, each a part of the start's step.
void grava(const std::function<void()> &escrita)
{
    if (escreveNoPasso(escrita) != Escrita::Feita)
        throw Desistencia{};
}

bool devida(const QString &versao)
{
    const std::optional<bool> concluida = leOuDesiste([&versao] { return AtualizacaoConcluida(versao); });
    if (!concluida)
        throw Desistencia{};
    return !*concluida;
}

// Fetches remoto (under the account's folder) into destino through the
// splash's client: into a file of this call's own (another user's start may
// fetch the same file at the same time), complete as the server lists it
// and not empty, then renamed over the old file in one step. A failure
// removes that own file only.
void busca(frmSplash &splash, int numero, const QString &remoto, const QString &destino, bool executavel = false)
{
    frmSplash::file = numero;
    ClienteFtp *ftp = splash.ftp();
    if (!ftp)
        semConexao(QStringLiteral("sem conexão com o servidor FTP"));
    qint64 tamanho = -1;
    ResultadoFtp r = ftp->tamanho(remoto, tamanho);
    if (r.ok() && tamanho <= 0)
        r = {FalhaFtp::Incompleto, QStringLiteral("arquivo vazio no servidor")};
    if (!r.ok())
        semConexao(remoto + QStringLiteral(": ") + r.detalhe);
    if (partilha::criaPasta(QFileInfo(destino).absolutePath()) != 0)
        throw std::runtime_error("pasta não criada: " + QFileInfo(destino).absolutePath().toStdString());
    // With the folder's sharing, so that another user of the folder
    // replaces it in turn; the download keeps its mode.
    QString proprio;
    if (partilha::criaArquivoProprio(destino, proprio, executavel) != 0)
        throw std::runtime_error("arquivo local não gravado: " + destino.toStdString());
    // File 0 (the animation itself) comes before anything shows progress.
    r = ftp->baixa(remoto, proprio, tamanho, numero > 0 ? splash.progresso() : ClienteFtp::Progresso());
    if (!r.ok()) {
        if (r.falha == FalhaFtp::ArquivoLocal)
            throw std::runtime_error("arquivo local não gravado: " + destino.toStdString());
        semConexao(remoto + QStringLiteral(": ") + r.detalhe);
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(proprio.toStdU16String()),
                            std::filesystem::path(destino.toStdU16String()), ec);
    if (ec) {
        QFile::remove(proprio);
        throw std::runtime_error("arquivo não substituído: " + destino.toStdString() + ": " + ec.message());
    }
}

void buscaSeFaltar(frmSplash &splash, int numero, const QString &remoto, const QString &relativo)
{
    if (!QFileInfo::exists(caminhoPrograma(relativo)))
        busca(splash, numero, remoto, caminhoPrograma(relativo));
}

void buscaAtualizador(frmSplash &splash, int numero)
{
    const QString nome = nomeArquivoAtualizador();
    busca(splash, numero, QStringLiteral("update_brelvo/") + nome,
          caminhoPrograma(QStringLiteral("update_brelvo/") + nome), true);
}

void buscaManual(frmSplash &splash, int numero, const QString &remoto)
{
    busca(splash, numero, QStringLiteral("update_brelvo/help/") + remoto,
          caminhoPrograma(QStringLiteral("help/Manual_BRELVO.pdf")));
}

void criaPasta(const QString &relativo)
{
    if (!DiretorioExiste(caminhoPrograma(relativo)) && partilha::criaPasta(caminhoPrograma(relativo)) != 0)
        throw std::runtime_error("pasta não criada: " + relativo.toStdString());
}

void marcaConcluida(const QString &versao)
{
    grava([&versao] {
        cnPrincipal.exec(QStringLiteral("UPDATE VERSAO_BREL SET ATUALIZACAO_BEM_SUCEDIDA = 1 WHERE VERSAO = ?1"), {versao});
    });
}

frmSplash &mostraSplash()
{
    frmSplash &s = Forms::get<frmSplash>();
    s.mostra();
    repintaSplash();
    return s;
}

// The splash made no client when the server's own version was done although
// an earlier step is due: it connects now.
void exigeConexao(frmSplash &splash)
{
    if (!splash.ftp())
        splash.conecta();
    if (!splash.conectado())
        semConexao(QStringLiteral("sem conexão com o servidor FTP"));
}

// The map-sheet update of step 4.2: downloaded from the table-update service
// and applied to the main database; its outcome counts.
void atualizaFolhas(frmSplash &splash)
{
    splash.escreveStatus(QStringLiteral("v.4.2 - Baixando arquivo 5 de 5 (0%)"));
    const QString pTabela = QStringLiteral("bv_bb_base_cartografica_update");
    const QString url = enderecoTabela(lerConfiguracao().servicoTabelas, pTabela);
    if (url.isEmpty())
        semConexao(QStringLiteral("serviço de tabelas não configurado"));
    // This start's own file: another user's start may fetch it too.
    QString arquivo;
    ClienteHttp http;
    if (BaixaArquivoUrl(url, arquivoTabela(pTabela), http, arquivo) != ResultadoDownload::Baixado)
        semConexao(QStringLiteral("arquivo de atualização das folhas não baixado"));
    splash.escreveStatus(QStringLiteral("v.4.2 - Baixando arquivo 5 de 5 (10%)"));
    const ResultadoAplicacao r =
        AplicaAtualizacaoTabela(arquivo, QStringLiteral("bv_bb_base_cartografica"), true, false, false, false,
                                [&splash](const QString &legenda) { splash.escreveStatus(legenda); });
    if (r.desistida)
        throw Desistencia{};
    if (!r.aplicada)
        semConexao(QStringLiteral("arquivo de atualização das folhas recusado na linha %1: %2")
                       .arg(r.linha)
                       .arg(r.motivo));
}

// Each step returns whether it marked itself done.
bool passo42()
{
    estadoVersao().strVersaoAtualizacao = QStringLiteral("4.2");
    frmSplash_Inicial &inicial = Forms::get<frmSplash_Inicial>();
    inicial.mostra();
    repintaSplash();
    bool sucesso = true;

    criaPasta(QStringLiteral("images"));
    frmSplash &s = Forms::get<frmSplash>(); // its load step connects
    // Without the animation the step goes on but stays due.
    try {
        buscaSeFaltar(s, 0, QStringLiteral("update_brelvo/images/aguarde_splash.gif"),
                      QStringLiteral("images/aguarde_splash.gif"));
    } catch (const FalhaConexao &e) {
        qWarning("atualização: animação: %s", e.what());
        sucesso = false;
    }
    s.carregaAnimacao();
    mostraSplash();
    inicial.unload();
    exigeConexao(s);

    criaPasta(QStringLiteral("help"));
    buscaSeFaltar(s, 1, QStringLiteral("update_brelvo/help/Manual_BRELVO.pdf"), QStringLiteral("help/Manual_BRELVO.pdf"));
    buscaAtualizador(s, 2);
    buscaSeFaltar(s, 3, QStringLiteral("update_brelvo/images/aguarde.gif"), QStringLiteral("images/aguarde.gif"));
    buscaSeFaltar(s, 4, QStringLiteral("update_brelvo/images/waiting.gif"), QStringLiteral("images/waiting.gif"));
    atualizaFolhas(s);
    MoveImagemParaFotos(pastaPrograma());

    if (sucesso)
        marcaConcluida(QStringLiteral("4.2"));
    s.escreveStatus(kStatusConcluida42);
    return sucesso;
}

// Steps 4.21 and 4.2.2: a fresh updater (its file number; 0: none) and the
// manual of the version.
bool passoManual(const QString &versao, int numeroAtualizador, int numeroManual, const QString &manual,
                 const QString &concluida)
{
    estadoVersao().strVersaoAtualizacao = versao;
    frmSplash &s = mostraSplash();
    exigeConexao(s);
    if (numeroAtualizador > 0)
        buscaAtualizador(s, numeroAtualizador);
    buscaManual(s, numeroManual, manual);
    marcaConcluida(versao);
    s.escreveStatus(concluida);
    return true;
}

void fechaSplashInicial()
{
    if (frmSplash_Inicial *f = Forms::loaded<frmSplash_Inicial>())
        f->unload();
}

} // namespace

void AdicionaColunaConclusao(db::Connection &cn)
{
    if (!cn.hasTable(QStringLiteral("VERSAO_BREL"))
        || cn.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("ATUALIZACAO_BEM_SUCEDIDA")))
        return;
    db::Transaction t(cn);
    cn.exec(QStringLiteral("ALTER TABLE VERSAO_BREL ADD COLUMN ATUALIZACAO_BEM_SUCEDIDA INTEGER"));
    cn.exec(QStringLiteral("UPDATE VERSAO_BREL SET ATUALIZACAO_BEM_SUCEDIDA = 0"));
    t.commit();
}

void MoveImagemParaFotos(const QString &pasta)
{
    QDir raiz(pasta);
    const QString imagem = raiz.filePath(QStringLiteral("imagem"));
    const QString fotos = raiz.filePath(QStringLiteral("fotos"));
    if (!DiretorioExiste(imagem))
        return;
    if (!QFileInfo::exists(fotos)) {
        if (!raiz.rename(QStringLiteral("imagem"), QStringLiteral("fotos")))
            throw std::runtime_error("a pasta imagem não pôde ser renomeada para fotos");
        return;
    }
    QDir origem(imagem);
    const QStringList nomes = origem.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &nome : nomes) {
        const QString destino = QDir(fotos).filePath(nome);
        if (QFileInfo::exists(destino))
            continue; // a photo of that name is already there: both stay
        if (!QFile::rename(origem.filePath(nome), destino))
            throw std::runtime_error("foto não movida: " + nome.toStdString());
    }
    // Left in place when something stayed behind (a twin name, a subfolder).
    raiz.rmdir(QStringLiteral("imagem"));
}

bool ExecutaPassos()
{
    EstadoVersao &estado = estadoVersao();
    if (estado.sngVersaoServidor < 420)
        return true;
    try {
        grava([] { AdicionaColunaConclusao(cnPrincipal); });
        grava([] {
            if (!cnPetrografia.hasColumn(QStringLiteral("PET_CADASTRO_LAMINA"), QStringLiteral("NUM_LAB_LAMINA")))
                cnPetrografia.exec(QStringLiteral("ALTER TABLE PET_CADASTRO_LAMINA ADD COLUMN NUM_LAB_LAMINA TEXT(7)"));
        });

        bool executou = false;
        if (devida(QStringLiteral("4.2")))
            executou = passo42() || executou;
        if (devida(QStringLiteral("4.21")))
            executou = passoManual(QStringLiteral("4.21"), 1, 2, QStringLiteral("Manual_BRELVO_4.2.1.pdf"),
                                   kStatusConcluida421)
                || executou;
        if (devida(QStringLiteral("4.2.2")))
            // Its login-name widening is already true in SQLite (a text column
            // keeps any length): only recorded.
            executou = passoManual(QStringLiteral("4.2.2"), 0, 1, QStringLiteral("Manual_BRELVO_4.2.2.pdf"),
                                   kStatusConcluida422)
                || executou;

        if (Forms::FormVisivel(QStringLiteral("frmSplash")))
            Forms::get<frmSplash>().desconecta();
        // Nothing ran and the server's version is done: the splash waits,
        // animation only, for the login's refresh of the lookup tables.
        if (!executou && !devida(estado.varVersaoServidor)) {
            frmSplash &s = Forms::get<frmSplash>();
            s.modoEspera();
            s.mostra();
            repintaSplash();
        }
    } catch (const Desistencia &) {
        // The start ends: no splash stays behind.
        if (frmSplash *s = Forms::loaded<frmSplash>())
            s->unload();
        fechaSplashInicial();
        return false;
    } catch (const FalhaConexao &e) {
        qWarning("atualização: passo %s: %s", qPrintable(estado.strVersaoAtualizacao), e.what());
        // A splash not loaded yet is not loaded now: its load would try the
        // server once more.
        if (frmSplash *s = Forms::loaded<frmSplash>())
            s->modoEspera();
        fechaSplashInicial();
        MsgCaixa(MsgIcone::Aviso, kTituloPrograma, kMsgFalhaConexaoPassos);
    } catch (const std::exception &e) {
        qWarning("atualização: passo %s: %s", qPrintable(estado.strVersaoAtualizacao), e.what());
        fechaSplashInicial();
        MsgErroSuporte(e, kFraseFalhaTarefa);
    }
    fechaSplashInicial();
    return true;
}
