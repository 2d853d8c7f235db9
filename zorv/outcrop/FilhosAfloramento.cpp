/*
 * Builds the shared settings for the outcrop's child lists and editors, and the header of their
 * common list window. Each call returns a fresh value. The editor's owner key is a lambda, so the
 * current outcrop is read each time the editor calls it, not when the sheet is built.
 */
#include "FilhosAfloramento.h"

#include "Auxiliares.h"

#include <QLayout>
#include <QLineEdit>

Form *janelaAfloramento() { return Forms::porNome(QStringLiteral("frmAfloramento")); }

ListWindow::Declaracao declaracaoListaAfloramento()
{
    ListWindow::Declaracao d;
    d.abertura = ListWindow::Abertura::Modal;
    d.semLinha = frase::selecioneGrid;
    // Each pair names a list header box, then the outcrop window's box that goes with it: the
    // list's txtCodBrelvo goes with the window's txtCod.
    d.copiaCabecalho = {{QStringLiteral("txtCodBrelvo"), QStringLiteral("txtCod")},
                        {QStringLiteral("txtToponimia"), QStringLiteral("txtToponimia")}};
    d.pai = janelaAfloramento;
    d.cabecalhoAfloramentoAtual = true;
    return d;
}

RecordWindow::Ficha fichaEditorAfloramento()
{
    RecordWindow::Ficha f;
    f.colunaDono = QStringLiteral("COD_AFLORAMENTO_TEMP");
    f.dono = [] { return db::Value(afloramentoAtual().cod); };
    f.testeCarga = RecordWindow::TesteCarga::PkNegativoNovo;
    f.aposExcluir = RecordWindow::AposExcluir::FicaVazia;
    f.apagarEmEdicao = RecordWindow::ApagarEmEdicao::Oculto;
    f.focoAoEditar = true;
    return f;
}

void ListaDoAfloramento::declaraLista(const Declaracao &d)
{
    declara(d);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    txtCodBrelvo = cabecalho(QStringLiteral("txtCodBrelvo"), QStringLiteral("Num Afloramento:"), 10);
    txtToponimia = cabecalho(QStringLiteral("txtToponimia"), QStringLiteral("Toponimia:"), 180);
}
