#pragma once
// A new outcrop as the geologist dialog leaves it, and inputs that pass
// every check of its save.

#include "AfloramentoGlobais.h"
#include "Auxiliares.h"
#include "frmAfloramento.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

// The user leaves the box by Tab.
inline void focoSai(QWidget *w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

inline frmAfloramento &abreAfloramentoNovo(const QString &prefixo = QStringLiteral("AR"))
{
    frmAfloramento::pk = -1;
    frmAfloramento::acao = -1;
    frmAfloramento &f = Forms::get<frmAfloramento>();
    // As the geologist dialog confirms it for the window.
    f.defineResponsavel({1, prefixo, false});
    f.txtCodBrelvo->setText(prefixo + QLatin1Char('-'));
    return f;
}

inline void preencheAfloramentoValido(frmAfloramento &f)
{
    f.txtCodBrelvo->setText(QStringLiteral("AR-0010"));
    f.txtLatitude->setText(QStringLiteral("20,25"));
    f.txtLongitude->setText(QStringLiteral("43,75"));
    focoSai(f.txtLongitude);
    f.txtAltitude->setText(QStringLiteral("850"));
    SelecionaCombo(f.cbDatum, 1);
    SelecionaCombo(f.cbUF, 31);
    SelecionaCombo(f.cbMunicipio, 3106200);
    f.txtToponimia->setText(QStringLiteral("Serra do Curral"));
    SelecionaCombo(f.cbMet, 1);
    SelecionaCombo(f.cbCC, 1);
    SelecionaCombo(f.cbTipoBrelvo, 11);
    f.txtNotas->setPlainText(QStringLiteral("Quartzito ferruginoso."));
    SelecionaCombo(f.cbRocha, 101);
    f.txtCota->setText(QStringLiteral("12,5"));
    f.txtPorc_Rocha->setText(QStringLiteral("100"));
}
