#include "Atualizacoes.h"

#include "ComandoDeEscrita.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"
#include "PassosAtualizacao.h"
#include "PastaPrograma.h"
#include "ServicoTabelas.h"
#include "Versao.h"
#include "platform/Plataforma.h"

#include <QFileInfo>

namespace {

QString caminhoAtualizador()
{
    return caminhoPrograma(QStringLiteral("update_brelvo/") + nomeArquivoAtualizador());
}

std::function<void()> g_mostraLogin;

// The new version's step becomes due again when it already has a row; the
// updater records the version itself and the steps are harmless to repeat,
// so a failure is only noted. False: the wait for the file was given up.
bool marcaVersaoDevida(const QString &versaoServidor)
{
    try {
        const auto marca = [&versaoServidor] {
            if (cnPrincipal.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("ATUALIZACAO_BEM_SUCEDIDA")))
                cnPrincipal.exec(QStringLiteral("UPDATE VERSAO_BREL SET ATUALIZACAO_BEM_SUCEDIDA = 0 WHERE VERSAO = ?1"),
                                 {versaoServidor});
        };
        return escreveNoPasso(marca) == Escrita::Feita;
    } catch (const std::exception &e) {
        qWarning("atualização: marca da versão: %s", e.what());
        return true;
    }
}

// The updater was asked for: its file must be there and runnable before the
// flag changes, so a broken install changes nothing but tells the user.
bool atualizadorPronto()
{
    const QFileInfo fi(caminhoAtualizador());
    if (!fi.isFile() || !fi.isExecutable()) {
        qWarning("atualização: o atualizador não está na pasta update_brelvo ou não é executável");
        return false;
    }
    return true;
}

// Nothing of this run may hold the databases when the updater runs, nor
// after a start given up.
bool encerraInicio()
{
    FechaConexoes();
    return false;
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
    // Read as a part of the start's step: given up, the start ends.
    const std::optional<VersaoInstalada> instalada = leOuDesiste([] { return LeVersaoInstalada(cnPrincipal); });
    if (!instalada)
        return encerraInicio();
    estado.varVersaoInstalada = instalada->texto;
    estado.varVersaoInstaladaNum = instalada->numero;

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
    const bool pronto = atualizadorPronto();
    if (pronto && !marcaVersaoDevida(estado.varVersaoServidor))
        return encerraInicio();
    if (!pronto || !plataforma().iniciaPrograma(caminhoAtualizador())) {
        MsgCaixa(MsgIcone::Aviso, kTituloPrograma, kMsgFalhaAtualizador);
        return true;
    }
    // The updater replaces the program file: nothing of this run may hold
    // the databases when it records the version.
    return encerraInicio();
}

void setMostraLogin(std::function<void()> mostra) { g_mostraLogin = std::move(mostra); }

void MostraLogin()
{
    if (g_mostraLogin)
        g_mostraLogin();
}

void ExecutaAtualizacoes()
{
    if (ExecutaPassos())
        MostraLogin();
}
