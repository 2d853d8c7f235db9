#include "Declaracoes.h"

#include "Mensagens.h"

#include <QRegularExpression>

void Relato::mostra(const std::exception &e) const
{
    if (caixa == Erro)
        MsgErro(frase);
    else
        MsgErroSuporte(e, frase);
}

void devolveAoPai(const JanelaPai &pai)
{
    Form *p = pai ? pai() : nullptr;
    if (!p)
        return;
    if (auto *g = dynamic_cast<ComGrid *>(p)) {
        g->MONTA_GRID();
        g->PREENCHE_GRID();
    }
    mostraPai(pai);
}

void mostraPai(const JanelaPai &pai)
{
    Form *p = pai ? pai() : nullptr;
    if (p && !p->isVisible())
        p->mostra();
}

QString decimalParaBanco(const QString &texto) { return QString(texto).replace(QLatin1Char(','), QLatin1Char('.')); }
QString decimalParaTela(const QString &texto) { return QString(texto).replace(QLatin1Char('.'), QLatin1Char(',')); }

bool ehNumero(const QString &texto)
{
    const QString t = decimalParaBanco(texto.trimmed());
    // Plain decimal notation only: no exponents, "inf" or "nan".
    static const QRegularExpression re(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return re.match(t).hasMatch();
}
