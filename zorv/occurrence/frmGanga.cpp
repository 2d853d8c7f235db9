/*
 * Edits the gangue minerals of a mineral resource. frmIncluir_Ganga edits one RM_GANGA row keyed
 * by COD_GANGA, holding a single mineral combo. frmGanga lists the resource's rows and opens that
 * window for a row. Both windows are set up declaratively: the record window through a Ficha
 * started from fichaListaRecurso, and the list through a Declaracao built by a lambda at
 * construction.
 */
#include "frmGanga.h"

#include "Mensagens.h"
#include "Montagem.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

frmIncluir_Ganga::frmIncluir_Ganga() : RecordWindowT(QStringLiteral("frmIncluir_Ganga"), QStringLiteral("frmGanga"))
{
    Ficha f = fichaListaRecurso();
    f.titulo = QStringLiteral("Cadastrar Ganga");
    f.tipo = QStringLiteral("Ganga");
    f.tabela = QStringLiteral("RM_GANGA");
    f.chave = QStringLiteral("COD_GANGA");
    declara(f);

    txtCodGanga = caixaChaveRegistro(QStringLiteral("txtCodGanga"), QStringLiteral("Cod Ganga:"));

    QFormLayout *l = quadro(this, QStringLiteral("Ganga"));
    cbCodMineral = new LookupCombo(QStringLiteral("cbCodMineral"), LookupCombo::Lista, this);
    cbCodMineral->setMinimumWidth(tw(4000));
    l->addRow(QStringLiteral("Mineral:"), cbCodMineral);
    // The form layout's parent widget is the frame that quadro made, so the whole frame goes into
    // the window body.
    corpo()->addWidget(l->parentWidget());

    lookup(cbCodMineral, QStringLiteral("COD_MINERAL_MINERIO"),
           QStringLiteral("SELECT COD_MINERAL_MINERIO, DES_MINERAL_MINERIO FROM BB_MINERAL_MINERIO "
                          "ORDER BY DES_MINERAL_MINERIO COLLATE PTBR"),
           false)
        .regra([this] {
            // The mineral is the row's only data, so an empty choice refuses the save with this
            // message.
            if (preenchido(cbCodMineral))
                return true;
            MsgInformacao(QStringLiteral("Não é possível gravar item em branco."));
            return false;
        });
}

frmGanga::frmGanga()
    : ListaRecurso(QStringLiteral("frmGanga"), [] {
          Declaracao d;
          d.titulo = QStringLiteral("Ganga");
          d.tituloLista = QStringLiteral("Ganga");
          d.nomeGrid = QStringLiteral("MSF_Ganga");
          d.tipo = QStringLiteral("Ganga");
          d.nomeIncluir = QStringLiteral("cmdIncluirGanga");
          d.dicaIncluir = QStringLiteral("Incluir Ganga");
          d.abrirUm = QStringLiteral("uma ganga");
          d.colunas = {{QStringLiteral("Nº"), 1200, 6}, {QStringLiteral("Mineral"), 3000, 2}};
          // The join drops rows whose mineral code has no entry in BB_MINERAL_MINERIO; ?1 is the
          // resource key.
          d.consulta = QStringLiteral("SELECT a.COD_GANGA, b.DES_MINERAL_MINERIO FROM RM_GANGA a, BB_MINERAL_MINERIO b "
                                      "WHERE a.COD_REC_MIN = ?1 AND a.COD_MINERAL_MINERIO = b.COD_MINERAL_MINERIO "
                                      "ORDER BY a.COD_GANGA");
          d.registro = abridorDe<frmIncluir_Ganga>();
          return d;
      }())
{
}

// Forms::get hands back the single shared list window.
void frmGanga::abre() { mostraListaRecurso(Forms::get<frmGanga>()); }
