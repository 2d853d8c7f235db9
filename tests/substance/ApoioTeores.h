#pragma once
// What the substance editors' tests start from: a resource with
// two substances (gold, the one on screen, and copper), the substance
// record's key set, and helpers to write rows and read the database.

#include "Apoio.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "Form.h"
#include "Grid.h"
#include "ListaDetalhe.h"
#include "frmIncluir_Substancia.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace teor_teste {

// Messages every substance editor shares.
inline const QString kSemItem = QStringLiteral("Não há item selecionado.");
inline const QString kPergunta = QStringLiteral("Deseja realmente excluir este item?");
inline const QString kInclusao = QStringLiteral("Ocorreu um erro na inclusão.");

// Stands in for the complements hub under its name: counts its refreshes.
class HubFalso : public Form, public ComGrid {
public:
    HubFalso() : Form(QStringLiteral("frmSubs_Complementos")) {}
    void MONTA_GRID() override { chamadas << QStringLiteral("MONTA_GRID"); }
    void PREENCHE_GRID() override { chamadas << QStringLiteral("PREENCHE_GRID"); }
    QStringList chamadas;
};

// Lookup codes of the shipped tables the cases use.
enum Metal { Ouro = 1, Prata = 2, Cobre = 3 };
enum UnidadeTeor { Porcento = 1, GramaPorTonelada = 2 };
enum UnidadeMinerio { Tonelada = 1, Quilotonelada = 2, Megatonelada = 3 };
enum ClasseProducao { Acumulada = 1, Anual = 2, Plurianual = 3 };
enum TipoReserva { Medida = 1, Indicada = 2 };

inline QVariant valorEm(const QString &sql, const db::Params &p = {})
{
    const auto v = cnRecMin.scalar(sql, p);
    return v ? *v : QVariant();
}

inline int conta(const QString &tabela, const QString &coluna, qint64 chave)
{
    return valorEm(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?1").arg(tabela, coluna), {chave}).toInt();
}

struct AmbienteTeores {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 recurso = 0, substancia = 0, outra = 0;

    AmbienteTeores()
    {
        Forms::setFimDoPrograma([] {});
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO) VALUES (7)"));
        recurso = cnRecMin.lastInsertId();
        substancia = insereSubstancia(1, 1);
        outra = insereSubstancia(2, 2);
        frmIncluir_Substancia::pk = substancia;
    }
    ~AmbienteTeores()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmIncluir_Substancia::pk = -1;
    }

    qint64 insereSubstancia(qint64 sub, qint64 importancia)
    {
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN, COD_TPIMPO) "
                                     "VALUES (?1, ?2, ?3)"),
                      {recurso, sub, importancia});
        return cnRecMin.lastInsertId();
    }
    static qint64 producao(qint64 sub, qint64 classe, qint64 inicio, const QVariant &fim = {})
    {
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_PRODUCAO_X_SUBS (COD_RECMIN_SUBSTMIN, COD_CLAS_PRODUCAO, "
                                     "ANO_INICIO, ANO_FIM) VALUES (?1, ?2, ?3, ?4)"),
                      {sub, classe, inicio, fim});
        return cnRecMin.lastInsertId();
    }
    static qint64 reserva(qint64 sub, qint64 tipo, const QVariant &quantidade = {}, const QVariant &unidade = {})
    {
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RESERVA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_RESERVA, QTMINERIO, "
                                     "COD_UNID_MINERIO) VALUES (?1, ?2, ?3, ?4)"),
                      {sub, tipo, quantidade, unidade});
        return cnRecMin.lastInsertId();
    }
    static qint64 teorProducao(qint64 producao, qint64 metal, const QVariant &teor = {})
    {
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_TEOR_PRODUCAO (COD_PRODUCAO_SUBS, COD_SUBST, TEOR) VALUES (?1, ?2, ?3)"),
                      {producao, metal, teor});
        return cnRecMin.lastInsertId();
    }
    static qint64 teorReserva(qint64 reserva, qint64 metal, const QVariant &teor = {})
    {
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_TEOR_RESERVA (COD_RESERVA_SUBS, COD_SUBST, TEOR) VALUES (?1, ?2, ?3)"),
                      {reserva, metal, teor});
        return cnRecMin.lastInsertId();
    }
};

// A record window opened as the hub opens it: pk -1 and acao -1 for a new
// row, the row's key otherwise.
template <class F> F &abre(qint64 pk)
{
    F::pk = pk;
    F::acao = -1;
    F &f = Forms::get<F>();
    f.mostra();
    return f;
}

// Data rows of a grid, columns 1 to 3 joined by "|".
inline QStringList linhas(const Grid *g)
{
    QStringList l;
    for (int r = 1; r < g->rows(); ++r)
        l << QStringList{g->textMatrix(r, 1), g->textMatrix(r, 2), g->textMatrix(r, 3)}.join(QLatin1Char('|'));
    return l;
}

inline QStringList entradas(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The titles of a window's frames and the texts of its labels.
inline QStringList titulosQuadros(const QWidget *w)
{
    QStringList l;
    for (const QGroupBox *g : w->findChildren<QGroupBox *>())
        l << g->title();
    return l;
}
inline QStringList textosRotulos(const QWidget *w)
{
    QStringList l;
    for (const QLabel *r : w->findChildren<QLabel *>())
        l << r->text();
    return l;
}

// A record window's grade list as it stands: names, header and data rows.
inline QString listaTeores(const ListaDetalhe *l)
{
    const Grid *g = l->grid;
    return QStringList({g->objectName(), l->cmdIncluir->objectName(), l->cmdExcluir->objectName(), g->textMatrix(0, 1),
                        g->textMatrix(0, 2), g->textMatrix(0, 3), QString::number(g->rows() - 1)})
        .join(QLatin1Char('|'));
}

// A fixed border, no minimise or maximise button.
inline bool janelaFixa(const QWidget &w)
{
    return !(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) &&
           w.minimumSize() == w.maximumSize();
}

// The first line of each box (support reports carry details below).
inline QStringList primeirasLinhas(const QStringList &textos)
{
    QStringList l;
    for (const QString &t : textos)
        l << t.section(QLatin1Char('\n'), 0, 0).trimmed();
    return l;
}

} // namespace teor_teste
