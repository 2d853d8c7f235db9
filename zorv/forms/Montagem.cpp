#include "Montagem.h"

#include "Grid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

QPushButton *botaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    ajustaBotaoBarra(b);
    b->setAutoDefault(false);
    return b;
}

void ajustaBotaoBarra(QPushButton *b)
{
    // A caption longer than the classic width widens its button rather
    // than being cut.
    const QString visivel = b->text().remove(QLatin1Char('&'));
    const int largura = qMax(twipsParaPixels(1200), b->fontMetrics().horizontalAdvance(visivel) + 16);
    b->setFixedSize(largura, twipsParaPixels(825));
}

QFormLayout *quadro(QWidget *pai, const QString &titulo, QGroupBox **caixa)
{
    auto *g = new QGroupBox(titulo, pai);
    // Bold title only: style-sheet fonts do not pass to the inputs inside.
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    auto *l = new QFormLayout(g);
    if (caixa)
        *caixa = g;
    return l;
}

QLineEdit *caixaTexto(QWidget *pai, const QString &nome, int maximo)
{
    auto *t = new QLineEdit(pai);
    t->setObjectName(nome);
    if (maximo > 0)
        t->setMaxLength(maximo);
    return t;
}

QLineEdit *caixaCabecalho(QWidget *pai, const QString &nome, int maximo)
{
    QLineEdit *t = caixaTexto(pai, nome, maximo);
    t->setEnabled(false);
    return t;
}
