#pragma once
// What the tests of the outcrop's lists and editors share: a program folder
// with one outcrop as the current one, and the editors opened as their lists
// open them.

#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Form.h"
#include "Grid.h"
#include "LookupCombo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>

// A list shown at its opening size shows every column whole: no horizontal
// scroll bar, the last column's right edge inside the grid.
inline bool colunasInteiras(Form &lista, Grid *grid)
{
    lista.mostra();
    QCoreApplication::processEvents();
    const int ultima = grid->cols() - 1;
    const int direita = grid->columnViewportPosition(ultima) + grid->columnWidth(ultima);
    return !grid->horizontalScrollBar()->isVisible() && direita <= grid->viewport()->width();
}

inline qint64 insere(const QString &sql, const db::Params &p = {})
{
    cnPrincipal.exec(sql, p);
    return cnPrincipal.lastInsertId();
}

// A fresh program folder whose current outcrop is "AB-0001", Serra Azul.
struct AmbienteAfloramento {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 aflo = 0;
    AmbienteAfloramento()
    {
        Forms::setFimDoPrograma([] {});
        aflo = insere(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA) VALUES (?1, ?2)"),
                      {QStringLiteral("AB-0001"), QStringLiteral("Serra Azul")});
        setFonteAfloramentoAtual([this] { return AfloramentoAtual{aflo, QStringLiteral("Serra Azul")}; });
    }
    ~AmbienteAfloramento()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFonteAfloramentoAtual({});
    }
};

// Opens an editor as its list does: pk, then the header boxes (the first
// write loads it).
template <class F> F &abreEditor(qint64 pk)
{
    F::pk = pk;
    F &f = Forms::get<F>();
    f.txtCod->setText(QString::number(afloramentoAtual().cod));
    f.txtToponimia->setText(afloramentoAtual().toponimia);
    return f;
}

inline void escolhe(LookupCombo *c, qint64 codigo)
{
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

inline QStringList entradas(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}
