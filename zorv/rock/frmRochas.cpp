/*
 * Declares the rock list of an outcrop to ListWindow: its three columns, the query keyed by the
 * outcrop, the record it opens and which header boxes that record copies. abre shows the list of
 * the current outcrop and finds the outcrop window by name, the same way the list's parent is
 * found.
 */
#include "frmRochas.h"

#include "frmIncluir_Rochas.h"

#include <QLayout>
#include <QLineEdit>

namespace {
// The outcrop window is found by this name rather than by its type, both as the list's parent and
// in abre.
const QString kAfloramento = QStringLiteral("frmAfloramento");
}

frmRochas::frmRochas() : ListWindow(QStringLiteral("frmRochas"))
{
    Declaracao d;
    d.titulo = QStringLiteral("Rocha");
    d.tituloCabecalho = QStringLiteral("  Afloramento");
    d.tituloLista = QStringLiteral("  Rocha ");
    d.nomeGrid = QStringLiteral("MSF_Rocha");
    d.tipo = QStringLiteral("Rocha");
    d.nomeIncluir = QStringLiteral("cmdIncluirRocha");
    d.dicaIncluir = QStringLiteral("Incluir nova Rocha");
    d.abrirUm = QStringLiteral("uma rocha");
    d.larguraColuna0 = 300;
    d.colunas = {{QStringLiteral("Código"), 1080, 6}, {QStringLiteral("Rocha"), 4000, 2},
                 {QStringLiteral("Cota"), 1000, 2}};
    // The join leaves out a rock whose type is no longer a lookup entry.
    d.consulta = QStringLiteral("SELECT a.COD_ROCHA_TEMP, b.DESC_ROCHA, a.COTA FROM BV_ROCHAS a, BB_TIPOS_ROCHA b "
                                "WHERE a.COD_AFLORAMENTO_TEMP = ?1 AND a.COD_TIPO_ROCHA = b.COD_ROCHA "
                                "ORDER BY a.COD_ROCHA_TEMP");
    d.registro = abridorDe<frmIncluir_Rochas>();
    // The record's header is filled from this list: txtCodBrelvo goes into the record's txtCod,
    // which the record reads as its outcrop key, and toponímia goes box to box.
    d.copiaCabecalho = {{QStringLiteral("txtCodBrelvo"), QStringLiteral("txtCod")},
                        {QStringLiteral("txtToponimia"), QStringLiteral("txtToponimia")}};
    // The record's key box, where the list reads or sets the rock's code.
    d.caixaChave = QStringLiteral("txtCodRocha");
    d.pai = [] { return Forms::porNome(kAfloramento); };
    d.cabecalhoAfloramentoAtual = true;
    declara(d);
    txtCodBrelvo = cabecalho(QStringLiteral("txtCodBrelvo"), QStringLiteral("Cód. afloramento"), 10);
    txtToponimia = cabecalho(QStringLiteral("txtToponimia"), QStringLiteral("Toponímia"), 180);
    txtCodBrelvo->setFixedWidth(100);
    txtToponimia->setMinimumWidth(380);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmRochas::abre()
{
    // The outcrop window reports a failure here as its own.
    abreListaDoAfloramentoAtual([]() -> Form & { return Forms::get<frmRochas>(); },
                           [] { return Forms::porNome(kAfloramento); });
}
