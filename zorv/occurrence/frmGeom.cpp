/*
 * Edits the ore bodies of a mineral resource: frmIncluir_Geom edits one RM_GEOMETRIA row, and
 * frmGeom lists the resource's rows and opens that window. The record window keeps seven numeric
 * measures in m_medidas, each box paired with its column. That list serves twice: at construction,
 * to bind a check and a written value to each box, and in aoMostrar, to show stored numbers in
 * formataDecimal's form. The list window reformats its length column the same way after the base
 * fill.
 */
#include "frmGeom.h"

#include "Montagem.h"
#include "Teclado.h"
#include "RegrasListasRecurso.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmIncluir_Geom::frmIncluir_Geom() : RecordWindowT(QStringLiteral("frmIncluir_Geom"), QStringLiteral("frmGeom"))
{
    Ficha f = fichaListaRecurso();
    f.titulo = QStringLiteral("Cadastrar Geometria");
    f.tipo = QStringLiteral("Geometria");
    f.tabela = QStringLiteral("RM_GEOMETRIA");
    f.chave = QStringLiteral("COD_GEOMETRIA");
    declara(f);
    cmdAdd->setToolTip(QStringLiteral("Incluir Nova Geometria"));

    txtCodGeom = caixaChaveRegistro(QStringLiteral("txtCodGeom"), QStringLiteral("Cod Geometria:"), 180);

    QFormLayout *l = quadro(this, QStringLiteral(" Geometria"));
    // Captures the layout by reference, so it is only called inside the constructor; an empty unit
    // adds the bare box, otherwise the box with its unit label.
    auto linha = [&](const QString &nome, const QString &rotulo, const QString &unidade, int maximo) {
        QLineEdit *t = caixaTexto(this, nome, maximo);
        t->setMinimumWidth(tw(1500));
        l->addRow(rotulo, unidade.isEmpty() ? static_cast<QWidget *>(t) : comUnidade(this, t, new QLabel(unidade, this)));
        return t;
    };
    txtNomCorpo = linha(QStringLiteral("txtNomCorpo"), QStringLiteral("Nome do Corpo*:"), QString(), 0);
    txtNomCorpo->setMinimumWidth(tw(4000));
    txtComprim = linha(QStringLiteral("txtComprim"), QStringLiteral("Comprimento:"), QStringLiteral("(m)"), 10);
    txtEspess = linha(QStringLiteral("txtEspess"), QStringLiteral("Espessura:"), QStringLiteral("(m)"), 10);
    txtArea = linha(QStringLiteral("txtArea"), QStringLiteral("Área:"), QStringLiteral("(m2)"), 10);
    txtProfun = linha(QStringLiteral("txtProfun"), QStringLiteral("Profundidade:"), QStringLiteral("(m)"), 10);
    txtCapeam = linha(QStringLiteral("txtCapeam"), QStringLiteral("Capeamento:"), QStringLiteral("(m)"), 10);
    txtAzimute = linha(QStringLiteral("txtAzimute"), QStringLiteral("Azimute de Caimento:"), QStringLiteral("grau"), 10);
    txtAngulo = linha(QStringLiteral("txtAngulo"), QStringLiteral("Ângulo de Caimento:"), QStringLiteral("grau"), 10);
    txtRelacao = linha(QStringLiteral("txtRelacao"), QStringLiteral("Relação Estéril/Minério:"),
                       QStringLiteral("(Proporção E:M)"), 10);
    corpo()->addWidget(l->parentWidget());

    // Checks in screen order: the name, then each measure (the azimuth and
    // the angle against their bounds right after their number test).
    texto(txtNomCorpo, QStringLiteral("NM_CORPO")).obrigatorio(QStringLiteral("NOME DO CORPO"));
    // The ratio box is left out: it is written below as text, not read as a number.
    m_medidas = {{txtComprim, QStringLiteral("COMPRIMENTO")},   {txtEspess, QStringLiteral("ESPESSURA")},
                 {txtArea, QStringLiteral("AREA")},             {txtProfun, QStringLiteral("PROFUNDIDADE")},
                 {txtCapeam, QStringLiteral("CAPEAMENTO")},     {txtAzimute, QStringLiteral("AZ_CAIMENTO")},
                 {txtAngulo, QStringLiteral("ANG_CAIMENTO")}};
    for (const Medida &m : m_medidas) {
        QLineEdit *caixa = m.caixa;
        // Only azimuth and angle have bounds; the other five measures are checked as numbers
        // alone.
        const FaixaMedida *faixa = caixa == txtAzimute ? &kFaixaAzimute : caixa == txtAngulo ? &kFaixaAngulo : nullptr;
        // The box is checked here and its number written below: the column
        // gets the value the Brazilian rule read, never the typed text.
        texto(caixa, QString()).regra([caixa, faixa] { return confereCaixa(caixa, confereMedida(caixa->text(), faixa)); });
        valor(m.coluna, [caixa] { return valorMedida(caixa->text()); }).daCaixa(caixa);
    }
    texto(txtRelacao, QStringLiteral("REL_ESTMIN")).vazioComoTexto();
}

void frmIncluir_Geom::aoMostrar()
{
    for (const Medida &m : m_medidas) {
        // A NULL column leaves the box as it is; a number replaces the text with formataDecimal's
        // form, the one the list also uses.
        const db::Value v = rsT.valor(m.coluna);
        if (!v.isNull())
            m.caixa->setText(formataDecimal(v.toDouble()));
    }
    RegistroListaRecurso::aoMostrar();
}

frmGeom::frmGeom()
    : ListaRecurso(QStringLiteral("frmGeom"), [] {
          Declaracao d;
          d.titulo = QStringLiteral("Geometria ");
          d.tituloLista = QStringLiteral("Geometria");
          d.nomeGrid = QStringLiteral("MSF_Geom");
          d.tipo = QStringLiteral("Geometria");
          d.nomeIncluir = QStringLiteral("cmdIncluirGeom");
          d.dicaIncluir = QStringLiteral("Incluir Geometria");
          d.abrirUm = QStringLiteral("uma geometria");
          d.colunas = {{QStringLiteral("Nº"), 1200, 6},
                       {QStringLiteral("Nome"), 3000, 2},
                       {QStringLiteral("Comprimento (m)"), 1500, 2}};
          d.consulta = QStringLiteral("SELECT COD_GEOMETRIA, NM_CORPO, COMPRIMENTO FROM RM_GEOMETRIA "
                                      "WHERE COD_REC_MIN = ?1 ORDER BY COD_GEOMETRIA");
          d.registro = abridorDe<frmIncluir_Geom>();
          return d;
      }())
{
}

void frmGeom::PREENCHE_GRID()
{
    ListaRecurso::PREENCHE_GRID();
    // The length in its shortest form with ",": a stored 100.0 shows "100".
    for (int r = 1; r < grid->rows(); ++r) {
        bool ok = false;
        const double v = grid->textMatrix(r, 3).toDouble(&ok);
        if (ok)
            grid->setTextMatrix(r, 3, formataDecimal(v));
    }
}

void frmGeom::abre() { mostraListaRecurso(Forms::get<frmGeom>()); }
