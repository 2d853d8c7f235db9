/*
 * Builds the DNPM process record window and the list that opens it. The record window declares its
 * table and key and a masculine type, then gives the year and number boxes their length limits and
 * integer columns. Each box's rule runs its text check and passes the result to confereCaixa,
 * whose answer is the rule's. The list shows the code, year and number of each process of the
 * resource, ordered by code.
 */
#include "frmProcesso.h"

#include "Montagem.h"
#include "RegrasListasRecurso.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

frmIncluir_Processo::frmIncluir_Processo()
    : RecordWindowT(QStringLiteral("frmIncluir_Processo"), QStringLiteral("frmProcesso"))
{
    Ficha f = fichaListaRecurso();
    f.titulo = QStringLiteral("Cadastrar Processo");
    f.tipo = QStringLiteral("Processo");
    f.feminino = false;
    f.tabela = QStringLiteral("RM_PROCESSO_DNPM");
    f.chave = QStringLiteral("COD_PROCESSO_DNPM");
    declara(f);

    txtCodProcesso = caixaChaveRegistro(QStringLiteral("txtCodProcesso"), QStringLiteral("Cod Processo:"));

    QFormLayout *l = quadro(this, QStringLiteral("Processo"));
    // The year box takes at most four characters and the number box at most six.
    txtAnoProcesso = caixaTexto(this, QStringLiteral("txtAnoProcesso"), 4);
    txtProcesso = caixaTexto(this, QStringLiteral("txtProcesso"), 6);
    txtAnoProcesso->setMinimumWidth(tw(1000));
    txtProcesso->setMinimumWidth(tw(1500));
    l->addRow(QStringLiteral("Ano do Processo*:"), txtAnoProcesso);
    l->addRow(QStringLiteral("Processo DNPM*:"), txtProcesso);
    corpo()->addWidget(l->parentWidget());

    // The year's three checks come before any check of the number.
    inteiro(txtAnoProcesso, QStringLiteral("ANO_PROCESSO_DNPM")).semNumero().regra([this] {
        // confereAnoProcesso judges the text alone. confereCaixa ties its verdict to this box, and
        // its answer decides whether the save goes on.
        return confereCaixa(txtAnoProcesso, confereAnoProcesso(txtAnoProcesso->text()));
    });
    inteiro(txtProcesso, QStringLiteral("PROCESSO_DNPM")).semNumero().regra([this] {
        // The number gets the same pattern with its own check.
        return confereCaixa(txtProcesso, confereNumeroProcesso(txtProcesso->text()));
    });
}

frmProcesso::frmProcesso()
    : ListaRecurso(QStringLiteral("frmProcesso"), [] {
          Declaracao d;
          d.titulo = QStringLiteral("Processos DNPM");
          d.tituloLista = QStringLiteral("Processo");
          d.nomeGrid = QStringLiteral("MSF_Processo");
          d.tipo = QStringLiteral("Processo");
          d.nomeIncluir = QStringLiteral("cmdIncluirProcesso");
          d.dicaIncluir = QStringLiteral("Incluir Processo");
          d.abrirUm = QStringLiteral("um processo");
          d.colunas = {{QStringLiteral("Nº"), 1200, 6}, {QStringLiteral("Ano"), 1500, 2}, {QStringLiteral("Processo"), 2500, 2}};
          // ?1 takes the resource's code. There is no join here, so every process row of the
          // resource is listed.
          d.consulta = QStringLiteral("SELECT COD_PROCESSO_DNPM, ANO_PROCESSO_DNPM, PROCESSO_DNPM FROM RM_PROCESSO_DNPM "
                                      "WHERE COD_REC_MIN = ?1 ORDER BY COD_PROCESSO_DNPM");
          d.registro = abridorDe<frmIncluir_Processo>();
          return d;
      }())
{
}

// Shows the window from Forms::get in the resource list's place through mostraListaRecurso.
void frmProcesso::abre() { mostraListaRecurso(Forms::get<frmProcesso>()); }
