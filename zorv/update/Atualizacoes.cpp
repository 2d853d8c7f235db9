#include "Atualizacoes.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "PassosAtualizacao.h"
#include "PastaPrograma.h"
#include "ServicoTabelas.h"
#include "Versao.h"
#include "platform/Plataforma.h"

#include <QFileInfo>

namespace {

std::function<void()> g_mostraLogin;

// The updater was asked for: its file must be there and runnable before the
// flag changes, so a broken install changes nothing but tells the user.
bool iniciaAtualizador(const QString &versaoServidor)
{
    const QString atualizador = caminhoPrograma(QStringLiteral("update_brelvo/") + nomeArquivoAtualizador());
    const QFileInfo fi(atualizador);
    if (!fi.isFile() || !fi.isExecutable()) {
        qWarning("atualização: o atualizador não está na pasta update_brelvo ou não é executável");
        return false;
    }
    // The new version's step becomes due again when it already has a row.
    try {
        if (cnPrincipal.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("ATUALIZACAO_BEM_SUCEDIDA")))
            cnPrincipal.exec(QStringLiteral("UPDATE VERSAO_BREL SET ATUALIZACAO_BEM_SUCEDIDA = 0 WHERE VERSAO = ?1"),
                             {versaoServidor});
    } catch (const std::exception &e) {
        // The updater records the version itself; the steps are harmless to repeat.
        qWarning("atualização: marca da versão: %s", e.what());
    }
    return plataforma().iniciaPrograma(atualizador);
}

} // namespace

QString textoAtualizacaoOpcional(const QString &servidor, const QString &instalada)
{
    return QStringLiteral("A versão ") + servidor
        + QStringLiteral(" deste aplicativo já está disponível para utilização. O aplicativo em execução está na versão ")
        + instalada + QStringLiteral(" e deve ser atualizado. Gostaria de atualizá-lo agora?");
}

VersaoInstalada LeVersaoInstalada(db::Connection &cn)
{
    try {
        const bool comNumero = cn.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("VERSAO_INT"));
        auto st = cn.query(comNumero ? QStringLiteral("SELECT VERSAO, VERSAO_INT FROM VERSAO_BREL WHERE VERSAO_INT = "
                                                      "(SELECT MAX(VERSAO_INT) FROM VERSAO_BREL)")
                                     : QStringLiteral("SELECT VERSAO FROM VERSAO_BREL"));
        if (st.next()) {
            const QString texto = st.text(0);
            const std::optional<int> numero = comNumero
                ? std::optional<int>(AjustaNumeroVersao(static_cast<int>(st.int64(1))))
                : NumeroVersao(texto);
            if (numero)
                return {texto, *numero};
        }
    } catch (const std::exception &e) {
        qWarning("atualização: versão instalada ilegível: %s", e.what());
    }
    // The program that runs is installed, whatever the table says.
    return {kVersaoPrograma, NumeroVersao(kVersaoPrograma).value_or(0)};
}

DecisaoVersao decideVersao(int numeroServidor, int numeroInstalado)
{
    if (numeroServidor <= numeroInstalado)
        return DecisaoVersao::Nenhuma;
    return numeroServidor % 10 != 0 ? DecisaoVersao::Obrigatoria : DecisaoVersao::Opcional;
}

bool VerificaVersao()
{
    EstadoVersao &estado = estadoVersao();
    const std::optional<QString> servidor = LeVersaoServidor();
    if (!servidor)
        return true;
    estado.varVersaoServidor = *servidor;
    estado.sngVersaoServidor = NumeroVersao(*servidor).value_or(0);
    const VersaoInstalada instalada = LeVersaoInstalada(cnPrincipal);
    estado.varVersaoInstalada = instalada.texto;
    estado.varVersaoInstaladaNum = instalada.numero;

    switch (decideVersao(estado.sngVersaoServidor, estado.varVersaoInstaladaNum)) {
    case DecisaoVersao::Nenhuma:
        return true;
    case DecisaoVersao::Obrigatoria:
        MsgCaixa(MsgIcone::Nenhum, kTituloPrograma, kMsgAtualizacaoObrigatoria, MsgBotoes::Ok);
        break;
    case DecisaoVersao::Opcional:
        if (MsgCaixa(MsgIcone::Nenhum, kTituloPrograma,
                     textoAtualizacaoOpcional(estado.varVersaoServidor, estado.varVersaoInstalada), MsgBotoes::SimNao)
            != MsgResposta::Sim)
            return true;
        break;
    }
    if (!iniciaAtualizador(estado.varVersaoServidor)) {
        MsgCaixa(MsgIcone::Aviso, kTituloPrograma, kMsgFalhaAtualizador);
        return true;
    }
    // The updater replaces the program file: nothing of this run may hold
    // the databases when it records the version.
    FechaConexaoPrincipal();
    FechaConexaoRecMin();
    FechaConexaoPetrografia();
    return false;
}

void setMostraLogin(std::function<void()> mostra) { g_mostraLogin = std::move(mostra); }

void MostraLogin()
{
    if (g_mostraLogin)
        g_mostraLogin();
}

void ExecutaAtualizacoes()
{
    ExecutaPassos();
    MostraLogin();
}
