/*
 * Fills in the record settings shared by the petrography windows and reads the row a window starts
 * on.
 */
#include "FichaPetrografia.h"

#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"

RecordWindow::Ficha fichaItemPetrografia(const QString &titulo, const QString &tabela, const QString &chave)
{
    RecordWindow::Ficha f;
    f.titulo = titulo;
    f.conexao = &cnPetrografia;
    f.tabela = tabela;
    f.chave = chave;
    f.cabecalhoAfloramentoAtual = false;
    f.botaoGravar = RecordWindow::BotaoGravar::cmdOK;
    f.aposExcluir = RecordWindow::AposExcluir::FicaVazia;
    f.apagarEmEdicao = RecordWindow::ApagarEmEdicao::Oculto;
    // A failed combo fill goes to support with the shared sentence; fichaPetrografia replaces it.
    f.combos = Relato::suporte(frase::combosSuporte);
    return f;
}

RecordWindow::Ficha fichaPetrografia(const QString &titulo, const QString &tabela, const QString &chave)
{
    RecordWindow::Ficha f = fichaItemPetrografia(titulo, tabela, chave);
    f.fraseGravar = frase::inclusao;
    f.perguntaExcluir = QStringLiteral("Deseja realmente excluir este ítem?");
    // The error message names the window through its title.
    f.combos = Relato::erro(QStringLiteral("Ocorreu um erro no preenchimento dos combos da tela ") + titulo);
    return f;
}

std::optional<qint64> linhaInicial(const std::function<qint64()> &busca)
{
    // When the read fails, -1 is the row returned, so the window opens with no row.
    return leOuDesiste(busca, contaFalha(frase::cargaDados), -1);
}
