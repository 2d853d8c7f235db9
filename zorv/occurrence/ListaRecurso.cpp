/*
 * Sets the choices every resource list shares, then adds the two header boxes that
 * preencheCabecalho fills from recursoAtual() at load. mostraListaRecurso shows a list in place of
 * the resource window.
 */
#include "ListaRecurso.h"

#include "Conexoes.h"
#include "RecursoAtual.h"

#include <QLayout>
#include <QLineEdit>

namespace {
const QString kJanelaRecurso = QStringLiteral("frmIncluir_Recursos");
}

ListaRecurso::ListaRecurso(const QString &nome, ListWindow::Declaracao d) : ListWindow(nome)
{
    d.larguraColuna0 = 200;
    d.conexao = &cnRecMin;
    d.abertura = Abertura::AoLado;
    d.semLinha = frase::selecioneGrid;
    // The parent is the resource window, found by its name.
    d.pai = paiChamado(kJanelaRecurso);
    // Unless a list gives its own pairs, the resource key is copied into the record window's box
    // of the same name.
    if (d.copiaCabecalho.isEmpty())
        d.copiaCabecalho = {{QStringLiteral("txtCodRecMin"), QStringLiteral("txtCodRecMin")}};
    declara(d);
    txtCodRecMin = cabecalho(QStringLiteral("txtCodRecMin"), QStringLiteral("Cod Rec Min:"), 10);
    txtCodAflo = cabecalho(QStringLiteral("txtCodAflo"), QStringLiteral("Cod Afloramento:"), 180);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void ListaRecurso::preencheCabecalho()
{
    const RecursoAtual r = recursoAtual();
    txtCodRecMin->setText(QString::number(r.cod));
    txtCodAflo->setText(r.afloramento);
}

void mostraListaRecurso(Form &lista)
{
    lista.mostra();
    // Without a resource window the list is only shown.
    if (Form *recurso = Forms::porNome(kJanelaRecurso))
        recurso->hide();
}
