#include "frmSubstancia.h"

#include "Grid.h"
#include "RegrasSubstancia.h"
#include "frmIncluir_Substancia.h"

#include <QPushButton>

namespace {
const QString kPrincipalTexto = QStringLiteral("Principal");
constexpr int kColunaImportancia = 4;
} // namespace

frmSubstancia::frmSubstancia() : ListaRecurso(QStringLiteral("frmSubstancia"), [] {
    ListWindow::Declaracao d;
    d.titulo = QStringLiteral("Substância");
    d.tituloCabecalho = QStringLiteral("Recurso Mineral");
    d.tituloLista = QStringLiteral("Substância");
    d.nomeGrid = QStringLiteral("MSF_Substancia");
    d.tipo = QStringLiteral("Substância");
    d.nomeIncluir = QStringLiteral("cmdIncluirSubstancia");
    d.dicaIncluir = QStringLiteral("Incluir Substância");
    d.abrirUm = QStringLiteral("uma substância");
    d.colunas = {{QStringLiteral("Nº"), 700, 6},
                 {QStringLiteral("Substância"), 2000, 2},
                 {QStringLiteral("Tipo Genético"), 1600, 2},
                 {QStringLiteral("Importância"), 1600, 0}};
    // Inner joins: a row whose lookups are missing is not listed. The main
    // substance (importance 1) comes first.
    d.consulta = QStringLiteral(
        "SELECT a.COD_RECMIN_SUBSTMIN, b.DES_SUBSTMIN, c.DES_TIPO_GENETICO, d.DES_TPIMPORTANCIA "
        "FROM RM_RECMIN_SUBSTMIN a, BB_SUBST_MINERAL b, BB_TIPO_GENETICO c, BB_TIPOSIMPORTANCIA d "
        "WHERE a.COD_REC_MIN = ?1 AND a.COD_SUBSTMIN = b.COD_SUBSTMIN AND a.COD_TP_GENETICO = c.COD_TP_GENETICO "
        "AND a.COD_TPIMPO = d.COD_TPIMPO ORDER BY a.COD_TPIMPO, a.COD_RECMIN_SUBSTMIN");
    d.registro = abridorDe<frmIncluir_Substancia>();
    return d;
}())
{
}

void frmSubstancia::aoAbrirRegistro(Form &registro, int linha)
{
    // The record's own guard reads the database; this one follows what the
    // list shows, as the user sees it.
    if (grid->rows() <= 2 || grid->textMatrix(linha, kColunaImportancia) == kPrincipalTexto)
        static_cast<frmIncluir_Substancia &>(registro).cmdDelete->setEnabled(false);
}

void abreSubstancias() { mostraListaRecurso(Forms::get<frmSubstancia>()); }
