/*
 * Fills the shared declarations of the microscopy editors and lists. Each editor kind sets its own
 * fields, then daLamina adds the section's part. The description's editors and lists get the
 * petrography connection and their title.
 */
#include "FichaMicroscopia.h"

#include "Conexoes.h"
#include "RegrasMicroscopia.h"

EditorDoHub::Declaracao daLamina(EditorDoHub::Declaracao d)
{
    // Each builder here calls daLamina last, so these four fields override whatever the caller set
    // for them.
    d.linhas = EditorDoHub::Linhas::TabelaToda;
    d.dono = {QStringLiteral("COD_LAMINA"), [] { return laminaParaGravar(); }, true};
    d.hub = QStringLiteral("frmMicro_Complementos");
    d.conexao = &cnPetrografia;
    return d;
}

EditorDoHub::Declaracao itemDaLamina(EditorDoHub::Declaracao d)
{
    d.titulo = QStringLiteral("Microscopia");
    d.fraseGravar = frase::inclusao;
    d.limpaAoCarregar = false;
    d.tituloGrande = true;
    d.larguraCombo = 4200;
    return daLamina(d);
}

EditorDoHub::Declaracao descritorDaLamina(EditorDoHub::Declaracao d)
{
    d.tipo = QStringLiteral("Sedimento");
    d.feminino = false;
    d.limpaAoCarregar = true;
    d.apagarOculto = true;
    d.novoSoPorAtalho = true;
    d.larguraCombo = 5490;
    d.larguraFixa = true;
    return daLamina(d);
}

EditorDoHub::Declaracao registroDaLamina(EditorDoHub::Declaracao d)
{
    d.fraseGravar = frase::inclusao;
    d.apagarOculto = true;
    // The title is copied when the declaration is built, so a later change to d.titulo does not
    // reach these messages.
    d.ficha = [titulo = d.titulo](RecordWindow::Ficha &f) {
        f.perguntaExcluir = QStringLiteral("Deseja realmente excluir este ítem?");
        f.combos = Relato::erro(QStringLiteral("Ocorreu um erro no preenchimento dos combos da tela ") + titulo);
        f.novoOcultoNoRegistro = true;
        f.fraseExibicao = QStringLiteral("Ocorreu um erro na exibicao da tela ");
        f.fraseTela = QStringLiteral("Ocorreu um erro na na tela ");
        f.dicaAlterar = QStringLiteral("Alterar ");
    };
    return daLamina(d);
}

// A key of 0 or less becomes NULL, and 42 stays 42.
db::Value chaveParaGravar(qint64 descricao) { return descricao > 0 ? db::Value(descricao) : db::Value(); }

EditorDoHub::Declaracao daDescricao(const QString &lista, EditorDoHub::Declaracao d)
{
    // Title and connection are set before daLista takes the declaration.
    d.titulo = QStringLiteral("Microscopia");
    d.conexao = &cnPetrografia;
    return daLista(lista, d);
}

ListWindow::Declaracao listaDaDescricaoBase()
{
    ListWindow::Declaracao d;
    d.tituloCabecalho = QStringLiteral("  Lâmina");
    d.dicaIncluir = QStringLiteral("Incluir novo Mineral");
    d.abrirUm = QStringLiteral("um ítem");
    d.larguraColuna0 = 300;
    d.conexao = &cnPetrografia;
    d.abertura = ListWindow::Abertura::Modal;
    return d;
}
